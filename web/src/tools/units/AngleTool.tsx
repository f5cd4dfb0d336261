// 角度弧度换算: degrees, radians and grads, with a table of common angles.
import { useState } from "react";
import {
  DecimalField,
  SelectField,
  ToolButtonRow,
  ToolCopyStatus,
  ToolError,
  ToolFrame,
  ToolNote,
  ToolPrimaryButton,
  ToolResultBox,
  ToolSecondaryButton,
  useCopyStatus,
  type ToolProps,
} from "@/tools/kit";
import { ANGLE_DEFAULTS, ANGLE_UNITS, angleConvert, COMMON_ANGLES, type AngleUnit } from "./angle";

function CommonAngles() {
  return (
    <>
      <ToolNote>常用值</ToolNote>
      <table className="w-full border-collapse font-mono text-vantu-t2 text-vantu-memo-ink">
        <thead>
          <tr className="text-left text-vantu-memo-ink-muted">
            <th className="font-medium">度</th>
            <th className="font-medium">弧度</th>
          </tr>
        </thead>
        <tbody>
          {COMMON_ANGLES.map((row) => (
            <tr key={row.deg}>
              <td>{`${row.deg}°`}</td>
              <td>{row.radText}</td>
            </tr>
          ))}
        </tbody>
      </table>
    </>
  );
}

export default function AngleTool(_props: ToolProps) {
  const [value, setValue] = useState(ANGLE_DEFAULTS.value);
  const [unit, setUnit] = useState<AngleUnit>(ANGLE_DEFAULTS.unit);
  const { status, copy, clear } = useCopyStatus();
  const result = angleConvert(value, unit);
  return (
    <ToolFrame className="max-w-2xl">
      <DecimalField label="数值" value={value} onChange={setValue} />
      <SelectField label="单位" options={ANGLE_UNITS} value={unit} onChange={setUnit} />
      {!result.ok ? (
        <ToolError message={result.error} />
      ) : result.empty ? null : (
        <>
          <ToolResultBox label="结果">{result.summaryText}</ToolResultBox>
          <ToolPrimaryButton className="self-start" onClick={() => copy(result.summaryText)}>
            复制结果
          </ToolPrimaryButton>
        </>
      )}
      <ToolCopyStatus status={status} />
      <CommonAngles />
      <ToolButtonRow>
        <ToolSecondaryButton
          onClick={() => {
            setValue(ANGLE_DEFAULTS.value);
            setUnit(ANGLE_DEFAULTS.unit);
            clear();
          }}
        >
          示例
        </ToolSecondaryButton>
      </ToolButtonRow>
    </ToolFrame>
  );
}
