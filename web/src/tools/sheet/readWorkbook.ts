import { fail, type Outcome } from "../result";
import { checkWorkbookSize, type ParsedWorkbook } from "./workbook";

/** Parses the bytes in a fresh module worker, ended as soon as it answers. */
export function parseInWorker(bytes: ArrayBuffer): Promise<Outcome<ParsedWorkbook>> {
  return new Promise((resolve) => {
    const worker = new Worker(new URL("./workbookWorker.ts", import.meta.url), { type: "module" });
    const done = (outcome: Outcome<ParsedWorkbook>) => {
      worker.terminate();
      resolve(outcome);
    };
    worker.onmessage = (e: MessageEvent<Outcome<ParsedWorkbook>>) => done(e.data);
    worker.onerror = (e) => {
      e.preventDefault();
      done(fail(e.message || "表格解析失败"));
    };
    worker.postMessage(bytes, [bytes]);
  });
}

/** A chosen file: the size check first (nothing is read past it), then the parse. */
export async function readWorkbookFile(file: File): Promise<Outcome<ParsedWorkbook>> {
  const size = checkWorkbookSize(file);
  if (!size.ok) return size;
  return parseInWorker(await file.arrayBuffer());
}
