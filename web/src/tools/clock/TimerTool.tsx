import { useEffect, useState } from "react";
import { ToolButtonRow, ToolFrame, ToolPrimaryButton, type ToolProps } from "@/tools/kit";
import {
  formatTimer,
  INITIAL_TIMER,
  TIMER_TICK_MS,
  timerButtonLabels,
  timerReset,
  timerSwitchMode,
  timerTick,
  timerToggle,
} from "./timer";

/** 倒计时 / 计时器: a one-minute countdown or a count-up stopwatch; it ticks only while running. */
export default function TimerTool(_: ToolProps) {
  const [timer, setTimer] = useState(INITIAL_TIMER);
  useEffect(() => {
    if (!timer.running) return;
    const tick = setInterval(() => setTimer(timerTick), TIMER_TICK_MS);
    return () => clearInterval(tick);
  }, [timer.running]);
  const labels = timerButtonLabels(timer);
  return (
    <ToolFrame className="items-center justify-center">
      <output aria-label="计时" className="font-mono text-vantu-28 font-semibold tabular-nums">
        {formatTimer(timer.seconds)}
      </output>
      <ToolButtonRow>
        <ToolPrimaryButton onClick={() => setTimer(timerToggle)}>{labels.toggle}</ToolPrimaryButton>
        <ToolPrimaryButton onClick={() => setTimer(timerReset)}>{labels.reset}</ToolPrimaryButton>
        <ToolPrimaryButton onClick={() => setTimer(timerSwitchMode)}>{labels.mode}</ToolPrimaryButton>
      </ToolButtonRow>
    </ToolFrame>
  );
}
