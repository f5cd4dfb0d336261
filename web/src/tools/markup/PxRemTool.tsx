import { useState } from "react";
import { ToolSecondaryButton } from "../kit/buttons";
import { SelectField, ToolCopyButton, ToolFieldStack } from "@/tools/kit";
import { DecimalField } from "../kit/fields";
import { usePrefilledInput, type ToolProps } from "../kit/toolContract";
import { ToolButtonRow, ToolError, ToolFrame } from "../kit/ToolFrame";
import { convertPxRem, DEFAULT_PX_VALUE, DEFAULT_ROOT_SIZE, pxTokens, type PxRemDirection } from "./pxRem";

const DIRECTIONS = [
  { id: "px-to-rem", label: "px → rem" },
  { id: "rem-to-px", label: "rem → px" },
] as const;

/** px and rem both ways for a root font size, with a table of common sizes. */
export default function PxRemTool({ initialInput }: ToolProps) {
  const [value, setValue] = usePrefilledInput(initialInput || DEFAULT_PX_VALUE);
  const [root, setRoot] = useState(DEFAULT_ROOT_SIZE);
  const [direction, setDirection] = useState<PxRemDirection>("px-to-rem");
  const result = convertPxRem(value, root, direction);
  return (
    <ToolFrame>
      <ToolFieldStack>
        <DecimalField label="数值" value={value} onChange={setValue} />
        <DecimalField label="根字号 (px)" value={root} onChange={setRoot} />
        <SelectField label="方向" value={direction} options={DIRECTIONS} onChange={setDirection} />
      </ToolFieldStack>
      <ToolButtonRow>
        {result.ok ? <output className="font-mono text-vantu-t1 text-vantu-memo-ink select-text">{result.line}</output> : null}
        <ToolCopyButton text={result.ok ? result.result : ""} link />
      </ToolButtonRow>
      <ToolError message={result.ok ? "" : result.error} />
      <h3 className="m-0 text-vantu-t2 font-semibold text-vantu-memo-ink">常用 Token</h3>
      <ToolButtonRow>
        {pxTokens(root).map((t) => (
          <ToolSecondaryButton
            key={t.px}
            onClick={() => {
              setDirection("px-to-rem");
              setValue(String(t.px));
            }}
          >
            {t.label}
          </ToolSecondaryButton>
        ))}
      </ToolButtonRow>
    </ToolFrame>
  );
}
