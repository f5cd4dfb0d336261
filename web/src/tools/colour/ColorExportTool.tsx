import { useState } from "react";
import {
  TextField,
  ToolButtonRow,
  ToolCopyStatus,
  ToolError,
  ToolFrame,
  ToolOptions,
  ToolPrimaryButton,
  ToolResultBox,
  useCopyStatus,
  type ToolProps,
} from "@/tools/kit";
import { colorScale, DEFAULT_COLOR_EXPORT, exportVariables, type ExportFormat } from "./colorExport";
import { Swatch } from "./Swatch";

const FORMATS = [
  { id: "css", label: "CSS" },
  { id: "scss", label: "SCSS" },
  { id: "tailwind", label: "Tailwind" },
] as const;

/** Tailwind/SCSS 变量导出: a 50–900 scale from a base colour, as CSS, SCSS or Tailwind variables. */
export default function ColorExportTool({ initialInput }: ToolProps) {
  const [base, setBase] = useState(() => initialInput || DEFAULT_COLOR_EXPORT.hex);
  const [name, setName] = useState(DEFAULT_COLOR_EXPORT.name);
  const [format, setFormat] = useState<ExportFormat>(DEFAULT_COLOR_EXPORT.format);
  const { status, copy } = useCopyStatus();
  const scale = colorScale(base);
  const output = scale.ok ? exportVariables(scale.steps, name, format) : "";
  return (
    <ToolFrame>
      <TextField label="基色 HEX" className="font-mono" value={base} onChange={setBase} />
      <TextField label="名称" className="font-mono" value={name} onChange={setName} />
      <ToolOptions label="格式" options={FORMATS} value={format} onChange={setFormat} />
      {scale.ok ? (
        <>
          <div className="grid grid-cols-5 gap-2">
            {scale.steps.map(({ step, hex }) => (
              <Swatch key={step} colour={hex} label={`${step} ${hex}`} className="h-14 flex-col" onCopy={() => copy(hex)}>
                <span>{step}</span>
                <span>{hex}</span>
              </Swatch>
            ))}
          </div>
          <ToolResultBox label="变量">{output}</ToolResultBox>
          <ToolButtonRow>
            <ToolPrimaryButton onClick={() => copy(output)}>复制变量</ToolPrimaryButton>
            <ToolCopyStatus status={status} tone="primary" />
          </ToolButtonRow>
        </>
      ) : (
        <ToolError message={scale.error} />
      )}
    </ToolFrame>
  );
}
