// A user's work store over the fake bridge, with a small stateful cloud for the memo commands.
import { workStore } from "@/memo";
import { memoOf } from "./memoFixtures";
import type { FakeBridge } from "../fakeBridge";

export const UID = "u-1";
export const store = () => workStore.getState();

export function resetWork(): void {
  localStorage.clear();
  workStore.setState(workStore.getInitialState(), true);
}

export type Deferred = { resolve(value?: unknown): void; reject(error: unknown): void };

/**
 * Answers create_memo with ids c-1, c-2, …, update_memo with the memo and delete_memo with ok.
 * `hold(cmd)` keeps the next call of a command waiting until the test settles it.
 */
export function memoCloud(bridge: FakeBridge) {
  let next = 0;
  const held = new Map<string, Deferred[]>();
  const holds = new Set<string>();
  type Args = Record<string, unknown>;
  const respond = (cmd: string, value: (args: Args) => unknown) => (args: Args) => {
    if (!holds.delete(cmd)) return value(args);
    return new Promise((resolve, reject) => {
      held.set(cmd, [...(held.get(cmd) ?? []), { resolve: (v) => resolve(v ?? value(args)), reject }]);
    });
  };
  bridge.on(
    "create_memo",
    respond("create_memo", (args) => ({
      memo: memoOf({ id: `c-${++next}`, content: String(args.content), intentType: String(args.intentType) }),
      deduped: false,
    })),
  );
  bridge.on("update_memo", respond("update_memo", (args) => ({ memo: memoOf({ id: String(args.id) }), deduped: false })));
  bridge.on("delete_memo", respond("delete_memo", () => ({ ok: true })));
  return {
    hold: (cmd: string) => void holds.add(cmd),
    /** The oldest held call of a command. */
    held: (cmd: string): Deferred => {
      const first = held.get(cmd)?.shift();
      if (!first) throw new Error(`no held ${cmd}`);
      return first;
    },
  };
}

/** The commands sent, without the usage log. */
export const sent = (bridge: FakeBridge) => bridge.calls.filter((c) => c.cmd !== "log_user_action");

export const stored = (key: string): unknown => JSON.parse(localStorage.getItem(key) ?? "null");

/** Waits until the queued drains have run and the bridge's answers have settled. */
export async function settle(): Promise<void> {
  for (let i = 0; i < 5; i += 1) await store().flushOutbox();
}
