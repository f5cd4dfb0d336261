import type { ButtonHTMLAttributes } from "react";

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
