// 角度弧度换算: degrees, radians and grads, with a table of common angles.
import { DecimalField, SelectField, ToolCopyResult, ToolError, ToolFrame, ToolNote, type ToolProps } from "@/tools/kit";
import { ANGLE_DEFAULTS, ANGLE_UNITS, angleConvert, COMMON_ANGLES } from "./angle";
import { SampleButton, useSampleInputs } from "./sampleInputs";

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
  const { value, setValue, unit, setUnit, copier, restore } = useSampleInputs(ANGLE_DEFAULTS);
  const result = angleConvert(value, unit);
  return (
    <ToolFrame className="max-w-2xl">
      <DecimalField label="数值" value={value} onChange={setValue} />
      <SelectField label="单位" options={ANGLE_UNITS} value={unit} onChange={setUnit} />
      {!result.ok ? (
        <ToolError message={result.error} />
      ) : result.empty ? null : (
        <ToolCopyResult text={result.summaryText} copyText={result.summaryText} copyLabel="复制结果" copier={copier} />
      )}
      <CommonAngles />
      <SampleButton onClick={restore} />
    </ToolFrame>
  );
}
