import { ToolNote } from "@/tools/kit/ToolFrame";
import { ToolLinkButton, ToolPrimaryButton, ToolSecondaryButton } from "@/tools/kit/buttons";
import { useCopyStatus } from "@/tools/kit/copyWithStatus";

/**
 * A copy button with its status word beside it, disabled while there is nothing to copy unless
 * the tool says otherwise; `link` draws it as a text button in the accent colour. The word stays
 * until the next copy; a tool that must clear it earlier gives the button a new `key`.
 */
export function ToolCopyButton({
  text,
  label = "复制",
  primary = false,
  link = false,
  disabled,
  tone = "muted",
  "aria-label": ariaLabel,
}: {
  text: string;
  label?: string;
  primary?: boolean;
  link?: boolean;
  disabled?: boolean;
  tone?: "muted" | "primary";
  "aria-label"?: string;
}) {
  const { status, copy } = useCopyStatus();
  const Button = link ? ToolLinkButton : primary ? ToolPrimaryButton : ToolSecondaryButton;
  return (
    <>
      <Button aria-label={ariaLabel} disabled={disabled ?? text === ""} onClick={() => copy(text)}>
        {label}
      </Button>
      {status ? <ToolNote tone={tone}>{status}</ToolNote> : null}
    </>
  );
}
