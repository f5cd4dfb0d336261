// The time tab over the real work store and the fake bridge, at a fixed local moment.
import { act, render } from "@testing-library/react";
import type { CalendarCountdown, Memo } from "@/memo";
import TimeTab from "@/memo/time/TimeTab";
import { installFakeBridge, removeFakeBridge, resetStores, testUser, type FakeBridge } from "../fakeBridge";
import { memoOf } from "./memoFixtures";
import { memoCloud, resetWork, sent, UID } from "./workFixture";

export function countdownOf(fields: Partial<CalendarCountdown> & { id: string }): CalendarCountdown {
  return {
    uid: UID,
    title: `提醒 ${fields.id}`,
    targetDate: "2026-03-11",
    category: "work",
    recurrence: "once",
    rule: {},
    notes: "",
    createdAt: "2026-01-01T00:00:00.000Z",
    updatedAt: "2026-01-01T00:00:00.000Z",
    ...fields,
  };
}

export type TimeCloud = { countdowns: CalendarCountdown[]; todos: Memo[] };

/**
 * A cloud holding countdowns and to-dos: lists answer what it holds, a created countdown gets
 * id k-1, k-2, … and is kept, an update changes the held copy.
 */
export function timeCloud(bridge: FakeBridge): TimeCloud {
  const cloud: TimeCloud = { countdowns: [], todos: [] };
  let next = 0;
  memoCloud(bridge);
  bridge.on("get_memos", (args: Record<string, unknown>) => ({
    items: args.kind === "todo" ? cloud.todos : [],
    hasMore: false,
  }));
  bridge.on("manage_countdowns", (args: Record<string, unknown>) => {
    if (args.action === "list") return { items: cloud.countdowns.map((c) => ({ ...c })) };
    if (args.action === "create") {
      const item = countdownOf({ ...(args as Partial<CalendarCountdown>), id: `k-${++next}` });
      cloud.countdowns.push(item);
      return { item };
    }
    if (args.action === "update") {
      const item = cloud.countdowns.find((c) => c.id === args.id);
      if (item && typeof args.targetDate === "string") item.targetDate = args.targetDate;
      return { item };
    }
    cloud.countdowns = cloud.countdowns.filter((c) => c.id !== args.id);
    return { ok: true };
  });
  return cloud;
}

/** The manage_countdowns calls other than reads. */
export const countdownChanges = (bridge: FakeBridge) =>
  sent(bridge).filter((c) => c.cmd === "manage_countdowns" && c.args.action !== "list").map((c) => c.args);

export const wait = (ms = 0) => act(() => vi.advanceTimersByTimeAsync(ms));

/** Signs in, fixes the clock at a local moment and prepares the store and the cloud. */
export function setUpTimeTab(): { bridge: () => FakeBridge; cloud: () => TimeCloud } {
  let bridge: FakeBridge;
  let cloud: TimeCloud;
  beforeEach(() => {
    vi.useFakeTimers();
    resetStores(testUser);
    resetWork();
    bridge = installFakeBridge();
    cloud = timeCloud(bridge);
  });
  afterEach(() => {
    removeFakeBridge();
    vi.useRealTimers();
  });
  return { bridge: () => bridge, cloud: () => cloud };
}

/** Renders the tab at a local moment, after the cloud's reads have settled. */
export async function openTimeTab(at: Date, onGoTodo?: () => void) {
  vi.setSystemTime(at);
  const view = render(<TimeTab onGoTodo={onGoTodo} />);
  await wait();
  return view;
}

export { memoOf, UID };
