// 每日热量: daily energy expenditure with cut, maintain and bulk targets.
import { useState } from "react";
import { DecimalField, ToolCopyResult, ToolError, ToolFrame, ToolNote, ToolOptions, useCopyStatus, type ToolProps } from "@/tools/kit";
import { BodyFields, BodyHints } from "./BodyFields";
import { BODY_DEFAULTS } from "./bmr";
import { ACTIVITY_FACTORS, activityPillText, BMR_SOURCES, TDEE_DEFAULTS, TDEE_NOTES, tdeeCalc, type ActivityId, type BmrSource } from "./tdee";

const ACTIVITY_OPTIONS = ACTIVITY_FACTORS.map((a) => ({ id: a.id, label: activityPillText(a) }));

export default function TdeeTool(_props: ToolProps) {
  const [source, setSource] = useState<BmrSource>(TDEE_DEFAULTS.source);
  const [body, setBody] = useState(BODY_DEFAULTS);
  const [bmrText, setBmrText] = useState(TDEE_DEFAULTS.bmr);
  const [activity, setActivity] = useState<ActivityId>(TDEE_DEFAULTS.activity);
  const copier = useCopyStatus();
  const result = tdeeCalc({ source, body, bmrText, activity });
  return (
    <ToolFrame className="max-w-2xl">
      <ToolOptions label="BMR 来源" options={BMR_SOURCES} value={source} onChange={setSource} />
      {source === "body" ? (
        <BodyFields body={body} onChange={setBody} />
      ) : (
        <DecimalField label="BMR（kcal/天）" value={bmrText} onChange={setBmrText} />
      )}
      <ToolNote>活动系数</ToolNote>
      <ToolOptions label="活动系数" options={ACTIVITY_OPTIONS} value={activity} onChange={setActivity} />
      {result.ok ? (
        <>
          <BodyHints hints={result.hints} />
          <ToolCopyResult text={result.lines.join("\n")} copyText={result.copyText} copyLabel="复制" copier={copier}>
            <ToolNote>{TDEE_NOTES.ranges}</ToolNote>
          </ToolCopyResult>
        </>
      ) : (
        <ToolError message={result.error} />
      )}
      <ToolNote>{TDEE_NOTES.disclaimer}</ToolNote>
    </ToolFrame>
  );
}
