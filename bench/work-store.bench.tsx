// The work store and the to-do list as they grow: each figure is measured side by side with a
// small case in the same run and printed as a ratio.
//
//   cd web && npx vitest run --config ../bench/work-store.vitest.config.mjs
import { render } from "@testing-library/react";
import { authStore } from "@/auth/authStore";
import { workStore, type Memo } from "@/memo";
import { TodoList } from "@/memo/panel/TodoList";

const UID = "u-bench";
const runs = Number(process.env.BENCH_RUNS ?? 5);
const median = (xs: number[]) => [...xs].sort((a, b) => a - b)[Math.floor((xs.length - 1) / 2)];

const memo = (i: number, kind: "todo" | "note"): Memo => ({
  id: `m-${i}`,
  uid: UID,
  content: `第 ${i} 条\n${"正文".repeat(40)}`,
  isTodo: kind === "todo",
  isDone: i % 3 === 0,
  intentType: kind,
  intentTags: [],
  aiProcessedAt: null,
  dueDate: i % 2 ? "2026-12-01" : null,
  goalId: null,
  createdAt: new Date(1_700_000_000_000 + i * 60_000).toISOString(),
  updatedAt: "",
});

function reset(state: Partial<ReturnType<typeof workStore.getState>> = {}) {
  localStorage.clear();
  workStore.setState({ ...workStore.getInitialState(), uid: UID, ...state }, true);
}

/** Milliseconds of `run`, median of the runs, each after its own `setup`. */
async function timed(setup: () => void, run: () => unknown | Promise<unknown>): Promise<number> {
  const samples: number[] = [];
  for (let i = 0; i < runs; i += 1) {
    setup();
    const start = performance.now();
    await run();
    samples.push(performance.now() - start);
  }
  return median(samples);
}

const ratio = (big: number, small: number) => (small > 0 ? (big / small).toFixed(2) : "∞");

beforeAll(() => {
  authStore.setState({ user: { uid: UID, email: "bench@example.com", isNewUser: false }, isLoading: false });
  // Every change is answered at once, so only the store's own work is measured.
  window.__vantuTestBridge = {
    invoke: (cmd) => Promise.resolve(cmd === "update_memo" ? { memo: memo(0, "note"), deduped: false } : { ok: true }),
  };
});

it("one note update with 5,000 stored notes against 50", async () => {
  const update = (count: number) =>
    timed(
      () => reset({ memosNote: Array.from({ length: count }, (_, i) => memo(i, "note")) }),
      () => workStore.getState().enqueueUpdateMemo(UID, "note", "m-7", { content: "改过" }),
    );
  const small = await update(50);
  const big = await update(5000);
  console.log(`enqueueUpdateMemo: 5,000 notes ${big.toFixed(2)} ms, 50 notes ${small.toFixed(2)} ms, ratio ${ratio(big, small)}x`);
});

it("draining 1,000 queued changes against 10, per change", async () => {
  const drain = async (count: number) => {
    const ms = await timed(
      () => {
        reset();
        workStore.setState({
          outbox: Array.from({ length: count }, (_, i) => ({
            id: `op-${i}`,
            createdAt: "",
            uid: UID,
            entity: "memo" as const,
            op: "update" as const,
            recordId: `m-${i}`,
            payload: { isDone: true, kind: "todo" },
          })),
        });
      },
      () => workStore.getState().flushOutbox(),
    );
    return ms / count;
  };
  const small = await drain(10);
  const big = await drain(1000);
  console.log(`drain per change: 1,000 queued ${big.toFixed(3)} ms, 10 queued ${small.toFixed(3)} ms, ratio ${ratio(big, small)}x`);
});

it("first render of 2,000 to-dos against 200", async () => {
  const paging = { hasMore: false, loadingMore: false, loadMore: () => {} };
  const first = (count: number) => {
    let view: ReturnType<typeof render> | null = null;
    return timed(
      () => {
        view?.unmount();
        reset({ memosTodo: Array.from({ length: count }, (_, i) => memo(i, "todo")) });
      },
      () => {
        view = render(<TodoList uid={UID} loading={false} paging={paging} />);
      },
    ).finally(() => view?.unmount());
  };
  const small = await first(200);
  const big = await first(2000);
  console.log(`first render: 2,000 to-dos ${big.toFixed(1)} ms, 200 to-dos ${small.toFixed(1)} ms, ratio ${ratio(big, small)}x`);
});
