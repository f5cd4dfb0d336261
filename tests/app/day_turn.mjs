// A whole-app test takes "today" from the clock when it starts (the fake cloud's countdowns and
// to-dos, the news edition) and the bar takes it again later. When a day turns in between, the
// two disagree and the test fails on a date, not on a fault. So a test file does not start within
// a few minutes of a day's turn: it waits until the day has turned, then goes on.
import { EDITION_ZONE } from "./cloud_news.mjs";

/** The days the tests and the bar reckon in: the machine's own, and the news edition's. */
export const DAY_ZONES = [undefined, EDITION_ZONE];
/** Longer than any whole-app test file takes with every core busy. */
export const STEADY_SPAN_MS = 5 * 60 * 1000;

const DAY_MS = 24 * 60 * 60 * 1000;

/** Milliseconds from `now` to the next midnight in `timeZone` (the machine's when undefined). */
export function untilMidnight(now, timeZone) {
  const parts = new Intl.DateTimeFormat("en-GB", { timeZone, hourCycle: "h23", hour: "numeric", minute: "numeric", second: "numeric" })
    .formatToParts(now)
    .reduce((all, p) => ({ ...all, [p.type]: Number(p.value) }), {});
  const sinceMidnight = ((parts.hour * 60 + parts.minute) * 60 + parts.second) * 1000 + now.getMilliseconds();
  return DAY_MS - sinceMidnight;
}

/**
 * How long to wait at `now` so that no day of `zones` turns within `span` ms: 0 when none does,
 * else until just past the last turn that falls within it.
 */
export function waitForSteadyDay(now, zones = DAY_ZONES, span = STEADY_SPAN_MS) {
  const turns = zones.map((zone) => untilMidnight(now, zone)).filter((ms) => ms <= span);
  return turns.length === 0 ? 0 : Math.max(...turns) + 1000;
}

/** Waits, saying so, until the days the tests reckon in hold for the next few minutes. */
export async function steadyDay() {
  const wait = waitForSteadyDay(new Date());
  if (wait === 0) return;
  process.stderr.write(`a day turns within ${STEADY_SPAN_MS / 60000} minutes: waiting ${Math.ceil(wait / 1000)} s for it, so the tests' today is the bar's\n`);
  await new Promise((resolve) => setTimeout(resolve, wait));
}
