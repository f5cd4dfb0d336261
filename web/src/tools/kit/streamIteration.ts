// WebKit reads a ReadableStream only through its reader, while pdf.js walks its text-content
// streams with `for await`. This adds the async iteration the Streams standard defines where a
// browser lacks it, before pdf.js is used.

type IterableStream = { getReader(): ReadableStreamDefaultReader<unknown> };

async function* values(this: IterableStream, { preventCancel = false } = {}) {
  const reader = this.getReader();
  let finished = false;
  try {
    for (;;) {
      const { done, value } = await reader.read();
      if (done) {
        finished = true;
        return;
      }
      yield value;
    }
  } finally {
    // Leaving the loop early cancels the stream, as the standard iteration does.
    if (!finished && !preventCancel) await reader.cancel().catch(() => {});
    reader.releaseLock();
  }
}

/** Gives the streams of `prototype` (by default the browser's) `values()` and async iteration. */
export function ensureStreamIteration(prototype: object | undefined = globalThis.ReadableStream?.prototype): void {
  if (!prototype || typeof (prototype as { [Symbol.asyncIterator]?: unknown })[Symbol.asyncIterator] === "function") return;
  const method = { value: values, writable: true, configurable: true };
  if (!Object.hasOwn(prototype, "values")) Object.defineProperty(prototype, "values", method);
  Object.defineProperty(prototype, Symbol.asyncIterator, method);
}
