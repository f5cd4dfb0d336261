import { act, fireEvent, screen, within } from "@testing-library/react";
import { authStore } from "@/auth/authStore";
import { countdownStatusText } from "@/memo/time/countdownStatus";
import { formatCityTime, loadTimezoneFavourites, saveTimezoneFavourites, toggleTimezoneFavourite } from "@/memo/time/worldCities";
import { describeInTimeZones } from "../support/timeZones";
import { resetStores } from "../fakeBridge";
import { countdownChanges, countdownOf, memoOf, openTimeTab, setUpTimeTab, UID, wait } from "./timeFixture";
import { sent, store } from "./workFixture";

const toast = () => authStore.getState().authToast;
const card = (title: string) => within(screen.getByRole("region", { name: title }));
const cardText = (title: string) => screen.getByRole("region", { name: title }).textContent ?? "";
const expand = (title: string) => fireEvent.click(card(title).getByRole("button", { name: /展开/ }));
const storeCountdowns = (...items: ReturnType<typeof countdownOf>[]) =>
  localStorage.setItem(`vantu.work.${UID}.countdowns`, JSON.stringify({ items }));
const countdownRows = () => within(screen.getByRole("list", { name: "提醒事件列表" })).getAllByRole("listitem");

// Wednesday 2026-03-11, 10:05 local time.
const WEDNESDAY = () => new Date(2026, 2, 11, 10, 5);

describeInTimeZones("time tab", () => {
  const t = setUpTimeTab();

  describe("fixed cards", () => {
    it("shows today with its lunar date, the next solar term and the search field", async () => {
      await openTimeTab(WEDNESDAY());
      const today = cardText("今天");
      expect(today).toContain("2026-03-11 星期三");
      expect(today).toContain("农历 正月廿三");
      expect(today).toContain("下一节气 春分（03-20）");
      await wait(100);
      expect(document.activeElement).toBe(screen.getByRole("searchbox", { name: "查找提醒或待办" }));
    });

    it("names a solar term that falls on today", async () => {
      await openTimeTab(new Date(2026, 2, 20, 23, 59));
      expect(cardText("今天")).toContain("节气 春分");
      expect(cardText("今天")).not.toContain("下一节气");
    });

    it("shows the next holiday, the coming make-up days at most three, and the rest of the year on demand", async () => {
      await openTimeTab(WEDNESDAY());
      const text = cardText("节假日");
      expect(text).toContain("下一假 清明节 · 还有 24 天 04-04–04-06");
      expect(text).toContain("近期补班 05-09（劳动节）、09-20（国庆节）、10-10（国庆节）");
      expect(text).not.toContain("今天 ");
      fireEvent.click(card("节假日").getByRole("button", { name: "今年余假" }));
      const rest = within(screen.getByRole("list", { name: "今年余假" })).getAllByRole("listitem").map((li) => li.textContent);
      expect(rest).toEqual(["清明节 04-04–04-06", "劳动节 05-01–05-05", "端午节 06-19–06-21", "中秋节 09-25–09-27", "国庆节 10-01–10-07"]);
      fireEvent.click(card("节假日").getByRole("button", { name: "收起今年余假" }));
      expect(screen.queryByRole("list", { name: "今年余假" })).toBeNull();
    });

    it("on a holiday says so and shows it as running", async () => {
      await openTimeTab(new Date(2026, 9, 3, 0, 0));
      expect(cardText("节假日")).toContain("今天 国庆节");
      expect(cardText("节假日")).toContain("下一假 国庆节（进行中） 10-01–10-07");
    });

    it("in a year without a schedule shows the note on the holidays and the calculator", async () => {
      await openTimeTab(new Date(2027, 0, 4, 9, 0));
      expect(cardText("节假日")).toBe("节假日2027年安排未收录");
      expect(cardText("今天")).toContain("农历 冬月廿七");
      expect(cardText("工作日计算")).not.toContain("当前年法定安排未收录");
      expand("工作日计算");
      expect(cardText("工作日计算")).toContain("当前年法定安排未收录，工作日仅按周一至周五估算");
    });

    it("shows the ISO week and the quarter's progress, closed at first", async () => {
      await openTimeTab(WEDNESDAY());
      expect(cardText("本周 / 本季")).toBe("本周 / 本季展开");
      expand("本周 / 本季");
      expect(cardText("本周 / 本季")).toContain("ISO 第 11 周 （2026）");
      expect(cardText("本周 / 本季")).toContain("第 1 季度 · 已过 70 / 90 天");
      expect(card("本周 / 本季").getByRole("progressbar")).toHaveAttribute("aria-valuenow", "78");
      fireEvent.click(card("本周 / 本季").getByRole("button", { name: /收起/ }));
      expect(cardText("本周 / 本季")).toBe("本周 / 本季展开");
    });

    it("keeps the day of its mount past midnight", async () => {
      await openTimeTab(new Date(2026, 2, 11, 23, 59, 30));
      await wait(60_000);
      expect(new Date().getDate()).toBe(12);
      expect(cardText("今天")).toContain("2026-03-11 星期三");
    });
  });

  describe("countdowns", () => {
    it("asks to sign in when nobody is", async () => {
      resetStores(null);
      await openTimeTab(WEDNESDAY());
      expect(cardText("提醒事件")).toContain("登录后就能添加提醒事件");
      expect(cardText("待办提醒")).toContain("登录后就能看到今天和近 3 天到期的待办");
      expect(t.bridge().calls).toEqual([]);
    });

    it("lists each countdown by its occurrence with its labels and status", async () => {
      t.cloud().countdowns = [
        countdownOf({ id: "a", title: "发薪", recurrence: "monthly", rule: { day: 15 }, targetDate: "2026-03-15", category: "work" }),
        countdownOf({ id: "b", title: "周末值班", recurrence: "weekly", rule: { weekday: 5, endWeekday: 1 }, targetDate: "2026-03-06", category: "business" }),
        countdownOf({ id: "c", title: "交房租", recurrence: "once", targetDate: "2026-03-10", rule: { date: "2026-03-10" }, category: "personal" }),
        countdownOf({ id: "d", title: "体检", recurrence: "once", targetDate: "2026-03-11", rule: {}, category: "health" }),
      ];
      // Sunday: the Friday-to-Monday range runs.
      await openTimeTab(new Date(2026, 2, 15, 8, 0));
      expect(countdownRows().map((r) => r.textContent)).toEqual([
        "交房租个人 · 2026-03-1003-10 · 已过期删除",
        "体检2026-03-1103-11 · 已过期删除",
        "周末值班商务 · 每周五–周一03-13–03-16 · 进行中 · 至 03-16 截止删除",
        "发薪工作 · 每月 15 号03-15 · 就是今天删除",
      ]);
    });

    it.each([
      ["a rule as a list", { recurrence: "monthly", rule: [1, 2], targetDate: "2026-03-20" }, "每月 20 号03-20 · 还有 9 天"],
      ["a rule as text", { recurrence: "yearly", rule: "rule", targetDate: "2026-12-25" }, "每年 12/25" + "12-25 · 还有 289 天"],
      ["a rule as a number", { recurrence: "weekly", rule: 7, targetDate: "2026-03-12" }, "每周四03-12 · 还有 1 天"],
      ["an unknown recurrence", { recurrence: "hourly", rule: { month: 4, day: 1 }, targetDate: "2026-04-01" }, "每年 4/1" + "04-01 · 还有 21 天"],
      ["a once date like soon", { recurrence: "once", rule: {}, targetDate: "soon" }, "soonsoon · 已过期"],
      ["a weekly date like soon", { recurrence: "weekly", rule: {}, targetDate: "soon" }, "每周一03-16 · 还有 5 天"],
    ])("a countdown with %s shows a fallback and stops nothing", async (_case, fields, expected) => {
      t.cloud().countdowns = [countdownOf({ id: "x", title: "怪", category: "other", ...fields })];
      await openTimeTab(WEDNESDAY());
      expect(countdownRows()[0].textContent).toBe(`怪${expected}删除`);
    });

    it("rolls a repeating countdown forward once per mount, sending only its target date", async () => {
      t.cloud().countdowns = [
        countdownOf({ id: "w", title: "周报", recurrence: "weekly", rule: {}, targetDate: "2026-03-05" }),
        countdownOf({ id: "o", title: "一次", recurrence: "once", targetDate: "2026-03-01" }),
        countdownOf({ id: "s", title: "无从计算", recurrence: "monthly", rule: null, targetDate: "soon" }),
        countdownOf({ id: "n", title: "已就位", recurrence: "monthly", rule: { day: 20 }, targetDate: "2026-03-20" }),
      ];
      // The update waits in the cloud until the end, so that the row still shows it as pending.
      let answer = () => {};
      t.bridge().on("manage_countdowns", (args: Record<string, unknown>) =>
        args.action === "list" ? { items: t.cloud().countdowns.map((c) => ({ ...c })) } : new Promise((resolve) => (answer = () => resolve({ item: null }))),
      );
      await openTimeTab(WEDNESDAY());
      // The row shows the new date with the pending mark before the cloud has it.
      expect(screen.getByRole("listitem", { name: "周报" }).textContent).toBe("周报·待同步工作 · 每周四03-12 · 还有 1 天删除");
      expect(countdownChanges(t.bridge())).toEqual([{ action: "update", uid: UID, id: "w", targetDate: "2026-03-12" }]);
      expect(store().outbox.map((op) => op.payload)).toEqual([{ targetDate: "2026-03-12" }]);
      answer();
      await wait();
      expect(screen.getByRole("listitem", { name: "周报" }).textContent).not.toContain("·待同步");
    });

    it("does not roll a countdown again when the cloud brings its old date back during the mount", async () => {
      t.cloud().countdowns = [countdownOf({ id: "w", title: "周报", recurrence: "weekly", rule: { weekday: 4 }, targetDate: "2026-03-05" })];
      await openTimeTab(WEDNESDAY());
      await wait();
      expect(countdownChanges(t.bridge())).toHaveLength(1);
      // Another device wrote the old date back later.
      Object.assign(t.cloud().countdowns[0], { targetDate: "2026-03-05", updatedAt: "2026-03-12T00:00:00.000Z" });
      await act(() => store().syncCountdowns(UID));
      await wait();
      expect(store().countdowns[0].targetDate).toBe("2026-03-05");
      expect(countdownChanges(t.bridge())).toHaveLength(1);
    });

    it("searches titles and category labels, and says when nothing matches", async () => {
      t.cloud().countdowns = [
        countdownOf({ id: "a", title: "Tax Return", category: "work" }),
        countdownOf({ id: "b", title: "生日", category: "personal" }),
        countdownOf({ id: "c", title: "怪", category: "other" }),
      ];
      t.cloud().todos = [memoOf({ id: "m", content: "Tax 材料", dueDate: "2026-03-12" })];
      await openTimeTab(WEDNESDAY());
      const search = screen.getByRole("searchbox", { name: "查找提醒或待办" });
      fireEvent.change(search, { target: { value: "  tax " } });
      expect(countdownRows().map((r) => r.getAttribute("aria-label"))).toEqual(["Tax Return"]);
      expect(cardText("待办提醒")).toContain("Tax 材料");
      fireEvent.change(search, { target: { value: " 个人" } });
      expect(countdownRows().map((r) => r.getAttribute("aria-label"))).toEqual(["生日"]);
      expect(cardText("待办提醒")).toContain("没有找到这条待办，换个词试试");
      fireEvent.change(search, { target: { value: "没有" } });
      expect(cardText("提醒事件")).toContain("没有找到这条提醒，换个词试试");
    });

    it("deletes a countdown at once", async () => {
      t.cloud().countdowns = [countdownOf({ id: "a", title: "删我" })];
      await openTimeTab(WEDNESDAY());
      fireEvent.click(within(screen.getByRole("listitem", { name: "删我" })).getByRole("button", { name: "删除" }));
      await wait();
      expect(countdownChanges(t.bridge())).toEqual([{ action: "delete", uid: UID, id: "a" }]);
      expect(cardText("提醒事件")).toContain("还没有提醒事件。报税、发薪、合同到期都可以加一条。");
    });
  });

  describe("editor", () => {
    const title = () => screen.getByPlaceholderText("名称，如 季度报税");
    const pick = (group: string, name: string) => fireEvent.click(within(screen.getByRole("group", { name: group })).getByRole("button", { name }));
    const choose = (label: string, value: number) => fireEvent.change(screen.getByRole("combobox", { name: label }), { target: { value: String(value) } });
    const save = async () => {
      fireEvent.click(screen.getByRole("button", { name: "保存" }));
      await wait();
    };

    async function openEditor() {
      await openTimeTab(WEDNESDAY());
      fireEvent.click(screen.getByRole("button", { name: "添加一条" }));
    }

    it.each<[string, () => void, Record<string, unknown>, string]>([
      ["once on its date", () => fireEvent.change(screen.getByLabelText("日期"), { target: { value: "2026-04-01" } }), { recurrence: "once", rule: { date: "2026-04-01" }, targetDate: "2026-04-01" }, "2026-04-01"],
      [
        "weekly Friday to Monday",
        () => {
          pick("重复", "每周");
          pick("开始星期", "周五");
          fireEvent.click(screen.getByRole("switch", { name: "改成区间" }));
          pick("结束星期", "周一");
        },
        { recurrence: "weekly", rule: { weekday: 5, endWeekday: 1 }, targetDate: "2026-03-13" },
        "每周五–周一",
      ],
      [
        "yearly 12/25 to 1/5",
        () => {
          pick("重复", "每年");
          choose("月份", 12);
          choose("开始日", 25);
          fireEvent.click(screen.getByRole("switch", { name: "改成区间" }));
        },
        { recurrence: "yearly", rule: { month: 12, day: 25, endDay: 5 }, targetDate: "2026-12-25" },
        "每年 12/25–1/5",
      ],
      [
        "quarterly at the quarter's start",
        () => {
          pick("重复", "每季");
          pick("类别", "商务");
        },
        { recurrence: "quarterly", category: "business", rule: { quarterMode: "start", month: 1, day: 1, endDay: null }, targetDate: "2026-04-01" },
        "每季初",
      ],
    ])("saves %s through the work store and sends it", async (_case, fill, expected, label) => {
      await openEditor();
      fireEvent.change(title(), { target: { value: "  报税  " } });
      fill();
      await save();
      expect(countdownChanges(t.bridge())).toEqual([{ action: "create", uid: UID, title: "报税", category: "personal", notes: "", ...expected }]);
      expect(screen.queryByRole("form", { name: "添加提醒事件" })).toBeNull();
      expect(screen.getByRole("listitem", { name: "报税" }).textContent).toContain(label);
      // The title is cleared and the range is off; the other fields stay.
      fireEvent.click(screen.getByRole("button", { name: "添加提醒事件" }));
      expect(title()).toHaveValue("");
      expect(screen.queryByRole("switch", { name: "区间" })).toBeNull();
      expect(within(screen.getByRole("group", { name: "重复" })).getByRole("button", { pressed: true }).textContent).toBe(
        String(expected.recurrence === "once" ? "一次性" : label.slice(0, 2)),
      );
    });

    it.each<[string, () => void]>([
      ["weekly", () => pick("重复", "每周")],
      [
        "monthly",
        () => {
          pick("重复", "每月");
          choose("开始日", 5);
        },
      ],
    ])("refuses a %s range that ends where it starts", async (_case, fill) => {
      await openEditor();
      fireEvent.change(title(), { target: { value: "区间" } });
      fill();
      fireEvent.click(screen.getByRole("switch", { name: "改成区间" }));
      if (_case === "weekly") pick("开始星期", "周五");
      await save();
      expect(toast()).toBe("区间结束日需不同于开始");
      expect(screen.getByRole("form", { name: "添加提醒事件" })).toBeInTheDocument();
      expect(store().countdowns).toEqual([]);
    });

    it("saves nothing without a title or a once date, and cancel turns the range off", async () => {
      await openEditor();
      fireEvent.change(title(), { target: { value: "   " } });
      await save();
      fireEvent.change(title(), { target: { value: "有名" } });
      fireEvent.change(screen.getByLabelText("日期"), { target: { value: "" } });
      await save();
      expect(store().countdowns).toEqual([]);
      expect(toast()).toBeNull();
      pick("重复", "每月");
      fireEvent.click(screen.getByRole("switch", { name: "改成区间" }));
      expect(screen.getByRole("combobox", { name: "结束日" })).toBeInTheDocument();
      pick("重复", "每年");
      expect(screen.queryByRole("combobox", { name: "结束日" })).toBeNull();
      fireEvent.click(screen.getByRole("switch", { name: "改成区间" }));
      fireEvent.click(screen.getByRole("button", { name: "取消" }));
      fireEvent.click(screen.getByRole("button", { name: "添加提醒事件" }));
      expect(screen.getByRole("switch", { name: "改成区间" })).not.toBeChecked();
      expect(title()).toHaveValue("有名");
    });
  });

  describe("due to-dos", () => {
    it("lists open to-dos due within three days by date, and marks one done", async () => {
      t.cloud().todos = [
        memoOf({ id: "d3", content: "三天后", dueDate: "2026-03-14" }),
        memoOf({ id: "d4", content: "四天后", dueDate: "2026-03-15" }),
        memoOf({ id: "d0", content: "今天的", dueDate: "2026-03-11" }),
        memoOf({ id: "d1", content: "明天的", dueDate: "2026-03-12" }),
        memoOf({ id: "done", content: "做完了", dueDate: "2026-03-11", isDone: true }),
        memoOf({ id: "past", content: "昨天的", dueDate: "2026-03-10" }),
        memoOf({ id: "bad", content: "坏日期", dueDate: "soon" }),
        memoOf({ id: "none", content: "没日期", dueDate: null }),
      ];
      await openTimeTab(WEDNESDAY());
      const rows = within(screen.getByRole("list", { name: "到期待办" })).getAllByRole("listitem");
      expect(rows.map((r) => r.textContent)).toEqual(["今天的03-11 · 今天到期", "明天的03-12 · 明天到期", "三天后03-14 · 3 天后到期"]);
      fireEvent.click(within(rows[1]).getByRole("button", { name: "标为已完成" }));
      await wait();
      expect(sent(t.bridge()).filter((c) => c.cmd === "update_memo").map((c) => c.args)).toEqual([{ id: "d1", uid: UID, isDone: true }]);
      expect(within(screen.getByRole("list", { name: "到期待办" })).getAllByRole("listitem")).toHaveLength(2);
    });

    it("offers the to-do tab when nothing is due", async () => {
      const goTodo = vi.fn();
      await openTimeTab(WEDNESDAY(), goTodo);
      expect(cardText("待办提醒")).toContain("近 3 天没有到期待办");
      fireEvent.click(screen.getByRole("button", { name: "去待办设置到期日" }));
      expect(goTodo).toHaveBeenCalledTimes(1);
    });
  });

  describe("loading", () => {
    it.each([
      ["nothing stored", false, "网络开小差了，稍后再试"],
      ["countdowns and to-dos stored", true, null],
    ])("a failed read with %s shows toast %j and leaves the loading state", async (_case, cached, expected) => {
      if (cached) {
        storeCountdowns(countdownOf({ id: "a", title: "缓存的" }));
        localStorage.setItem(`vantu.work.${UID}.memos.todo`, JSON.stringify({ items: [memoOf({ id: "m", dueDate: "2026-03-11" })] }));
      }
      t.bridge().fail("manage_countdowns", "云函数请求失败 (manageCountdowns): offline");
      t.bridge().fail("get_memos", "云函数请求失败 (getMemos): offline");
      await openTimeTab(WEDNESDAY());
      expect(toast()).toBe(expected);
      expect(screen.queryByRole("status", { name: "加载中" })).toBeNull();
      expect(cardText("提醒事件")).toContain(cached ? "缓存的" : "还没有提醒事件。");
    });

    it("shows the loading indicator until the first read settles", async () => {
      let answer = () => {};
      t.bridge().on("manage_countdowns", () => new Promise((resolve) => (answer = () => resolve({ items: [] }))));
      await openTimeTab(WEDNESDAY());
      expect(card("提醒事件").getByRole("status", { name: "加载中" })).toBeInTheDocument();
      expect(card("待办提醒").queryByRole("status", { name: "加载中" })).toBeNull();
      answer();
      await wait();
      expect(cardText("提醒事件")).toContain("还没有提醒事件。");
    });
  });

  describe("workday calculator", () => {
    const field = (label: string) => card("工作日计算").getByLabelText(label);
    const result = () => card("工作日计算").getByRole("status", { name: "计算结果" }).textContent;

    it.each<[string, Record<string, string>, string, string]>([
      ["no target", {}, "计算", "请选择目标日"],
      ["target today", { 目标日: "2026-03-11" }, "计算", "目标就是今天"],
      ["target after Qingming", { 目标日: "2026-04-08" }, "计算", "工作日约 19 天"],
      ["target in the past", { 目标日: "2026-03-09" }, "计算", "工作日约 -2 天"],
      ["target in year 0001", { 目标日: "0001-01-01" }, "计算", "工作日约 -"],
      ["five from today", {}, "推算", "落在 2026-03-18"],
      ["count empty", { 工作日数: "" }, "推算", "请输入正整数 N"],
      ["count 0", { 工作日数: "0" }, "推算", "请输入正整数 N"],
      ["count negative", { 工作日数: "-3" }, "推算", "请输入正整数 N"],
      ["start empty means today", { 起始日: "", 工作日数: "1" }, "推算", "落在 2026-03-12"],
      ["from year 9999", { 起始日: "9999-12-30", 工作日数: "1" }, "推算", "落在 9999-12-31"],
      ["range without end", {}, "区间", "请选起止日"],
      ["range over the National Day", { 区间开始: "2026-09-30", 区间结束: "2026-10-09" }, "区间", "区间工作日 2 天"],
      ["range back", { 区间开始: "2026-10-09", 区间结束: "2026-09-30" }, "区间", "区间工作日 -2 天"],
    ])("%s", async (_case, values, button, expected) => {
      await openTimeTab(WEDNESDAY());
      expand("工作日计算");
      for (const [label, value] of Object.entries(values)) fireEvent.change(field(label), { target: { value } });
      fireEvent.click(card("工作日计算").getByRole("button", { name: button }));
      expect(result()).toContain(expected);
    });
  });

  describe("world clock", () => {
    it("shows the favourites' times and toggles a city into storage", async () => {
      await openTimeTab(new Date(Date.UTC(2026, 2, 11, 1, 5)));
      expand("时区对照");
      const rows = () => within(screen.getByRole("list", { name: "收藏城市" })).queryAllByRole("listitem").map((li) => li.textContent);
      expect(rows()).toEqual(["北京03/11周三 09:05", "纽约03/10周二 21:05", "伦敦03/11周三 01:05"]);
      fireEvent.click(card("时区对照").getByRole("button", { name: "东京" }));
      expect(rows()[3]).toBe("东京03/11周三 10:05");
      expect(JSON.parse(localStorage.getItem("vantu.timezone.favorites") ?? "null")).toEqual(["beijing", "newyork", "london", "tokyo"]);
      for (const name of ["北京", "纽约", "伦敦", "东京"]) fireEvent.click(card("时区对照").getByRole("button", { name }));
      expect(rows()).toEqual([]);
      expect(localStorage.getItem("vantu.timezone.favorites")).toBe("[]");
    });

    it("refreshes the clock every 30 seconds", async () => {
      await openTimeTab(new Date(Date.UTC(2026, 2, 11, 1, 5, 0)));
      expand("时区对照");
      await wait(60_000);
      expect(cardText("时区对照")).toContain("北京03/11周三 09:06");
    });
  });
});

describe("countdownStatusText", () => {
  const TODAY = "2026-03-11";
  it.each<[string, string | null, string, string]>([
    ["2026-03-10", null, "once", "已过期"],
    ["2026-03-09", "2026-03-10", "once", "已过期"],
    ["2026-03-11", "2026-03-13", "weekly", "就是今天 · 至 03-13 截止"],
    ["2026-03-09", "2026-03-13", "weekly", "进行中 · 至 03-13 截止"],
    ["2026-03-11", "2026-03-11", "yearly", "就是今天 · 至 03-11 截止"],
    ["2026-03-11", null, "once", "就是今天"],
    ["2026-03-14", null, "monthly", "还有 3 天"],
    ["2026-03-14", "2026-03-16", "once", "还有 3 天"],
    ["2026-03-01", "2026-03-05", "monthly", "已过期"],
    ["soon", null, "once", "已过期"],
    ["soon", null, "weekly", "已过期"],
    ["2026-03-14", "later", "weekly", "已过期"],
  ])("%s to %s (%s) reads %s", (remind, end, recurrence, text) => {
    expect(countdownStatusText(remind, end, TODAY, recurrence)).toBe(text);
  });
});

describe("timezone favourites", () => {
  const KEY = "vantu.timezone.favorites";
  beforeEach(() => localStorage.clear());

  it.each<[string, string | null, string[]]>([
    ["missing", null, ["beijing", "newyork", "london"]],
    ["not JSON", "{oops", ["beijing", "newyork", "london"]],
    ["not an array", '{"0":"tokyo"}', ["beijing", "newyork", "london"]],
    ["empty", "[]", ["beijing", "newyork", "london"]],
    ["only unknown ids", '["mars", 7, null]', ["beijing", "newyork", "london"]],
    ["known ids among others", '["sydney", "mars", 3, "tokyo"]', ["sydney", "tokyo"]],
  ])("%s storage reads as %j", (_case, stored, expected) => {
    if (stored !== null) localStorage.setItem(KEY, stored);
    expect(loadTimezoneFavourites()).toEqual(expected);
  });

  it("saves known ids only and toggles from what is stored", () => {
    saveTimezoneFavourites(["paris", "atlantis", "tokyo"]);
    expect(localStorage.getItem(KEY)).toBe('["paris","tokyo"]');
    expect(toggleTimezoneFavourite("paris")).toEqual(["tokyo"]);
    expect(toggleTimezoneFavourite("sydney")).toEqual(["tokyo", "sydney"]);
    expect(localStorage.getItem(KEY)).toBe('["tokyo","sydney"]');
  });

  it("formats a city's time in its zone, and an unknown zone as 无效时区", () => {
    const at = new Date(Date.UTC(2026, 2, 11, 1, 5));
    expect(formatCityTime(at, "Asia/Tokyo")).toBe("03/11周三 10:05");
    expect(formatCityTime(at, "Mars/Olympus")).toBe("无效时区");
  });
});
