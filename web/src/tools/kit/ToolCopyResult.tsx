import type { ReactNode } from "react";
import { ToolPrimaryButton } from "@/tools/kit/buttons";
import type { CopyStatus } from "@/tools/kit/copyWithStatus";
import { ToolResultBox } from "@/tools/kit/fields";
import { ToolCopyStatus } from "@/tools/kit/ToolFrame";

/**
 * A computed result as most calculators show it: its lines in a result box, whatever the tool
 * adds under them (`children`), the primary copy button and the word the last copy yielded. The
 * copy state comes from the tool (`useCopyStatus`) so the word outlives the block while an error
 * stands in its place.
 */
export function ToolCopyResult({
  text,
  copyText,
  copyLabel,
  copier,
  children,
}: {
  text: string;
  copyText: string;
  copyLabel: string;
  copier: { status: CopyStatus; copy: (text: string) => unknown };
  children?: ReactNode;
}) {
  return (
    <>
      <ToolResultBox label="结果">{text}</ToolResultBox>
      {children}
      <ToolPrimaryButton className="self-start" onClick={() => copier.copy(copyText)}>
        {copyLabel}
      </ToolPrimaryButton>
      <ToolCopyStatus status={copier.status} />
    </>
  );
}
