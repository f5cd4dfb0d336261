import { isEditionStale, mastheadDate, todayInShanghai } from "@/news/shanghaiDate";
import { describeInTimeZones } from "../support/timeZones";

describeInTimeZones("edition dates", () => {
  afterEach(() => vi.useRealTimers());

  it.each([
    // 15:59:59 UTC is 23:59:59 in Shanghai, still the 16th; a second later it is the 17th.
    ["2026-10-16T15:59:59Z", "2026-10-16"],
    ["2026-10-16T16:00:00Z", "2026-10-17"],
    ["2026-12-31T16:30:00Z", "2027-01-01"],
  ])("today at %s is %s in Shanghai", (now, today) => {
    vi.useFakeTimers({ now: new Date(now) });
    expect(todayInShanghai()).toBe(today);
  });

  it("does not rely on the en-CA pattern, which a web view without its locale data writes as en-US", async () => {
    vi.useFakeTimers({ now: new Date("2026-10-16T04:00:00Z"), toFake: ["Date"] });
    const Real = Intl.DateTimeFormat;
    // A constructor that answers the en-US formatter when en-CA is asked for.
    const enUsForEnCa = function (locale?: string | string[], options?: Intl.DateTimeFormatOptions) {
      return new Real(locale === "en-CA" ? "en-US" : locale, options);
    };
    vi.stubGlobal("Intl", { ...Intl, DateTimeFormat: enUsForEnCa });
    vi.resetModules();
    try {
      const fresh = await import("@/news/shanghaiDate");
      expect(fresh.todayInShanghai()).toBe("2026-10-16");
    } finally {
      vi.unstubAllGlobals();
    }
  });

  it.each([
    // Just before Shanghai midnight (the 16th): the 15th is yesterday, the 14th the day before.
    ["2026-10-16T15:59:59Z", "2026-10-15", false],
    ["2026-10-16T15:59:59Z", "2026-10-14", true],
    // Just after (the 17th): the 15th has become the day before yesterday.
    ["2026-10-16T16:00:00Z", "2026-10-15", true],
    ["2026-10-16T16:00:00Z", "2026-10-16", false],
    ["2026-10-16T16:00:00Z", " 2026-10-17 ", false],
    ["2026-10-16T16:00:00Z", "2027-03-01", false],
    ["2026-03-01T04:00:00Z", "2026-02-28", false],
    ["2026-03-01T04:00:00Z", "2026-02-27", true],
    ["2026-10-16T04:00:00Z", "2026-10-16T08:00:00", true],
    ["2026-10-16T04:00:00Z", "16/10/2026", true],
    ["2026-10-16T04:00:00Z", "", true],
    ["2026-10-16T04:00:00Z", null, true],
    ["2026-10-16T04:00:00Z", 20261016, true],
  ])("at %s an edition of %j is stale: %s", (now, date, stale) => {
    vi.useFakeTimers({ now: new Date(now) });
    expect(isEditionStale(date)).toBe(stale);
  });

  it.each([
    ["2026-10-16", "2026年10月16日"],
    ["2027-01-01", "2027年1月1日"],
    ["not a date", "not a date"],
    ["", ""],
  ])("the masthead shows %j as %j", (date, shown) => {
    expect(mastheadDate(date)).toBe(shown);
  });
});
