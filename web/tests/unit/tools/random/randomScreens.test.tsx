import { fireEvent, screen } from "@testing-library/react";
import PasswordTool from "@/tools/random/PasswordTool";
import RandomNumberTool from "@/tools/random/RandomNumberTool";
import RandomPickTool from "@/tools/random/RandomPickTool";
import ShuffleTool from "@/tools/random/ShuffleTool";
import { alerts, click, renderTool, settle, type, useFakeClipboard } from "../screenTesting";

const clipboard = useFakeClipboard();
const output = (name = "结果") => screen.queryByRole("status", { name })?.textContent ?? "";
const lines = () => output().split("\n");

describe("password", () => {
  const toggle = (name: string) => fireEvent.click(screen.getByRole("switch", { name }));
  const meter = () => screen.getByRole("meter", { name: "强度" });
  const strength = () => screen.getByText(/^强度：/).textContent;

  it("opens with a 16-character password of letters and digits, rated 较强 with a full bar", async () => {
    renderTool(PasswordTool);
    expect(output("密码")).toMatch(/^[A-Za-z0-9]{16}$/);
    expect(screen.getByText("长度 16")).toBeInTheDocument();
    expect(strength()).toBe("强度：较强");
    expect(meter()).toHaveStyle({ width: "100%" });
    click("复制");
    await settle();
    expect(clipboard.current.written).toEqual([output("密码")]);
    expect(screen.getByText("已复制")).toBeInTheDocument();
  });

  it.each([
    [20, ["小写", "数字"], "中等", "75%", /^[A-Z]{20}$/],
    [8, ["小写", "数字"], "很弱", "25%", /^[A-Z]{8}$/],
    [64, ["大写", "小写", "数字", "符号"], "中等", "75%", /^[!@#$%^&*()\-_=+[\]{}|;:,.<>?]{64}$/],
    [12, ["符号"], "较强", "100%", /^[A-Za-z0-9!@#$%^&*()\-_=+[\]{}|;:,.<>?]{12}$/],
  ])("length %d after flipping %j is %s (%s) and draws from the chosen classes", (length, flipped, label, width, shape) => {
    renderTool(PasswordTool);
    const before = output("密码");
    fireEvent.change(screen.getByRole("slider"), { target: { value: String(length) } });
    for (const name of flipped) toggle(name);
    expect(strength()).toBe(`强度：${label}`);
    expect(meter()).toHaveStyle({ width });
    expect(output("密码")).toBe(before);
    click("生成");
    expect(output("密码")).toMatch(shape);
  });

  it("fails with every class off, empties the output and disables copying", () => {
    renderTool(PasswordTool);
    for (const name of ["大写", "小写", "数字"]) toggle(name);
    expect(strength()).toBe("强度：很弱");
    click("生成");
    expect(alerts()).toEqual(["请至少选择一类字符"]);
    expect(screen.queryByRole("status", { name: "密码" })).toBeNull();
    expect(screen.getByRole("button", { name: "复制" })).toBeDisabled();
  });
});

describe("random-number", () => {
  const fill = (values: Record<string, string>) => {
    for (const [label, value] of Object.entries(values)) type(label, value);
  };

  it("draws a permutation of 1..3 without repeats, and copies it", async () => {
    renderTool(RandomNumberTool);
    fill({ 最小值: "1", 最大值: "3", "个数 (1–100)": "3" });
    click("生成");
    expect(lines().sort()).toEqual(["1", "2", "3"]);
    click("复制");
    await settle();
    expect(clipboard.current.written).toEqual([output()]);
  });

  it("draws every tenth of 0..1 once for eleven unique decimals", () => {
    renderTool(RandomNumberTool);
    fill({ 最小值: "0", 最大值: "1", "个数 (1–100)": "11", "小数位 (0–6)": "1" });
    click("生成");
    expect(lines().sort()).toEqual(["0.0", "0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8", "0.9", "1.0"]);
  });

  it("draws ten integers from 1 to 100 by default", () => {
    renderTool(RandomNumberTool);
    click("生成");
    expect(lines()).toHaveLength(10);
    expect(new Set(lines()).size).toBe(10);
    for (const n of lines().map(Number)) expect(Number.isInteger(n) && n >= 1 && n <= 100).toBe(true);
  });

  it.each([
    [{ 最大值: "3", "个数 (1–100)": "4" }, "不允许重复时最多生成 3 个"],
    [{ 最小值: "1.2", 最大值: "1.8" }, "整数范围内没有可选值"],
    [{ 最小值: "0", 最大值: "1", "个数 (1–100)": "12", "小数位 (0–6)": "1" }, "可选不重复小数过少，请放宽范围或位数"],
    [{ 最小值: "abc" }, "请输入有效的最小值和最大值"],
    [{ 最小值: "5", 最大值: "4" }, "最小值不能大于最大值"],
    [{ "个数 (1–100)": "101" }, "个数须在 1–100"],
    [{ "小数位 (0–6)": "7" }, "小数位须在 0–6"],
  ])("%j gives %s and empties the output", (values, message) => {
    renderTool(RandomNumberTool);
    click("生成");
    expect(output()).not.toBe("");
    fill(values);
    click("生成");
    expect(alerts()).toEqual([message]);
    expect(output()).toBe("");
  });
});

describe("random-pick", () => {
  const list = () => screen.getByLabelText(/^候选名单/);

  it("counts candidates live and draws unique names from the list", () => {
    renderTool(RandomPickTool);
    expect(screen.getByText("候选名单（每行一个，或逗号分隔）· 共 5 人")).toBeInTheDocument();
    click("抽取");
    expect(lines()).toHaveLength(3);
    expect(new Set(lines()).size).toBe(3);
    for (const name of lines()) expect(["张三", "李四", "王五", "赵六", "钱七"]).toContain(name);
    fireEvent.change(list(), { target: { value: "a,b，c" } });
    expect(screen.getByText("候选名单（每行一个，或逗号分隔）· 共 3 人")).toBeInTheDocument();
    fireEvent.change(list(), { target: { value: "张三, 李四\n王五" } });
    type("抽取个数", "2");
    click("抽取");
    expect(lines().sort()).toEqual(["张三, 李四", "王五"].sort());
  });

  it("repeats names when repeats are allowed", () => {
    renderTool(RandomPickTool);
    fireEvent.change(list(), { target: { value: "唯一" } });
    type("抽取个数", "4");
    fireEvent.click(screen.getByRole("checkbox", { name: "不允许重复" }));
    click("抽取");
    expect(lines()).toEqual(["唯一", "唯一", "唯一", "唯一"]);
  });

  it.each([
    ["张三\n李四\n王五\n赵六\n钱七", "6", "不允许重复时最多抽取 5 个"],
    ["  ", "1", "请输入候选名单"],
    ["a", "0", "请输入要抽取的个数（至少 1）"],
    ["a", "x", "请输入要抽取的个数（至少 1）"],
    ["a", "1001", "一次最多抽取 1000 个"],
  ])("%j with count %s gives %s", (names, count, message) => {
    renderTool(RandomPickTool);
    fireEvent.change(list(), { target: { value: names } });
    type("抽取个数", count);
    click("抽取");
    expect(alerts()).toEqual([message]);
    expect(output()).toBe("");
  });
});

describe("shuffle", () => {
  it("gives the same order for the same seed: 42 on the default list", async () => {
    renderTool(ShuffleTool);
    expect(screen.getByText("列表（每行一个，或逗号分隔）· 共 5 条")).toBeInTheDocument();
    expect(screen.getByPlaceholderText("例如 42")).toHaveAttribute("inputmode", "numeric");
    type("可复现种子（数字，留空=真随机）", "42");
    click("洗牌");
    expect(lines()).toEqual(["苹果", "西瓜", "橙子", "香蕉", "葡萄"]);
    expect(screen.getByText("输出 5 条")).toBeInTheDocument();
    click("洗牌");
    expect(lines()).toEqual(["苹果", "西瓜", "橙子", "香蕉", "葡萄"]);
    click("复制");
    await settle();
    expect(clipboard.current.written).toEqual(["苹果\n西瓜\n橙子\n香蕉\n葡萄"]);
  });

  it("shuffles without a seed into an arrangement of the same items", () => {
    renderTool(ShuffleTool);
    click("洗牌");
    expect([...lines()].sort()).toEqual(["苹果", "香蕉", "橙子", "葡萄", "西瓜"].sort());
  });

  it.each([
    ["苹果\n香蕉", "abc", "种子须为数字"],
    ["苹果", "", "至少需要 2 条才能排序"],
  ])("%j with seed %j gives %s", (items, seed, message) => {
    renderTool(ShuffleTool);
    click("洗牌");
    fireEvent.change(screen.getByLabelText(/^列表/), { target: { value: items } });
    type("可复现种子（数字，留空=真随机）", seed);
    click("洗牌");
    expect(alerts()).toEqual([message]);
    expect(output()).toBe("");
    expect(screen.queryByText(/^输出/)).toBeNull();
  });
});
