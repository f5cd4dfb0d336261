import { useState } from "react";
import {
  ToolButtonRow,
  ToolCopyStatus,
  ToolError,
  ToolFrame,
  ToolPrimaryButton,
  ToolSecondaryButton,
  ToolSlider,
  useCopyStatus,
  type ToolProps,
} from "@/tools/kit";
import {
  DEFAULT_PASSWORD_OPTIONS,
  generatePassword,
  PASSWORD_CLASSES,
  passwordStrength,
  STRENGTH_LABELS,
  strengthFill,
  type PasswordOptions,
} from "./password";

type Made = { password: string; error: string };

function make(options: PasswordOptions): Made {
  const outcome = generatePassword(options);
  return outcome.ok ? { password: outcome.password, error: "" } : { password: "", error: outcome.error };
}

/** 密码生成: a random password from the chosen character classes, with a strength meter. */
export default function PasswordTool(_props: ToolProps) {
  const [options, setOptions] = useState(DEFAULT_PASSWORD_OPTIONS);
  // One password when the tool opens; afterwards only "生成" makes a new one.
  const [made, setMade] = useState(() => make(DEFAULT_PASSWORD_OPTIONS));
  const { status, copy, clear } = useCopyStatus();
  const level = passwordStrength(options);
  return (
    <ToolFrame>
      <ToolSlider
        label={`长度 ${options.length}`}
        min={8}
        max={64}
        value={options.length}
        onChange={(length) => setOptions({ ...options, length })}
      />
      <ToolButtonRow>
        {PASSWORD_CLASSES.map((c) => (
          <label key={c.key} className="inline-flex cursor-pointer items-center gap-2 text-vantu-t2">
            <button
              type="button"
              role="switch"
              aria-checked={options[c.key]}
              aria-label={c.label}
              className="vantu-toggle"
              onClick={() => setOptions({ ...options, [c.key]: !options[c.key] })}
            />
            <span aria-hidden="true">{c.label}</span>
          </label>
        ))}
      </ToolButtonRow>
      <ToolButtonRow>
        <ToolPrimaryButton
          onClick={() => {
            clear();
            setMade(make(options));
          }}
        >
          生成
        </ToolPrimaryButton>
        <ToolSecondaryButton disabled={!made.password} onClick={() => copy(made.password)}>
          复制
        </ToolSecondaryButton>
      </ToolButtonRow>
      <div className="flex items-center gap-2 text-vantu-t2">
        <span>强度：{STRENGTH_LABELS[level]}</span>
        <div className="h-1.5 flex-1 overflow-hidden rounded-full bg-[var(--vantu-memo-input-bg)]">
          <div
            role="meter"
            aria-label="强度"
            aria-valuemin={1}
            aria-valuemax={4}
            aria-valuenow={level + 1}
            className="h-full rounded-full bg-[var(--vantu-primary)] transition-[width]"
            style={{ width: `${strengthFill(level) * 100}%` }}
          />
        </div>
      </div>
      <ToolError message={made.error} />
      {made.password ? (
        <output aria-label="密码" className="block text-center font-mono text-vantu-20 break-all select-text">
          {made.password}
        </output>
      ) : null}
      <ToolCopyStatus status={status} />
    </ToolFrame>
  );
}
