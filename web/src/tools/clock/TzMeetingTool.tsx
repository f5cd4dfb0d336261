import { useState } from "react";
import { todayYmd } from "@/memo/calendarDays";
import {
  DateField,
  TextField,
  ToolButtonRow,
  ToolCopyButton,
  ToolError,
  ToolFrame,
  ToolNote,
  ToolOptionButton,
  ToolTable,
  type ToolProps,
} from "@/tools/kit";
import {
  DEFAULT_MEETING_CITIES,
  MEETING_CITIES,
  MEETING_DEFAULTS,
  meetingPlan,
  meetingSlotsView,
  relativeDayText,
  toggleCity,
  type MeetingResult,
} from "./tzMeeting";

/** 跨时区会议: a Beijing time in the chosen cities and the half-hours inside everyone's working hours, live. */
export default function TzMeetingTool(_: ToolProps) {
  const [dateYmd, setDateYmd] = useState(() => todayYmd());
  const [timeHm, setTimeHm] = useState(MEETING_DEFAULTS.timeHm);
  const [workStartHm, setWorkStartHm] = useState(MEETING_DEFAULTS.workStartHm);
  const [workEndHm, setWorkEndHm] = useState(MEETING_DEFAULTS.workEndHm);
  const [cityIds, setCityIds] = useState(DEFAULT_MEETING_CITIES);
  const plan = meetingPlan({ dateYmd, timeHm, cityIds, workStartHm, workEndHm });
  return (
    <ToolFrame>
      <div className="grid max-w-3xl gap-x-8 gap-y-2 sm:grid-cols-2">
        <DateField label="基准日期" value={dateYmd} onChange={setDateYmd} />
        <TextField type="time" label="基准时间（北京）" className="w-44" value={timeHm} onChange={setTimeHm} />
        <TextField type="time" label="工作开始" className="w-44" value={workStartHm} onChange={setWorkStartHm} />
        <TextField type="time" label="工作结束" className="w-44" value={workEndHm} onChange={setWorkEndHm} />
      </div>
      <div role="group" aria-label="城市（多选）" className="flex flex-col gap-1">
        <span className="text-vantu-t2">城市（多选）</span>
        <ToolButtonRow>
          {MEETING_CITIES.map((city) => (
            <ToolOptionButton
              key={city.id}
              selected={cityIds.includes(city.id)}
              onClick={() => setCityIds((ids) => toggleCity(ids, city.id))}
            >
              {city.label}
            </ToolOptionButton>
          ))}
        </ToolButtonRow>
      </div>
      {plan.ok ? <MeetingView plan={plan} /> : <ToolError message={plan.error} />}
    </ToolFrame>
  );
}

function MeetingView({ plan }: { plan: MeetingResult }) {
  const slots = meetingSlotsView(plan);
  return (
    <>
      <ToolTable
        label="各城市时间"
        head={["城市", "本地时间", "相对基准日"]}
        rows={plan.cities.map((city) => ({
          key: city.cityId,
          cells: [city.label, <span className="font-mono">{city.local}</span>, relativeDayText(city)],
        }))}
      />
      {slots.full !== null ? (
        <div className="flex flex-col gap-1">
          <span className="text-vantu-t2 font-semibold">共同工作空档（全部城市）</span>
          <p className="m-0 font-mono text-vantu-t4">{slots.full}</p>
        </div>
      ) : null}
      {slots.partialHeader !== null ? (
        <div className="flex flex-col gap-1">
          <ToolNote>{slots.partialHeader}</ToolNote>
          <ul aria-label="部分重合" className="m-0 max-h-40 list-none overflow-auto p-0 font-mono text-vantu-t4">
            {slots.partial.map((line) => (
              <li key={line}>{line}</li>
            ))}
          </ul>
        </div>
      ) : null}
      {slots.none ? <ToolNote>当日无可用重合时段</ToolNote> : null}
      <ToolButtonRow>
        <ToolCopyButton primary label="复制会议时间" text={plan.copyText} />
      </ToolButtonRow>
    </>
  );
}
