// A spreadsheet tool in Chromium: a workbook written by Python's openpyxl is parsed in the page's
// dedicated worker (which alone loads the spreadsheet library), and the exported workbook is read
// back by openpyxl.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { choose, download, openTool } from "./fileTools.mjs";

const PYTHON = "/usr/bin/python3";

function openpyxlBook(rows) {
  const script = `
import io, json, sys, openpyxl
book = openpyxl.Workbook()
for row in json.load(sys.stdin):
    book.active.append(row)
out = io.BytesIO()
book.save(out)
sys.stdout.buffer.write(out.getvalue())
`;
  return execFileSync(PYTHON, ["-c", script], { input: JSON.stringify(rows) });
}

function openpyxlRead(bytes) {
  const script = `
import io, json, sys, openpyxl
book = openpyxl.load_workbook(io.BytesIO(sys.stdin.buffer.read()))
print(json.dumps([[ws.title, [["" if v is None else str(v) for v in r] for r in ws.iter_rows(values_only=True)]] for ws in book.worksheets], ensure_ascii=False))
`;
  return JSON.parse(execFileSync(PYTHON, ["-c", script], { input: bytes, encoding: "utf8" }));
}

const pathOf = (url) => new URL(url).pathname;

export default [
  {
    name: "excel-dedupe parses a workbook in its worker and exports one openpyxl reads back",
    async run(t) {
      const { page, panel, requests, errors } = await openTool(t, "去重", "去重查重");
      const book = openpyxlBook([
        ["姓名", "城市"],
        ["张三", "北京"],
        ["李四", "上海"],
        ["张三 ", "北京"],
      ]);
      await choose(page, { name: "名单.xlsx", mimeType: "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet", buffer: book });
      await page.getByRole("button", { name: "名单.xlsx" }).waitFor();
      await page.getByRole("button", { name: "查重去重" }).click();
      await page.getByText("重复组 1 · 去重后 2 行").waitFor();
      await page.getByText("张三 ×2（行 1,3）").waitFor();
      await t.screenshot(panel, "excel-dedupe");

      const worker = requests.map(pathOf).filter((p) => /\/assets\/workbookWorker[^/]*\.js$/.test(p));
      assert.equal(worker.length, 1, `worker scripts: ${worker.join(", ")}`);
      const saved = await download(page, "导出 xlsx");
      assert.equal(saved.name, "去重查重.xlsx");
      assert.deepEqual(openpyxlRead(saved.bytes), [
        ["重复组", [["键", "次数", "行号"], ["张三", "2", "1,3"]]],
        ["去重后", [["姓名", "城市"], ["张三", "北京"], ["李四", "上海"]]],
      ]);
      assert.deepEqual(errors, []);
    },
  },
];
