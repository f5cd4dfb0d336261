// jsdom has no workers: this one runs the workbook worker's module in the test's own thread, so
// the screens go through the real worker client (size check, transfer, answer, ending).
import { parseWorkbook } from "@/tools/sheet/workbook";

export function installWorkbookWorker() {
  const made: { url: string; terminated: boolean }[] = [];
  class WorkbookWorker {
    onmessage: ((e: { data: unknown }) => void) | null = null;
    onerror: ((e: unknown) => void) | null = null;
    private record: { url: string; terminated: boolean };
    constructor(url: URL | string) {
      this.record = { url: String(url), terminated: false };
      made.push(this.record);
    }
    postMessage(bytes: ArrayBuffer) {
      void parseWorkbook(new Uint8Array(bytes)).then((data) => this.onmessage?.({ data }));
    }
    terminate() {
      this.record.terminated = true;
    }
  }
  vi.stubGlobal("Worker", WorkbookWorker);
  return made;
}
