import { useState } from "react";
import { ToolOptionButton } from "../kit/buttons";
import { ToolCopyButton, ToolFieldStack } from "@/tools/kit";
import { TextField, ToolResultBox } from "../kit/fields";
import type { ToolProps } from "../kit/toolContract";
import { ToolButtonRow, ToolError, ToolFrame, ToolNote } from "../kit/ToolFrame";
import {
  buildCron,
  CRON_FIELD_LABELS,
  CRON_PRESETS,
  DEFAULT_CRON_PRESET,
  type CronFields,
  type CronPresetId,
} from "./cronBuilder";

const FIELD_ORDER = Object.keys(CRON_FIELD_LABELS) as (keyof CronFields)[];
const presetFields = (id: CronPresetId) => CRON_PRESETS.find((p) => p.id === id)!.fields!;

/** Builds an expression from a preset or five fields and lists its next five runs. */
export default function CronBuilderTool(_props: ToolProps) {
  const [preset, setPreset] = useState<CronPresetId>(DEFAULT_CRON_PRESET);
  const [fields, setFields] = useState<CronFields>(() => presetFields(DEFAULT_CRON_PRESET));
  const built = buildCron(fields, new Date());

  const choose = (id: CronPresetId) => {
    setPreset(id);
    if (id !== "custom") setFields(presetFields(id));
  };

  return (
    <ToolFrame>
      <ToolButtonRow>
        {CRON_PRESETS.map((p) => (
          <ToolOptionButton key={p.id} selected={preset === p.id} onClick={() => choose(p.id)}>
            {p.label}
          </ToolOptionButton>
        ))}
      </ToolButtonRow>
      <ToolFieldStack>
        {FIELD_ORDER.map((key) => (
          <TextField
            key={key}
            label={CRON_FIELD_LABELS[key]}
            className="w-64"
            value={fields[key]}
            onChange={(text) => {
              setPreset("custom");
              setFields((f) => ({ ...f, [key]: text }));
            }}
          />
        ))}
      </ToolFieldStack>
      {built.ok ? (
        <>
          <ToolResultBox label="Cron 表达式" className="text-vantu-t1">
            {built.expression}
          </ToolResultBox>
          <ToolNote>{built.explanation}</ToolNote>
          <ol aria-label="接下来的执行时间" className="m-0 list-decimal pl-5 font-mono text-vantu-t4 text-vantu-memo-ink">
            {built.runs.map((run) => (
              <li key={run}>{run}</li>
            ))}
          </ol>
          <div className="flex flex-col items-start gap-1">
            <ToolCopyButton text={built.expression} label="复制表达式" />
          </div>
        </>
      ) : (
        <ToolError message={built.error} />
      )}
    </ToolFrame>
  );
}
