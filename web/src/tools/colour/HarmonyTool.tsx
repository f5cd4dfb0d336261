import { useState } from "react";
import {
  TextField,
  ToolButtonRow,
  ToolCopyStatus,
  ToolError,
  ToolFrame,
  ToolPrimaryButton,
  ToolSecondaryButton,
  useCopyStatus,
  type ToolProps,
} from "@/tools/kit";
import { DEFAULT_HARMONY_BASE, harmony, HARMONY_SAMPLE } from "./harmony";
import { Swatch } from "./Swatch";

/** 配色方案: complementary, analogous, triadic, tetradic and monochrome colours of a base. */
export default function HarmonyTool({ initialInput }: ToolProps) {
  const [base, setBase] = useState(() => initialInput || DEFAULT_HARMONY_BASE);
  const { status, copy } = useCopyStatus();
  const scheme = harmony(base);
  const groups: [string, string[]][] = scheme.ok
    ? [
        ["基色 / 互补色", [scheme.base, scheme.complementary]],
        ["类似色 ±30°", scheme.analogous],
        ["三角色", scheme.triadic],
        ["四色", scheme.tetradic],
        ["单色明暗阶梯", scheme.monochrome],
      ]
    : [];
  return (
    <ToolFrame>
      <TextField label="基色 HEX" placeholder={DEFAULT_HARMONY_BASE} className="font-mono" value={base} onChange={setBase} />
      <ToolError message={scheme.ok ? "" : scheme.error} />
      {groups.map(([title, colours]) => (
        <section key={title} aria-label={title} className="flex flex-col gap-1">
          <span className="text-vantu-t4 text-vantu-memo-ink-muted">{title}</span>
          <div className="flex gap-2">
            {colours.map((hex, i) => (
              <Swatch key={i} colour={hex} label={`复制 ${hex}`} className="h-12 flex-1" onCopy={() => copy(hex)}>
                {hex}
              </Swatch>
            ))}
          </div>
        </section>
      ))}
      <ToolButtonRow>
        <ToolPrimaryButton disabled={!scheme.ok} onClick={() => scheme.ok && copy(scheme.copyAllText)}>
          复制全部
        </ToolPrimaryButton>
        <ToolSecondaryButton onClick={() => setBase(HARMONY_SAMPLE)}>示例</ToolSecondaryButton>
        <ToolCopyStatus status={status} tone="primary" />
      </ToolButtonRow>
    </ToolFrame>
  );
}
