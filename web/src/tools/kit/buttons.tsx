import type { ButtonHTMLAttributes } from "react";
import type { ToolChoice } from "@/tools/kit/toolContract";

type ButtonProps = ButtonHTMLAttributes<HTMLButtonElement>;

const pill = "vantu-btn";
const onPrimary = "bg-[var(--vantu-primary)] text-[var(--vantu-on-primary)]";
const onInput = "bg-[var(--vantu-memo-input-bg)] text-vantu-memo-ink";

/** The tool's main action: a pill filled with the primary colour. */
export function ToolPrimaryButton({ className = "", type = "button", ...rest }: ButtonProps) {
  return <button type={type} className={`${pill} ${onPrimary} ${className}`} {...rest} />;
}

/** A secondary action: a pill on the input background. */
export function ToolSecondaryButton({ className = "", type = "button", ...rest }: ButtonProps) {
  return <button type={type} className={`${pill} ${onInput} font-medium ${className}`} {...rest} />;
}

/** One option among several (a mode, a unit family): the chosen one on the primary fill. */
export function ToolOptionButton({
  selected,
  className = "",
  type = "button",
  ...rest
}: ButtonProps & { selected: boolean }) {
  return (
    <button
      type={type}
      aria-pressed={selected}
      className={`${pill} ${selected ? onPrimary : `${onInput} font-medium`} ${className}`}
      {...rest}
    />
  );
}

/** A row of option pills over a fixed list of choices; the chosen one is drawn selected. */
export function ToolOptions<T extends string>({
  label,
  options,
  value,
  onChange,
}: {
  label: string;
  options: readonly ToolChoice<T>[];
  value: T | null;
  onChange: (id: T) => void;
}) {
  return (
    <div role="group" aria-label={label} className="flex flex-wrap items-center gap-2">
      {options.map((option) => (
        <ToolOptionButton key={option.id} selected={option.id === value} onClick={() => onChange(option.id)}>
          {option.label}
        </ToolOptionButton>
      ))}
    </div>
  );
}

/** A small text-only action in the primary colour, beside a result ("复制", "下载 PNG"). */
export function ToolLinkButton({ className = "", type = "button", ...rest }: ButtonProps) {
  return <button type={type} className={`${pill} vantu-btn-text ${className}`} {...rest} />;
}
