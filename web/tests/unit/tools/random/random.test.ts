// @vitest-environment node
import { describe, expect, it } from "vitest";
import { parseList, secureInt, seededRandom, uniqueSecureInts, type Random32 } from "@/tools/random/secure";
import {
  DEFAULT_PASSWORD_OPTIONS,
  generatePassword,
  passwordStrength,
  STRENGTH_LABELS,
  strengthFill,
  type PasswordOptions,
} from "@/tools/random/password";
import { DEFAULT_RANDOM_NUMBER_REQUEST, randomNumbers, type RandomNumberRequest } from "@/tools/random/randomNumber";
import { drawFromList } from "@/tools/random/randomPick";
import { DEFAULT_SHUFFLE_LIST, shuffleList } from "@/tools/random/shuffle";

/** A source that plays back fixed 32-bit values. */
function script(...values: number[]): Random32 {
  let i = 0;
  return () => {
    if (i >= values.length) throw new Error("script ran out");
    return values[i++];
  };
}

const MAX32 = 2 ** 32 - 1;

describe("secureInt", () => {
  it.each([
    // 2^32 mod 3 = 1, so the top value would favour 0: it is drawn again.
    [0, 2, [MAX32, 5], 2],
    [10, 12, [MAX32 - 1], 10 + ((MAX32 - 1) % 3)],
    // 2^32 mod 10 = 6: the six top values are thrown away.
    [1, 10, [MAX32, MAX32 - 5, 7], 8],
    [5, 5, [123], 5],
    [7, 3, [], 7], // empty range
    // 2^40 values need 53-bit draws: high 21 bits from the first value, low 32 from the second.
    [0, 2 ** 40 - 1, [2 ** 11 * 3, 9], (3 * 2 ** 32 + 9) % 2 ** 40],
  ])("lo %d hi %d from %j gives %d", (lo, hi, values, out) => {
    expect(secureInt(lo, hi, script(...values))).toBe(out);
  });

  it("draws unique values as a uniformly random ordered selection", () => {
    const counts = new Map<string, number>();
    for (let k = 0; k < 6000; k++) {
      const key = uniqueSecureInts(1, 3, 2).join(",");
      counts.set(key, (counts.get(key) ?? 0) + 1);
    }
    expect([...counts.keys()].sort()).toEqual(["1,2", "1,3", "2,1", "2,3", "3,1", "3,2"]);
    for (const n of counts.values()) expect(n).toBeGreaterThan(750);
  });
});

describe("parseList", () => {
  it.each([
    ["a,b，c;d；；e", ["a", "b", "c", "d", "e"]],
    ["张三, 李四\n王五\r\n\n  赵六  ", ["张三, 李四", "王五", "赵六"]],
    ["   ", []],
    ["solo", ["solo"]],
  ])("%j", (text, items) => {
    expect(parseList(text)).toEqual(items);
  });
});

describe("password", () => {
  const only = (length: number): PasswordOptions => ({
    length,
    useUpper: false,
    useLower: true,
    useDigits: false,
    useSymbols: false,
  });

  it.each([
    [DEFAULT_PASSWORD_OPTIONS, 3, "较强", 1],
    [only(20), 2, "中等", 0.75],
    [only(8), 0, "很弱", 0.25],
    [only(12), 1, "较弱", 0.5],
    [{ ...only(64), useDigits: true, useSymbols: true, useUpper: true }, 3, "较强", 1],
    [{ ...only(30), useLower: false }, 0, "很弱", 0.25],
  ])("strength of %j", (options, level, label, fill) => {
    expect(passwordStrength(options)).toBe(level);
    expect(STRENGTH_LABELS[level]).toBe(label);
    expect(strengthFill(level)).toBe(fill);
  });

  it("needs at least one class", () => {
    expect(generatePassword({ ...only(16), useLower: false })).toEqual({ ok: false, error: "请至少选择一类字符" });
  });

  it.each([
    [16, 16],
    [16.9, 16],
    [3, 8],
    [100, 64],
  ])("length %d gives %d characters from the pool", (length, n) => {
    const r = generatePassword({ ...DEFAULT_PASSWORD_OPTIONS, length });
    expect(r.ok && r.password).toMatch(new RegExp(`^[A-Za-z0-9]{${n}}$`));
  });

  it("draws characters without modulo bias", () => {
    // Pool of 62: 2^32 mod 62 = 4, so the top four values are redrawn rather than
    // folded onto the first four characters.
    const r = generatePassword({ ...DEFAULT_PASSWORD_OPTIONS, length: 8 }, script(MAX32, 61, 0, 26, 52, 1, 2, 3, 4));
    expect(r).toEqual({ ok: true, password: "9Aa0BCDE" });
  });

  it("uses symbols only when chosen", () => {
    const r = generatePassword({ ...only(64), useLower: false, useSymbols: true });
    expect(r.ok && r.password).toMatch(/^[!@#$%^&*()\-_=+[\]{}|;:,.<>?]{64}$/);
  });
});

describe("random-number", () => {
  const ask = (over: Partial<RandomNumberRequest>) => randomNumbers({ ...DEFAULT_RANDOM_NUMBER_REQUEST, ...over });

  it("gives a permutation when every value is needed", () => {
    const r = ask({ min: "1", max: "3", count: "3" });
    expect(r.ok && [...r.values].sort()).toEqual([1, 2, 3]);
  });

  it("gives each one-decimal value once between 0 and 1", () => {
    const r = ask({ min: "0", max: "1", count: "11", decimals: "1" });
    expect(r.ok && r.text.split("\n").sort()).toEqual(
      ["0.0", "0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8", "0.9", "1.0"],
    );
  });

  it("draws unique values from a very wide range without building it", () => {
    const r = ask({ min: "1", max: "1e15", count: "100" });
    expect(r.ok && new Set(r.values).size).toBe(100);
    expect(r.ok && r.values.every((v) => Number.isInteger(v) && v >= 1 && v <= 1e15)).toBe(true);
  });

  it("repeats values only when allowed", () => {
    const r = ask({ min: "5", max: "5", count: "4", unique: false });
    expect(r).toEqual({ ok: true, values: [5, 5, 5, 5], text: "5\n5\n5\n5" });
  });

  it("keeps decimals within the range and prints their places", () => {
    const r = ask({ min: "-1.5", max: "-1.25", count: "50", decimals: "3", unique: false });
    expect(r.ok && r.text.split("\n").every((t) => /^-1\.\d{3}$/.test(t) && +t >= -1.5 && +t <= -1.25)).toBe(true);
  });

  it.each([
    [{ min: "abc" }, "请输入有效的最小值和最大值"],
    [{ max: "Infinity" }, "请输入有效的最小值和最大值"],
    [{ min: "5", max: "4" }, "最小值不能大于最大值"],
    [{ count: "0" }, "个数须在 1–100"],
    [{ count: "101" }, "个数须在 1–100"],
    [{ count: "x" }, "个数须在 1–100"],
    [{ decimals: "7" }, "小数位须在 0–6"],
    [{ decimals: "-1" }, "小数位须在 0–6"],
    [{ min: "1", max: "3", count: "4" }, "不允许重复时最多生成 3 个"],
    [{ min: "1.2", max: "1.8" }, "整数范围内没有可选值"],
    [{ min: "0", max: "1", count: "12", decimals: "1" }, "可选不重复小数过少，请放宽范围或位数"],
    [{ min: "-1e16", max: "1e16" }, "整数范围过大，请缩小范围"],
  ])("%j fails with %s", (over, error) => {
    expect(ask(over)).toEqual({ ok: false, error });
  });
});

describe("random-pick", () => {
  it("reads a single comma line as several candidates", () => {
    const r = drawFromList({ listRaw: "a,b,c", count: "3", unique: true });
    expect(r.ok && r.candidates).toEqual(["a", "b", "c"]);
    expect(r.ok && [...r.picked].sort()).toEqual(["a", "b", "c"]);
  });

  it("keeps commas inside names when lines are used, and duplicates as separate candidates", () => {
    const r = drawFromList({ listRaw: "张三, 李四\n王五\n王五", count: "3", unique: true });
    expect(r.ok && [...r.picked].sort()).toEqual(["张三, 李四", "王五", "王五"].sort());
  });

  it("may repeat picks when repeats are allowed", () => {
    const r = drawFromList({ listRaw: "a\nb", count: "1000", unique: false });
    expect(r.ok && r.picked.length).toBe(1000);
    expect(r.ok && new Set(r.picked)).toEqual(new Set(["a", "b"]));
  });

  it.each([
    [{ listRaw: " \n " }, "请输入候选名单"],
    [{ count: "0" }, "请输入要抽取的个数（至少 1）"],
    [{ count: "abc" }, "请输入要抽取的个数（至少 1）"],
    [{ count: "1001", unique: false }, "一次最多抽取 1000 个"],
    [{ count: "6" }, "不允许重复时最多抽取 5 个"],
  ])("%j fails with %s", (over, error) => {
    expect(drawFromList({ listRaw: "1\n2\n3\n4\n5", count: "3", unique: true, ...over })).toEqual({ ok: false, error });
  });
});

describe("shuffle", () => {
  // Orders checked against an independent Python mulberry32 and Fisher–Yates.
  it.each([
    ["42", DEFAULT_SHUFFLE_LIST, ["苹果", "西瓜", "橙子", "香蕉", "葡萄"]],
    ["42.9", DEFAULT_SHUFFLE_LIST, ["苹果", "西瓜", "橙子", "香蕉", "葡萄"]],
    [" 4294967338 ", DEFAULT_SHUFFLE_LIST, ["苹果", "西瓜", "橙子", "香蕉", "葡萄"]], // 2^32 + 42
    ["0", DEFAULT_SHUFFLE_LIST, ["西瓜", "橙子", "葡萄", "苹果", "香蕉"]],
    ["-1", DEFAULT_SHUFFLE_LIST, ["葡萄", "香蕉", "橙子", "苹果", "西瓜"]],
    ["12345", "a,b,c,d,e,f,g,h,i,j", ["g", "e", "i", "a", "b", "h", "f", "d", "c", "j"]],
  ])("seed %j gives the same order every time", (seed, listRaw, order) => {
    for (let k = 0; k < 2; k++) {
      expect(shuffleList({ listRaw, seed })).toEqual({
        ok: true,
        items: listRaw.split(/[\n,]/),
        shuffled: order,
        text: order.join("\n"),
        count: order.length,
        seeded: true,
      });
    }
  });

  it("matches an independent mulberry32", () => {
    // Values from the Python transcription used for the orders above.
    const next = seededRandom(42);
    expect([next(), next(), next()]).toEqual([0.6011037519201636, 0.44829055899754167, 0.8524657934904099]);
  });

  it("shuffles without a seed from the secure source", () => {
    const r = shuffleList({ listRaw: DEFAULT_SHUFFLE_LIST, seed: "  " });
    expect(r.ok && r.seeded).toBe(false);
    expect(r.ok && [...r.shuffled].sort()).toEqual(DEFAULT_SHUFFLE_LIST.split("\n").sort());
  });

  it.each([
    [{ listRaw: DEFAULT_SHUFFLE_LIST, seed: "abc" }, "种子须为数字"],
    [{ listRaw: "只有一条", seed: "" }, "至少需要 2 条才能排序"],
  ])("%j fails with %s", (request, error) => {
    expect(shuffleList(request)).toEqual({ ok: false, error });
  });
});
