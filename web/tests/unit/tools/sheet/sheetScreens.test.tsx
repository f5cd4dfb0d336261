// The spreadsheet tools' screens over workbooks that openpyxl writes, parsed through the worker
// client (the worker's module runs in the test's thread, see fakeWorker.ts); every export is read
// back by openpyxl.
import { configure, fireEvent, screen, waitFor, within } from "@testing-library/react";
import JSZip from "jszip";
import type { ComponentType } from "react";
import type { ToolProps } from "@/tools/kit";
import ExcelCleanTool from "@/tools/sheet/ExcelCleanTool";
import ExcelCompareTool from "@/tools/sheet/ExcelCompareTool";
import ExcelDedupeTool from "@/tools/sheet/ExcelDedupeTool";
import ExcelMaskTool from "@/tools/sheet/ExcelMaskTool";
import ExcelMatchTool from "@/tools/sheet/ExcelMatchTool";
import ExcelMergeTool from "@/tools/sheet/ExcelMergeTool";
import ExcelSplitTool from "@/tools/sheet/ExcelSplitTool";
import ExcelSummaryTool from "@/tools/sheet/ExcelSummaryTool";
import { chooseFiles, click, errorLine, fileOf, recordDownloads, renderTool, type Saved } from "../fileScreens";
import { installWorkbookWorker } from "./fakeWorker";
import { openpyxlRead, openpyxlWorkbook, type CellIn, type SheetIn } from "./openpyxl";

// Hang guards only, sized for a machine with every core busy: the spreadsheet library loads on
// the first read, and every case launches Python a few times (openpyxl writes and reads each
// workbook), each launch taking seconds there though well under one idle.
configure({ asyncUtilTimeout: 60_000 });
vi.setConfig({ testTimeout: 120_000 });

const XLSX = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";

let saved: Saved[];
let workers: { url: string; terminated: boolean }[];
beforeEach(() => {
  ({ saved } = recordDownloads());
  workers = installWorkbookWorker();
});
afterEach(() => {
  vi.restoreAllMocks();
  vi.unstubAllGlobals();
});

const book = (name: string, ...sheets: SheetIn[]) => fileOf(openpyxlWorkbook(sheets), name);
const sheet = (rows: CellIn[][], name = "Sheet") => ({ name, rows });

/** Chooses a workbook in the `n`-th file input and waits for the button to name it. */
async function load(file: File, n = 0, shownAs: string | RegExp = file.name) {
  await chooseFiles(file, n);
  await screen.findByRole("button", { name: shownAs });
}

/** The preview table's header and body rows as cell texts. */
function preview(name = "预览") {
  const rows = within(screen.getByRole("table", { name })).getAllByRole("row");
  return rows.map((row) => Array.from(row.children, (cell) => cell.textContent ?? ""));
}

const open = (Tool: ComponentType<ToolProps>) => renderTool(Tool);
const tick = (name: string, group?: string) =>
  fireEvent.click(group ? within(screen.getByRole("group", { name: group })).getByLabelText(name) : screen.getByLabelText(name));
const exported = async () => {
  await click("导出 xlsx");
  await waitFor(() => expect(saved).toHaveLength(1));
  expect(saved[0].blob.type).toBe(XLSX);
  return { name: saved[0].name, sheets: openpyxlRead(await saved[0].bytes()) };
};

describe("reading a chosen workbook", () => {
  it("shows cells as the sheet formats them, parsing in a worker that ends", async () => {
    open(ExcelCleanTool);
    await load(book("dates.xlsx", sheet([["名称", "日期", "数量"], ["甲", { date: "2024-01-15" }, 3], ["乙", { date: "2024-01-15 09:30:05" }, 2.5]])));
    await click("清洗");
    expect(preview()).toEqual([
      ["名称", "日期", "数量"],
      ["甲", "2024-01-15", "3"],
      ["乙", "2024-01-15 9:30:05", "2.5"],
    ]);
    expect(workers).toEqual([{ url: expect.stringContaining("/workbookWorker.ts"), terminated: true }]);
  });

  it("refuses repeated header names unless the first row is data, and a file past 20 MiB unread", async () => {
    open(ExcelCleanTool);
    const twice = book("twice.xlsx", sheet([["名称", "名称", "x"], ["a", "b", "c"]]));
    await chooseFiles(twice);
    await waitFor(() => expect(errorLine()).toBe("存在重复列名：名称"));
    expect(screen.getByRole("button", { name: "选择表格" })).toBeInTheDocument();

    fireEvent.click(screen.getByLabelText("首行是表头"));
    await load(twice);
    expect(errorLine()).toBe("");
    await click("清洗");
    expect(preview()[0]).toEqual(["列1", "列2", "列3"]);

    const before = workers.length;
    await chooseFiles(fileOf(new Uint8Array(20971521), "big.xlsx"));
    await waitFor(() => expect(errorLine()).toBe("「big.xlsx」超过 20MB 限制"));
    expect(workers).toHaveLength(before);
    expect(screen.getByRole("button", { name: "twice.xlsx" })).toBeInTheDocument();
  });
});

describe("excel-compare", () => {
  it("compares the chosen key columns and exports the three lists", async () => {
    open(ExcelCompareTool);
    await click("开始比对");
    expect(errorLine()).toBe("请选择文件 A 和文件 B");
    await load(book("a.xlsx", sheet([["编号", "姓名"], ["1", "Tom"], ["2", "Ann"], ["3", "Bob"]]), sheet([["x"], ["y"]], "其他")), 0, "a.xlsx");
    await load(book("b.xlsx", sheet([["姓名"], ["tom "], ["Zed"]])), 1, "b.xlsx");
    fireEvent.change(screen.getByLabelText("文件 A键列"), { target: { value: "1" } });
    fireEvent.click(screen.getByLabelText("忽略大小写"));
    await click("开始比对");
    expect(screen.getByText("交集 1 · 仅 A 2 · 仅 B 1")).toBeInTheDocument();
    expect(preview("交集")).toEqual([["值"], ["Tom"]]);
    expect(preview("仅 B")).toEqual([["值"], ["Zed"]]);

    expect(await exported()).toEqual({
      name: "名单比对.xlsx",
      sheets: [
        { name: "交集", rows: [["值"], ["Tom"]] },
        { name: "仅A", rows: [["值"], ["Ann"], ["Bob"]] },
        { name: "仅B", rows: [["值"], ["Zed"]] },
      ],
    });

    // Another sheet re-makes A's table and resets its key column.
    fireEvent.change(within(screen.getAllByRole("combobox", { name: "工作表" })[0]).getByText("其他").closest("select")!, { target: { value: "1" } });
    expect(screen.getByLabelText("文件 A键列")).toHaveValue("0");
    expect(within(screen.getByLabelText("文件 A键列")).getAllByRole("option").map((o) => o.textContent)).toEqual(["键列：x"]);
  });
});

describe("excel-match", () => {
  it("brings back the ticked columns, the first row of a repeated key, and marks misses", async () => {
    open(ExcelMatchTool);
    expect(screen.getByRole("button", { name: "主表：选择" })).toBeInTheDocument();
    await load(book("main.xlsx", sheet([["id", "名称"], ["1", "甲"], ["2", "乙"], ["9", "丙"]])), 0, "主表：main.xlsx");
    await load(book("look.xlsx", sheet([["id", "城市", "代码"], [" 1 ", "北京", "BJ"], ["1", "上海", "SH"], ["2", "广州", "GZ"]])), 1, "查找表：look.xlsx");
    expect(within(screen.getByRole("group", { name: "带回列：" })).getByLabelText("城市")).toBeChecked();
    tick("代码", "带回列：");
    await click("匹配补全");
    expect(screen.getByText("共 3 行，未匹配 1")).toBeInTheDocument();
    expect(preview()).toEqual([
      ["id", "名称", "城市", "代码"],
      ["1", "甲", "北京", "BJ"],
      ["2", "乙", "广州", "GZ"],
      ["9", "丙", "未匹配", ""],
    ]);
    tick("城市", "带回列：");
    tick("代码", "带回列：");
    await click("匹配补全");
    expect(errorLine()).toBe("请至少选择一列带回");
    expect(screen.getByText("共 3 行，未匹配 1")).toBeInTheDocument();
    const { name, sheets } = await exported();
    expect(name).toBe("匹配补全.xlsx");
    expect(sheets[0].name).toBe("匹配结果");
    expect(sheets[0].rows[3]).toEqual(["9", "丙", "未匹配", ""]);
  });
});

describe("excel-merge", () => {
  it("lists the added tables, merges them under the union of headers and exports the result", async () => {
    open(ExcelMergeTool);
    await chooseFiles([book("一.xlsx", sheet([["a", "b"], ["1", "2"], ["1", "2"]])), book("二.xlsx", sheet([["b", "c"], ["3", "4"]]))]);
    await screen.findByText("一.xlsx（2 行）");
    expect(screen.getByText("二.xlsx（1 行）")).toBeInTheDocument();
    fireEvent.click(screen.getByLabelText("按整行去重"));
    await click("合并");
    expect(screen.getByText("合并后 2 行 · 3 列")).toBeInTheDocument();
    expect(preview()).toEqual([
      ["a", "b", "c"],
      ["1", "2", ""],
      ["", "3", "4"],
    ]);
    expect(await exported()).toEqual({ name: "多表合并.xlsx", sheets: [{ name: "合并", rows: preview().map((r) => r) }] });

    const many = Array.from({ length: 9 }, (_, i) => fileOf("x", `${i}.csv`));
    await chooseFiles(many);
    await waitFor(() => expect(errorLine()).toBe("最多 10 个文件"));
    fireEvent.click(screen.getAllByRole("button", { name: "删除" })[0]);
    expect(screen.queryByText("一.xlsx（2 行）")).toBeNull();
    await click("清空");
    expect(screen.queryByText("二.xlsx（1 行）")).toBeNull();
    expect(screen.getByRole("button", { name: "导出 xlsx" })).toBeDisabled();
  });
});

describe("excel-split", () => {
  const groups = () => within(screen.getByRole("list", { name: "分组" })).getAllByRole("listitem").map((li) => li.textContent);
  const file = () => book("split.xlsx", sheet([["类别", "值"], ["a/b", "1"], ["a?b", "2"], ["", "3"], ["a/b", "4"]]));

  it("groups by the column into sheets with safe, unique names", async () => {
    open(ExcelSplitTool);
    await load(file());
    expect(screen.getByRole("button", { name: "导出" })).toBeDisabled();
    await click("拆分");
    expect(groups()).toEqual(["a/b：2 行", "a?b：1 行", "(空)：1 行"]);
    await click("导出");
    await waitFor(() => expect(saved).toHaveLength(1));
    expect(saved[0].name).toBe("表格拆分.xlsx");
    expect(openpyxlRead(await saved[0].bytes())).toEqual([
      { name: "a_b", rows: [["类别", "值"], ["a/b", "1"], ["a/b", "4"]] },
      { name: "a_b_1", rows: [["类别", "值"], ["a?b", "2"]] },
      { name: "(空)", rows: [["类别", "值"], ["", "3"]] },
    ]);
  });

  it("writes one workbook per group into a ZIP when asked", async () => {
    open(ExcelSplitTool);
    await load(file());
    fireEvent.change(screen.getByLabelText("拆分列"), { target: { value: "1" } });
    fireEvent.click(screen.getByRole("button", { name: "多文件 zip" }));
    await click("拆分");
    expect(groups()).toHaveLength(4);
    await click("导出");
    await waitFor(() => expect(saved).toHaveLength(1));
    expect([saved[0].name, saved[0].blob.type]).toEqual(["表格拆分.zip", "application/zip"]);
    const zip = await JSZip.loadAsync(await saved[0].bytes());
    expect(Object.keys(zip.files)).toEqual(["1.xlsx", "2.xlsx", "3.xlsx", "4.xlsx"]);
    expect(openpyxlRead(await zip.file("3.xlsx")!.async("uint8array"))).toEqual([{ name: "数据", rows: [["类别", "值"], ["", "3"]] }]);
  });
});

describe("excel-dedupe", () => {
  it("lists the duplicate groups and exports them with the unique rows", async () => {
    open(ExcelDedupeTool);
    await load(book("d.xlsx", sheet([["姓名", "城市"], ["甲", "京"], ["乙", "沪"], [" 甲", "京"], ["甲", "粤"]])));
    expect(within(screen.getByRole("group", { name: "键列：" })).getByLabelText("姓名")).toBeChecked();
    await click("查重去重");
    expect(screen.getByText("重复组 1 · 去重后 2 行")).toBeInTheDocument();
    expect(screen.getByText("甲 ×3（行 1,3,4）")).toBeInTheDocument();
    tick("城市", "键列：");
    await click("查重去重");
    expect(screen.getByText("甲 | 京 ×2（行 1,3）")).toBeInTheDocument();
    expect(await exported()).toEqual({
      name: "去重查重.xlsx",
      sheets: [
        { name: "重复组", rows: [["键", "次数", "行号"], ["甲 | 京", "2", "1,3"]] },
        { name: "去重后", rows: [["姓名", "城市"], ["甲", "京"], ["乙", "沪"], ["甲", "粤"]] },
      ],
    });
  });
});

describe("excel-summary", () => {
  it("sums and counts numbers with thousands commas per group, in the order ticked", async () => {
    open(ExcelSummaryTool);
    await load(book("s.xlsx", sheet([["部门", "金额"], ["A", "1,200"], ["B", "x"], ["A", " 3 "]])));
    tick("平均", "聚合：");
    tick("求和", "聚合：");
    tick("求和", "聚合：");
    await click("汇总");
    expect(preview()).toEqual([
      ["部门", "金额_计数", "金额_平均", "金额_求和"],
      ["A", "2", "601.5", "1203"],
      ["B", "0", "", "0"],
    ]);
    tick("部门", "分组列：");
    await click("汇总");
    expect(errorLine()).toBe("请至少选择一个分组列");
    const { name, sheets } = await exported();
    expect([name, sheets[0].name, sheets[0].rows[1]]).toEqual(["分类汇总.xlsx", "汇总", ["A", "2", "601.5", "1203"]]);
  });
});

describe("excel-clean", () => {
  it("asks for a table first, then cleans the cells and counts the changes", async () => {
    open(ExcelCleanTool);
    await click("清洗");
    expect(errorLine()).toBe("请先选择表格");
    await load(book("c.xlsx", sheet([["名称", "备注"], ["ＡＢ　１", "ok"], ["", ""], ["a  b", "x\ny"]])));
    await click("清洗");
    expect(screen.getByText("改了 3 个单元格 · 现 2 行")).toBeInTheDocument();
    expect(preview().slice(1)).toEqual([
      ["AB 1", "ok"],
      ["a b", "x y"],
    ]);
    const { name, sheets } = await exported();
    expect([name, sheets]).toEqual(["数据清洗.xlsx", [{ name: "清洗后", rows: preview() }]]);
  });
});

describe("excel-mask", () => {
  it("masks the ticked columns by the chosen type", async () => {
    open(ExcelMaskTool);
    await load(book("m.xlsx", sheet([["姓名", "手机"], ["张三丰", "138 0013 8000"], ["李", "12345"]])));
    await click("脱敏");
    expect(preview().slice(1)).toEqual([
      ["张**", "138 0013 8000"],
      ["*", "12345"],
    ]);
    tick("姓名", "脱敏列：");
    tick("手机", "脱敏列：");
    fireEvent.click(screen.getByRole("button", { name: "手机" }));
    await click("脱敏");
    expect(preview().slice(1)).toEqual([
      ["张三丰", "138****8000"],
      ["李", "****5"],
    ]);
    const { name, sheets } = await exported();
    expect([name, sheets[0].name, sheets[0].rows[1]]).toEqual(["数据脱敏.xlsx", "脱敏后", ["张三丰", "138****8000"]]);
  });
});
