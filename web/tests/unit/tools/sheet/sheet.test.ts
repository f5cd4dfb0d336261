// @vitest-environment node
import JSZip from "jszip";
import { describe, expect, it } from "vitest";
import { cleanTable, DEFAULT_CLEAN, cleanSummary, type CleanSwitches } from "@/tools/sheet/excelClean";
import { compareLists, compareSummary, compareWorkbook, DEFAULT_COMPARE_OPTIONS } from "@/tools/sheet/excelCompare";
import { dedupeRows, dedupeWorkbook, DEFAULT_DEDUPE_OPTIONS, groupLines, toggleKeyColumn } from "@/tools/sheet/excelDedupe";
import { maskCell, maskTable, type MaskType } from "@/tools/sheet/excelMask";
import { defaultBroughtColumns, matchSummary, matchTables, previewNote } from "@/tools/sheet/excelMatch";
import { mergeSummary, mergeTables, readMergeFiles } from "@/tools/sheet/excelMerge";
import { safeGroupNames, splitExport, splitGroups } from "@/tools/sheet/excelSplit";
import { summarize } from "@/tools/sheet/excelSummary";
import { cellString, checkWorkbookSize, makeTable, parseWorkbook, toggleTicked, writeWorkbook, type Table } from "@/tools/sheet/workbook";

const utf8 = (s: string) => new TextEncoder().encode(s);
const table = (headers: string[], ...rows: string[][]): Table => ({ headers, rows });

/**
 * A workbook written part by part, not by the library under test: two sheets, inline
 * strings, a number with two decimals, a date formatted as year-month-day and a blank row.
 */
async function handMadeWorkbook(): Promise<Uint8Array> {
  const zip = new JSZip();
  const ns = 'xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"';
  const rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
  zip.file(
    "[Content_Types].xml",
    `<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">` +
      `<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/><Default Extension="xml" ContentType="application/xml"/>` +
      `<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>` +
      `<Override PartName="/xl/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/>` +
      `<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>` +
      `<Override PartName="/xl/worksheets/sheet2.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/></Types>`,
  );
  zip.file("_rels/.rels", `<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="r1" Type="${rel}/officeDocument" Target="xl/workbook.xml"/></Relationships>`);
  zip.file(
    "xl/workbook.xml",
    `<workbook ${ns} xmlns:r="${rel}"><sheets><sheet name="名单" sheetId="1" r:id="r1"/><sheet name="Other" sheetId="2" r:id="r2"/></sheets></workbook>`,
  );
  zip.file(
    "xl/_rels/workbook.xml.rels",
    `<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">` +
      `<Relationship Id="r1" Type="${rel}/worksheet" Target="worksheets/sheet1.xml"/><Relationship Id="r2" Type="${rel}/worksheet" Target="worksheets/sheet2.xml"/>` +
      `<Relationship Id="r3" Type="${rel}/styles" Target="styles.xml"/></Relationships>`,
  );
  zip.file(
    "xl/styles.xml",
    `<styleSheet ${ns}><numFmts count="1"><numFmt numFmtId="164" formatCode="yyyy\\-mm\\-dd"/></numFmts>` +
      `<cellXfs count="3"><xf numFmtId="0"/><xf numFmtId="2" applyNumberFormat="1"/><xf numFmtId="164" applyNumberFormat="1"/></cellXfs></styleSheet>`,
  );
  const s = (ref: string, v: string) => `<c r="${ref}" t="inlineStr"><is><t>${v}</t></is></c>`;
  zip.file(
    "xl/worksheets/sheet1.xml",
    `<worksheet ${ns}><sheetData>` +
      `<row r="1">${s("A1", "名称")}${s("B1", "金额")}${s("C1", "日期")}</row>` +
      `<row r="2">${s("A2", " 甲 ")}<c r="B2" s="1"><v>3.5</v></c><c r="C2" s="2"><v>45306</v></c></row>` +
      `<row r="4">${s("A4", "乙")}</row>` +
      `</sheetData></worksheet>`,
  );
  zip.file("xl/worksheets/sheet2.xml", `<worksheet ${ns}><sheetData><row r="1">${s("A1", "x")}</row></sheetData></worksheet>`);
  return zip.generateAsync({ type: "uint8array" });
}

describe("reading workbooks", () => {
  it("reads every sheet as formatted text, blank rows kept", async () => {
    const r = await parseWorkbook(await handMadeWorkbook());
    if (!r.ok) throw new Error(r.error);
    expect(r.sheets.map((s) => s.name)).toEqual(["名单", "Other"]);
    expect(r.sheets[0].grid).toEqual([
      ["名称", "金额", "日期"],
      [" 甲 ", "3.50", "2024-01-15"],
      ["", "", ""],
      ["乙", "", ""],
    ]);
  });

  it("reads UTF-8 CSV with every cell as written and refuses what is no workbook", async () => {
    const csv = await parseWorkbook(utf8("\uFEFF名称,名称\n110101199003074518,001\n2024-01-05,\"1,200\"\n"));
    expect(csv.ok && csv.sheets[0].grid).toEqual([
      ["名称", "名称"],
      ["110101199003074518", "001"],
      ["2024-01-05", "1,200"],
    ]);
    const broken = await parseWorkbook(Uint8Array.of(0x50, 0x4b, 3, 4, 0, 0));
    expect(broken.ok).toBe(false);
  });

  it.each([
    [new Date(2024, 0, 5), "2024-01-05"],
    [new Date(2024, 11, 31, 7, 8, 9), "2024-12-31 07:08:09"],
    [undefined, ""],
    [null, ""],
    [12.5, "12.5"],
    [true, "true"],
  ])("writes the cell %s as %j", (value, text) => {
    expect(cellString(value)).toBe(text);
  });

  it("takes exactly 20 MiB and refuses a byte more", () => {
    expect(checkWorkbookSize({ name: "a.xlsx", size: 20971520 }).ok).toBe(true);
    expect(checkWorkbookSize({ name: "a.xlsx", size: 20971521 })).toEqual({ ok: false, error: "「a.xlsx」超过 20MB 限制" });
  });
});

describe("tables from grids", () => {
  const grid = [
    ["名称", " ", "名称", "x", "x"],
    ["a", "b"],
  ];

  it("refuses repeated header names, listed once each in order", () => {
    expect(makeTable(grid, true)).toEqual({ ok: false, error: "存在重复列名：名称、x" });
  });

  it("names the columns 列1 … without the header option, rows padded to the longest", () => {
    expect(makeTable(grid, false)).toEqual({
      ok: true,
      table: table(["列1", "列2", "列3", "列4", "列5"], grid[0], ["a", "b", "", "", ""]),
    });
  });

  it("names a blank header by its position and cuts long rows", () => {
    expect(makeTable([["a", " "], ["1", "2", "3"]], true)).toEqual({ ok: true, table: table(["a", "列2"], ["1", "2"]) });
  });

  it.each([[[]], [[[" ", ""], [""]]]])("refuses the empty grid %j", (g) => {
    expect(makeTable(g, true)).toEqual({ ok: false, error: "表格为空" });
  });

  it("ticks columns in the order clicked", () => {
    expect(toggleTicked(toggleTicked([2], 0), 2)).toEqual([0]);
    expect(toggleTicked([2], 0)).toEqual([2, 0]);
  });
});

describe("writing workbooks", () => {
  it("writes one sheet per entry, names cut to 31 characters or Sheet1, read back by an XML reader", async () => {
    const r = await writeWorkbook([
      { name: "交集", headers: ["值"], rows: [["Tom"], ["李"]] },
      { name: "", headers: ["a"], rows: [] },
      { name: "x".repeat(40), headers: ["b"], rows: [["1"]] },
    ]);
    if (!r.ok) throw new Error(r.error);
    const zip = await JSZip.loadAsync(r.bytes);
    const book = await zip.file("xl/workbook.xml")!.async("string");
    expect([...book.matchAll(/<sheet [^>]*name="([^"]*)"/g)].map((m) => m[1])).toEqual(["交集", "Sheet1", "x".repeat(31)]);
    const back = await parseWorkbook(r.bytes);
    expect(back.ok && back.sheets[0].grid).toEqual([["值"], ["Tom"], ["李"]]);
  });
});

describe("excel-compare", () => {
  const a = table(["名"], ["Tom"], ["Ann"], [""], ["tom"], ["Bob "]);
  const b = table(["名"], ["tom "], ["Zoe"], ["bob"]);

  it("matches ‘Tom’ and ‘tom ’ as one key when case is ignored", () => {
    const r = compareLists(a, 0, b, 0, { ignoreCase: true, trim: true });
    expect(r).toEqual({ ok: true, both: ["Tom", "Bob"], onlyA: ["Ann"], onlyB: ["Zoe"] });
    expect(r.ok && compareSummary(r)).toBe("交集 2 · 仅 A 1 · 仅 B 1");
  });

  it("keeps case and surrounding spaces apart when told to", () => {
    const r = compareLists(a, 0, b, 0, { ignoreCase: false, trim: false });
    expect(r).toEqual({ ok: true, both: [], onlyA: ["Tom", "Ann", "tom", "Bob"], onlyB: ["tom", "Zoe", "bob"] });
  });

  it("needs both files and exports three one-column sheets", () => {
    expect(compareLists(a, 0, undefined, 0, DEFAULT_COMPARE_OPTIONS)).toEqual({ ok: false, error: "请选择文件 A 和文件 B" });
    const r = compareLists(a, 0, b, 0, DEFAULT_COMPARE_OPTIONS);
    expect(r.ok && compareWorkbook(r).sheets.map((s) => [s.name, s.headers])).toEqual([
      ["交集", ["值"]],
      ["仅A", ["值"]],
      ["仅B", ["值"]],
    ]);
  });
});

describe("excel-match", () => {
  const main = table(["id", "name"], ["1", "a"], [" 2 ", "b"], ["3", "c"]);
  const lookup = table(["key", "city", "zip"], ["2", "北京", "100000"], ["2", "上海", "200000"], [" ", "x", "y"], ["1", "广州"]);

  it("brings back the first row of a repeated key and marks a miss in the first new cell only", () => {
    const r = matchTables(main, 0, lookup, 0, [2, 1]);
    expect(r).toEqual({
      ok: true,
      unmatched: 1,
      table: table(["id", "name", "zip", "city"], ["1", "a", "", "广州"], [" 2 ", "b", "100000", "北京"], ["3", "c", "未匹配", ""]),
    });
    expect(r.ok && matchSummary(r)).toBe("共 3 行，未匹配 1");
  });

  it.each([
    [undefined, 0, 0, [1], "请选择主表和查找表"],
    [main, 2, 0, [1], "主表键列无效"],
    [main, 0, -1, [1], "查找表键列无效"],
    [main, 0, 0, [], "请至少选择一列带回"],
    [main, 0, 0, [1, 3], "带回列无效"],
  ])("case %# fails with %s", (m, mk, lk, cols, error) => {
    expect(matchTables(m, mk, lookup, lk, cols)).toEqual({ ok: false, error });
  });

  it("defaults to the second column and notes previews past 20 rows", () => {
    expect(defaultBroughtColumns(lookup)).toEqual([1]);
    expect(defaultBroughtColumns(table(["k"]))).toEqual([]);
    expect(previewNote(21)).toBe("仅预览前 20 行，共 21 行");
    expect(previewNote(20)).toBeUndefined();
  });
});

describe("excel-merge", () => {
  it("refuses 3 more files when 8 are listed and reads none of them", async () => {
    let reads = 0;
    const read = async () => {
      reads++;
      return { ok: true as const, sheets: [{ name: "S", grid: [["a"]] }] };
    };
    const files = [{ name: "x" }, { name: "y" }, { name: "z" }];
    expect(await readMergeFiles(8, files, true, read)).toEqual({ ok: false, error: "最多 10 个文件" });
    expect(reads).toBe(0);
  });

  it("drops the whole choice at the first failure, naming the file for a table failure", async () => {
    const grids: Record<string, string[][]> = { ok: [["a"], ["1"]], dup: [["a", "a"]] };
    const read = async (f: { name: string }) =>
      f.name === "big" ? { ok: false as const, error: "「big」超过 20MB 限制" } : { ok: true as const, sheets: [{ name: "S", grid: grids[f.name] }] };
    expect(await readMergeFiles(0, [{ name: "ok" }, { name: "dup" }], true, read)).toEqual({ ok: false, error: "dup：存在重复列名：a" });
    expect(await readMergeFiles(0, [{ name: "big" }], true, read)).toEqual({ ok: false, error: "「big」超过 20MB 限制" });
    const r = await readMergeFiles(0, [{ name: "ok" }], true, read);
    expect(r.ok && r.entries).toEqual([{ name: "ok", table: table(["a"], ["1"]) }]);
  });

  const t1 = table(["名", "额"], ["a", "1"], ["b", "2"]);
  const t2 = table(["额", "备注"], ["1", "x"], ["2", ""]);

  it.each([
    ["union", false, table(["名", "额", "备注"], ["a", "1", ""], ["b", "2", ""], ["", "1", "x"], ["", "2", ""])],
    ["first", false, table(["名", "额"], ["a", "1"], ["b", "2"], ["", "1"], ["", "2"])],
    ["first", true, table(["名", "额"], ["a", "1"], ["b", "2"], ["", "1"], ["", "2"])],
  ] as const)("merges by header name (%s, dedupe %s)", (mode, dedupe, expected) => {
    expect(mergeTables([t1, t2], mode, dedupe)).toEqual({ ok: true, table: expected });
  });

  it("drops whole-row repeats and refuses empty input", () => {
    const r = mergeTables([t1, t1], "first", true);
    expect(r.ok && mergeSummary(r.table)).toBe("合并后 2 行 · 2 列");
    expect(mergeTables([], "union", false)).toEqual({ ok: false, error: "请至少添加一张表" });
    expect(mergeTables([table([])], "union", false)).toEqual({ ok: false, error: "没有可用列" });
  });
});

describe("excel-split", () => {
  const t = table(["类", "值"], ["a/b", "1"], [" ", "2"], ["a?b", "3"], ["a/b", "4"], ["A/B", "5"]);

  it("groups by the trimmed cell in first-row order, blanks under (空)", () => {
    const r = splitGroups(t, 0);
    expect(r.ok && r.groups.map((g) => [g.key, g.rows.length])).toEqual([
      ["a/b", 2],
      ["(空)", 1],
      ["a?b", 1],
      ["A/B", 1],
    ]);
    expect(splitGroups(t, 2)).toEqual({ ok: false, error: "拆分列无效" });
  });

  it.each([
    [["a/b", "a?b"], ["a_b", "a_b_1"]],
    [["A", "a"], ["A", "a_1"]],
    [["[]", ""], ["__", "分组"]],
    [["x".repeat(30), "x".repeat(29)], ["x".repeat(28), `${"x".repeat(25)}_1`]],
  ])("names the groups %j as %j", (keys, names) => {
    expect(safeGroupNames(keys)).toEqual(names);
  });

  it("exports one workbook with a sheet per group", async () => {
    const groups = splitGroups(t, 0);
    if (!groups.ok) throw new Error(groups.error);
    const r = await splitExport(t, groups.groups, "sheets");
    if (!r.ok) throw new Error(r.error);
    expect(r.fileName).toBe("表格拆分.xlsx");
    const back = await parseWorkbook(r.bytes);
    expect(back.ok && back.sheets.map((s) => [s.name, s.grid.length])).toEqual([
      ["a_b", 3],
      ["(空)", 2],
      ["a_b_1", 2],
      ["A_B_2", 2],
    ]);
  });

  it("exports an archive of one workbook per group, each with the sheet 数据", async () => {
    const groups = splitGroups(t, 0);
    if (!groups.ok) throw new Error(groups.error);
    const r = await splitExport(t, groups.groups, "zip");
    if (!r.ok) throw new Error(r.error);
    const zip = await JSZip.loadAsync(r.bytes);
    expect(Object.keys(zip.files)).toEqual(["a_b.xlsx", "(空).xlsx", "a_b_1.xlsx", "A_B_2.xlsx"]);
    const inner = await parseWorkbook(await zip.file("a_b.xlsx")!.async("uint8array"));
    expect(inner.ok && inner.sheets).toEqual([{ name: "数据", grid: [["类", "值"], ["a/b", "1"], ["a/b", "4"]] }]);
  });
});

describe("excel-dedupe", () => {
  const t = table(["名", "城"], [" Tom", "BJ"], ["tom ", "bj"], ["Ann", "SH"], ["Tom", "BJ"]);

  it.each([
    [{ ignoreCase: true, ignoreSpace: true }, ["Tom | BJ ×3（行 1,2,4）"], 2],
    [DEFAULT_DEDUPE_OPTIONS, ["Tom | BJ ×2（行 1,4）"], 3],
    [{ ignoreCase: false, ignoreSpace: false }, [], 4],
  ])("with %j finds %j and keeps %d rows", (options, lines, unique) => {
    const r = dedupeRows(t, [0, 1], options);
    if (!r.ok) throw new Error(r.error);
    expect(groupLines(r)).toEqual(lines);
    expect(r.unique.length).toBe(unique);
  });

  it("keeps the first row of each key in table order and exports both sheets", () => {
    const r = dedupeRows(t, [0], { ignoreCase: true, ignoreSpace: true });
    if (!r.ok) throw new Error(r.error);
    expect(r.unique).toEqual([t.rows[0], t.rows[2]]);
    expect(dedupeWorkbook(t, r).sheets[0].rows).toEqual([["Tom", "3", "1,2,4"]]);
    expect(dedupeRows(t, [], DEFAULT_DEDUPE_OPTIONS)).toEqual({ ok: false, error: "请至少选择一个键列" });
    expect(toggleKeyColumn([3, 1], 0)).toEqual([0, 1, 3]);
  });
});

describe("excel-summary", () => {
  const t = table(["组", "金额", "备注"], ["a", "1,200", "x"], [" a ", " 3 ", "y"], ["b", "n/a", ""], ["a", "", ""]);

  it("counts ‘1,200’ and ‘ 3 ’ as numbers and leaves a group without numbers at 0, 0 and blanks", () => {
    const r = summarize(t, [0], [1], ["sum", "count", "avg", "max", "min"]);
    expect(r).toEqual({
      ok: true,
      table: table(["组", "金额_求和", "金额_计数", "金额_平均", "金额_最大", "金额_最小"], ["a", "1203", "2", "601.5", "1200", "3"], ["b", "0", "0", "", "", ""]),
    });
  });

  it("follows the order the columns and aggregations were ticked", () => {
    const r = summarize(t, [2, 0], [1], ["count", "sum"]);
    expect(r.ok && r.table.headers).toEqual(["备注", "组", "金额_计数", "金额_求和"]);
    expect(r.ok && r.table.rows[0]).toEqual(["x", "a", "1", "1200"]);
  });

  it.each([
    [[], [1], ["sum"], "请至少选择一个分组列"],
    [[0], [], [], "请至少选择一个数值列"],
    [[0], [1], [], "请至少选择一种聚合方式"],
  ] as const)("case %# fails with %s", (g, v, a, error) => {
    expect(summarize(t, g, v, a)).toEqual({ ok: false, error });
  });
});

describe("excel-clean", () => {
  const off: CleanSwitches = { trim: false, collapseSpaces: false, dropEmptyRows: false, dropEmptyCols: false, unifyWidth: false, stripNewlines: false };
  const t = table([" H ", "空"], ["ＡＢ　１", ""], ["  a \t\u00A0 b\r\n\nc ", " "], [" ", ""]);

  it("cleans cells in order and drops blank rows", () => {
    const r = cleanTable(t, DEFAULT_CLEAN);
    expect(r.table).toEqual(table([" H ", "空"], ["AB 1", ""], ["a b c", ""]));
    expect(cleanSummary(r)).toBe("改了 4 个单元格 · 现 2 行");
  });

  it("changes nothing with every switch off", () => {
    expect(cleanTable(t, off)).toEqual({ table: t, changed: 0 });
  });

  it("drops columns blank in every row, unless all are", () => {
    expect(cleanTable(t, { ...DEFAULT_CLEAN, dropEmptyCols: true }).table).toEqual(table([" H "], ["AB 1"], ["a b c"]));
    const blank = table(["a", "b"], [" ", ""]);
    expect(cleanTable(blank, { ...off, dropEmptyCols: true }).table).toEqual(blank);
  });
});

describe("excel-mask", () => {
  it.each<[string, MaskType, string]>([
    ["138 0013 8000", "phone", "138****8000"],
    ["12345", "phone", "****5"],
    ["@example.com", "email", "***"],
    ["nobody", "email", "***"],
    ["li@example.com", "email", "l***@example.com"],
    ["110101199003074518", "idcard", "110101********4518"],
    ["1101 0119", "idcard", "1101010119"],
    ["1234567", "idcard", "*******"],
    ["张", "name", "*"],
    ["欧阳娜娜", "name", "欧***"],
    ["北京市", "address", "北京***"],
    ["北京市朝阳区建国路", "address", "北京市朝阳区***"],
    ["   ", "name", ""],
  ])("masks %j as %s: %j", (cell, type, out) => {
    expect(maskCell(cell, type)).toBe(out);
  });

  it("masks only the chosen columns and checks them", () => {
    const t = table(["名", "电话"], ["张三", "13800138000"]);
    expect(maskTable(t, [1], "phone")).toEqual({ ok: true, table: table(["名", "电话"], ["张三", "138****8000"]) });
    expect(maskTable(t, [], "name")).toEqual({ ok: false, error: "请至少选择一列脱敏" });
    expect(maskTable(t, [2], "name")).toEqual({ ok: false, error: "脱敏列无效" });
  });
});
