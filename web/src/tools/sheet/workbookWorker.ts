// Parses one workbook off the page's thread, so that a crafted file can stall or crash only
// this worker, which the page ends after the answer.
import { parseWorkbook } from "./workbook";

const scope = self as unknown as { onmessage: (e: MessageEvent<ArrayBuffer>) => void; postMessage(message: unknown): void };

scope.onmessage = async (e) => {
  scope.postMessage(await parseWorkbook(new Uint8Array(e.data)));
};
