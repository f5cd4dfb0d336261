declare module "lunar-javascript" {
  export interface JieQi {
    getName(): string;
    getSolar(): Solar;
  }
  export interface Solar {
    getYear(): number;
    getMonth(): number;
    getDay(): number;
    getWeek(): number;
    getWeekInChinese(): string;
    getLunar(): Lunar;
    toYmd(): string;
  }
  export interface Lunar {
    getYear(): number;
    getMonth(): number;
    getDay(): number;
    getMonthInChinese(): string;
    getDayInChinese(): string;
    getYearInGanZhi(): string;
    getYearShengXiao(): string;
    getJieQi(): string;
    getNextJieQi(wholeDay?: boolean): JieQi | null;
    getSolar(): Solar;
  }
  export interface LunarMonth {
    getDayCount(): number;
  }
  export interface LunarYear {
    getMonth(month: number): LunarMonth | null;
  }
  export const Solar: { fromYmd(year: number, month: number, day: number): Solar };
  export const Lunar: { fromYmd(year: number, month: number, day: number): Lunar };
  export const LunarYear: { fromYear(year: number): LunarYear };
}
