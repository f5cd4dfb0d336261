// 倒计时 / 计时器: a 60-second countdown or a count-up stopwatch.

export type TimerMode = "countdown" | "countup";

export interface TimerState {
  mode: TimerMode;
  seconds: number;
  running: boolean;
}

export const COUNTDOWN_SECONDS = 60;
export const TIMER_TICK_MS = 1000;
export const INITIAL_TIMER: TimerState = { mode: "countdown", seconds: COUNTDOWN_SECONDS, running: false };

const startOf = (mode: TimerMode) => (mode === "countdown" ? COUNTDOWN_SECONDS : 0);

/** One second: down to 0 and no further, or up. */
export function timerTick(s: TimerState): TimerState {
  if (!s.running) return s;
  return { ...s, seconds: s.mode === "countdown" ? Math.max(0, s.seconds - 1) : s.seconds + 1 };
}

export function timerToggle(s: TimerState): TimerState {
  return { ...s, running: !s.running };
}

export function timerReset(s: TimerState): TimerState {
  return { mode: s.mode, seconds: startOf(s.mode), running: false };
}

export function timerSwitchMode(s: TimerState): TimerState {
  const mode: TimerMode = s.mode === "countdown" ? "countup" : "countdown";
  return { mode, seconds: startOf(mode), running: false };
}

/** MM:SS; minutes are not wrapped at 60. */
export function formatTimer(seconds: number): string {
  return `${String(Math.floor(seconds / 60)).padStart(2, "0")}:${String(seconds % 60).padStart(2, "0")}`;
}

export function timerButtonLabels(s: TimerState): { toggle: string; reset: string; mode: string } {
  return { toggle: s.running ? "暂停" : "开始", reset: "重置", mode: s.mode === "countdown" ? "换成计时" : "换成倒计时" };
}
