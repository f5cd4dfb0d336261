// 存款利息: deposit interest with interest tax and a per-period schedule.
import { useState } from "react";
import {
  DecimalField,
  SelectField,
  ToolButtonRow,
  ToolCopyStatus,
  ToolError,
  ToolFrame,
  ToolNote,
  ToolOptions,
  ToolPrimaryButton,
  ToolResultBox,
  ToolSecondaryButton,
  useCopyStatus,
  type ToolProps,
} from "@/tools/kit";
import { money } from "@/tools/numberFormat";
import { SAVING_DEFAULTS, SAVING_MODES, SAVING_TAX_NOTE, savingInterest, savingLines, TERM_UNITS, type ScheduleRow } from "./saving";

function Schedule({ rows }: { rows: ScheduleRow[] }) {
  return (
    <div className="max-h-48 overflow-y-auto">
      <table aria-label="每期利息明细" className="w-full border-collapse font-mono text-vantu-t2 text-vantu-memo-ink">
        <thead className="text-left text-vantu-memo-ink-muted">
          <tr>
            <th className="font-medium">期</th>
            <th className="font-medium">利息</th>
            <th className="font-medium">余额</th>
          </tr>
        </thead>
        <tbody>
          {rows.map((row) => (
            <tr key={row.period}>
              <td>{row.period}</td>
              <td>{money(row.interest)}</td>
              <td>{money(row.balance)}</td>
            </tr>
          ))}
        </tbody>
      </table>
    </div>
  );
}

export default function SavingTool(_props: ToolProps) {
  const [input, setInput] = useState({ ...SAVING_DEFAULTS });
  const [showSchedule, setShowSchedule] = useState(false);
  const { status, copy } = useCopyStatus();
  const set = (patch: Partial<typeof input>) => setInput((s) => ({ ...s, ...patch }));
  const result = savingInterest(input);
  const lines = result.ok ? savingLines(result) : { interest: "", total: "", effective: "", copyText: "" };
  return (
    <ToolFrame className="max-w-2xl">
      <DecimalField label="本金（元）" value={input.principal} onChange={(principal) => set({ principal })} />
      <DecimalField label="年利率（%）" value={input.annualRatePercent} onChange={(annualRatePercent) => set({ annualRatePercent })} />
      <DecimalField label="期限" value={input.term} onChange={(term) => set({ term })} />
      <SelectField label="期限单位" options={TERM_UNITS} value={input.termUnit} onChange={(termUnit) => set({ termUnit })} />
      <DecimalField label="利息税率（%）" value={input.taxPercent} onChange={(taxPercent) => set({ taxPercent })} />
      <ToolOptions label="计息方式" options={SAVING_MODES} value={input.mode} onChange={(mode) => set({ mode })} />
      {result.ok ? (
        <>
          <ToolError message={result.rateWarning} />
          <ToolResultBox label="结果">{`${lines.interest}\n${lines.total}`}</ToolResultBox>
          <ToolNote>{lines.effective}</ToolNote>
          <ToolButtonRow>
            <ToolPrimaryButton onClick={() => copy(lines.copyText)}>复制本息合计</ToolPrimaryButton>
            <ToolSecondaryButton aria-expanded={showSchedule} onClick={() => setShowSchedule((v) => !v)}>
              {showSchedule ? "收起明细" : "每期利息明细"}
            </ToolSecondaryButton>
          </ToolButtonRow>
          <ToolCopyStatus status={status} />
          {showSchedule ? <Schedule rows={result.schedule} /> : null}
        </>
      ) : (
        <ToolError message={result.error} />
      )}
      <ToolNote>{SAVING_TAX_NOTE}</ToolNote>
    </ToolFrame>
  );
}
