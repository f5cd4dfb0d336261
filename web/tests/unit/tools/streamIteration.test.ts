// @vitest-environment node
import { ensureStreamIteration } from "@/tools/kit/streamIteration";

/** Streams that can only be read through their reader, as in WebKit. */
class ReaderOnly {
  cancelled: unknown[] = [];
  private stream: ReadableStream<number>;
  constructor(chunks: number[]) {
    let i = 0;
    this.stream = new ReadableStream<number>({
      pull: (controller) => (i < chunks.length ? controller.enqueue(chunks[i++]) : controller.close()),
      cancel: (reason) => void this.cancelled.push(reason ?? "cancelled"),
    });
  }
  getReader() {
    return this.stream.getReader();
  }
  get locked() {
    return this.stream.locked;
  }
}

describe("stream iteration for browsers without it", () => {
  ensureStreamIteration(ReaderOnly.prototype);
  const iterate = (s: ReaderOnly) => s as unknown as AsyncIterable<number> & { values(o?: { preventCancel?: boolean }): AsyncIterable<number> };

  it("walks every chunk and lets go of the reader", async () => {
    const stream = new ReaderOnly([1, 2, 3]);
    const seen = [];
    for await (const n of iterate(stream)) seen.push(n);
    expect(seen).toEqual([1, 2, 3]);
    expect([stream.locked, stream.cancelled]).toEqual([false, []]);
  });

  it("cancels the stream when the loop is left early, unless told not to", async () => {
    const stream = new ReaderOnly([1, 2, 3]);
    for await (const n of iterate(stream)) if (n === 1) break;
    expect([stream.locked, stream.cancelled.length]).toEqual([false, 1]);

    const kept = new ReaderOnly([1, 2]);
    for await (const n of iterate(kept).values({ preventCancel: true })) if (n === 1) break;
    expect([kept.locked, kept.cancelled]).toEqual([false, []]);
  });

  it("leaves a native iteration alone", () => {
    const own = async function* () {};
    const prototype = { [Symbol.asyncIterator]: own };
    ensureStreamIteration(prototype);
    expect(prototype[Symbol.asyncIterator]).toBe(own);
    expect(Object.hasOwn(prototype, "values")).toBe(false);
  });
});
