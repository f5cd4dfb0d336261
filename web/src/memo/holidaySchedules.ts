// The official annual holiday arrangements of mainland China, 2014 to 2026 (State Council notices).

export interface ScheduleSource {
  title: string;
  documentNumber: string;
  publishedAt: string;
  /** Address of the notice, where it is kept. */
  url?: string;
}

export interface HolidayRange {
  name: string;
  start: string;
  end: string;
}

export interface AdjustedWorkday {
  date: string;
  relatedHoliday: string;
}

export interface HolidaySchedule {
  year: number;
  source: ScheduleSource;
  holidays: HolidayRange[];
  adjustedWorkdays: AdjustedWorkday[];
}

export const officialHolidaySchedules: HolidaySchedule[] = [
  {
    year: 2014,
    source: { title: "国务院办公厅关于2014年部分节假日安排的通知", documentNumber: "国办发明电〔2013〕28号", publishedAt: "2013-12-11" },
    holidays: [
      { name: "元旦", start: "2014-01-01", end: "2014-01-01" },
      { name: "春节", start: "2014-01-31", end: "2014-02-06" },
      { name: "清明节", start: "2014-04-05", end: "2014-04-07" },
      { name: "劳动节", start: "2014-05-01", end: "2014-05-03" },
      { name: "端午节", start: "2014-05-31", end: "2014-06-02" },
      { name: "中秋节", start: "2014-09-06", end: "2014-09-08" },
      { name: "国庆节", start: "2014-10-01", end: "2014-10-07" },
    ],
    adjustedWorkdays: [
      { date: "2014-01-26", relatedHoliday: "春节" },
      { date: "2014-02-08", relatedHoliday: "春节" },
      { date: "2014-05-04", relatedHoliday: "劳动节" },
      { date: "2014-09-28", relatedHoliday: "国庆节" },
      { date: "2014-10-11", relatedHoliday: "国庆节" },
    ],
  },
  {
    year: 2015,
    source: { title: "国务院办公厅关于2015年部分节假日安排的通知", documentNumber: "国办发明电〔2014〕28号", publishedAt: "2014-12-16" },
    holidays: [
      { name: "元旦", start: "2015-01-01", end: "2015-01-03" },
      { name: "春节", start: "2015-02-18", end: "2015-02-24" },
      { name: "清明节", start: "2015-04-04", end: "2015-04-06" },
      { name: "劳动节", start: "2015-05-01", end: "2015-05-03" },
      { name: "端午节", start: "2015-06-20", end: "2015-06-22" },
      { name: "抗战胜利纪念日", start: "2015-09-03", end: "2015-09-05" },
      { name: "中秋节", start: "2015-09-26", end: "2015-09-27" },
      { name: "国庆节", start: "2015-10-01", end: "2015-10-07" },
    ],
    adjustedWorkdays: [
      { date: "2015-01-04", relatedHoliday: "元旦" },
      { date: "2015-02-15", relatedHoliday: "春节" },
      { date: "2015-02-28", relatedHoliday: "春节" },
      { date: "2015-09-06", relatedHoliday: "抗战胜利纪念日" },
      { date: "2015-10-10", relatedHoliday: "国庆节" },
    ],
  },
  {
    year: 2016,
    source: { title: "国务院办公厅关于2016年部分节假日安排的通知", documentNumber: "国办发明电〔2015〕18号", publishedAt: "2015-12-11" },
    holidays: [
      { name: "元旦", start: "2016-01-01", end: "2016-01-03" },
      { name: "春节", start: "2016-02-07", end: "2016-02-13" },
      { name: "清明节", start: "2016-04-02", end: "2016-04-04" },
      { name: "劳动节", start: "2016-04-30", end: "2016-05-02" },
      { name: "端午节", start: "2016-06-09", end: "2016-06-11" },
      { name: "中秋节", start: "2016-09-15", end: "2016-09-17" },
      { name: "国庆节", start: "2016-10-01", end: "2016-10-07" },
    ],
    adjustedWorkdays: [
      { date: "2016-02-06", relatedHoliday: "春节" },
      { date: "2016-02-14", relatedHoliday: "春节" },
      { date: "2016-06-12", relatedHoliday: "端午节" },
      { date: "2016-09-18", relatedHoliday: "中秋节" },
      { date: "2016-10-08", relatedHoliday: "国庆节" },
      { date: "2016-10-09", relatedHoliday: "国庆节" },
    ],
  },
  {
    year: 2017,
    source: { title: "国务院办公厅关于2017年部分节假日安排的通知", documentNumber: "国办发明电〔2016〕17号", publishedAt: "2016-12-02" },
    holidays: [
      { name: "元旦", start: "2016-12-31", end: "2017-01-02" },
      { name: "春节", start: "2017-01-27", end: "2017-02-02" },
      { name: "清明节", start: "2017-04-02", end: "2017-04-04" },
      { name: "劳动节", start: "2017-04-29", end: "2017-05-01" },
      { name: "端午节", start: "2017-05-28", end: "2017-05-30" },
      { name: "国庆节、中秋节", start: "2017-10-01", end: "2017-10-08" },
    ],
    adjustedWorkdays: [
      { date: "2017-01-22", relatedHoliday: "春节" },
      { date: "2017-02-04", relatedHoliday: "春节" },
      { date: "2017-04-01", relatedHoliday: "清明节" },
      { date: "2017-05-27", relatedHoliday: "端午节" },
      { date: "2017-09-30", relatedHoliday: "国庆节、中秋节" },
    ],
  },
  {
    year: 2018,
    source: { title: "国务院办公厅关于2018年部分节假日安排的通知", documentNumber: "国办发明电〔2017〕12号", publishedAt: "2017-11-30" },
    holidays: [
      { name: "元旦", start: "2017-12-30", end: "2018-01-01" },
      { name: "春节", start: "2018-02-15", end: "2018-02-21" },
      { name: "清明节", start: "2018-04-05", end: "2018-04-07" },
      { name: "劳动节", start: "2018-04-29", end: "2018-05-01" },
      { name: "端午节", start: "2018-06-16", end: "2018-06-18" },
      { name: "中秋节", start: "2018-09-22", end: "2018-09-24" },
      { name: "国庆节", start: "2018-10-01", end: "2018-10-07" },
    ],
    adjustedWorkdays: [
      { date: "2018-02-11", relatedHoliday: "春节" },
      { date: "2018-02-24", relatedHoliday: "春节" },
      { date: "2018-04-08", relatedHoliday: "清明节" },
      { date: "2018-04-28", relatedHoliday: "劳动节" },
      { date: "2018-09-29", relatedHoliday: "国庆节" },
      { date: "2018-09-30", relatedHoliday: "国庆节" },
    ],
  },
  {
    year: 2019,
    source: { title: "国务院办公厅关于2019年部分节假日安排的通知", documentNumber: "国办发明电〔2018〕15号", publishedAt: "2018-12-06" },
    holidays: [
      { name: "元旦", start: "2018-12-30", end: "2019-01-01" },
      { name: "春节", start: "2019-02-04", end: "2019-02-10" },
      { name: "清明节", start: "2019-04-05", end: "2019-04-07" },
      { name: "劳动节", start: "2019-05-01", end: "2019-05-04" },
      { name: "端午节", start: "2019-06-07", end: "2019-06-09" },
      { name: "中秋节", start: "2019-09-13", end: "2019-09-15" },
      { name: "国庆节", start: "2019-10-01", end: "2019-10-07" },
    ],
    adjustedWorkdays: [
      { date: "2018-12-29", relatedHoliday: "元旦" },
      { date: "2019-02-02", relatedHoliday: "春节" },
      { date: "2019-02-03", relatedHoliday: "春节" },
      { date: "2019-04-28", relatedHoliday: "劳动节" },
      { date: "2019-05-05", relatedHoliday: "劳动节" },
      { date: "2019-09-29", relatedHoliday: "国庆节" },
      { date: "2019-10-12", relatedHoliday: "国庆节" },
    ],
  },
  {
    year: 2020,
    source: { title: "国务院办公厅关于2020年部分节假日安排的通知", documentNumber: "国办发明电〔2019〕16号", publishedAt: "2019-11-21" },
    holidays: [
      { name: "元旦", start: "2020-01-01", end: "2020-01-01" },
      { name: "春节", start: "2020-01-24", end: "2020-02-02" },
      { name: "清明节", start: "2020-04-04", end: "2020-04-06" },
      { name: "劳动节", start: "2020-05-01", end: "2020-05-05" },
      { name: "端午节", start: "2020-06-25", end: "2020-06-27" },
      { name: "国庆节、中秋节", start: "2020-10-01", end: "2020-10-08" },
    ],
    adjustedWorkdays: [
      { date: "2020-01-19", relatedHoliday: "春节" },
      { date: "2020-04-26", relatedHoliday: "劳动节" },
      { date: "2020-05-09", relatedHoliday: "劳动节" },
      { date: "2020-06-28", relatedHoliday: "端午节" },
      { date: "2020-09-27", relatedHoliday: "国庆节、中秋节" },
      { date: "2020-10-10", relatedHoliday: "国庆节、中秋节" },
    ],
  },
  {
    year: 2021,
    source: { title: "国务院办公厅关于2021年部分节假日安排的通知", documentNumber: "国办发明电〔2020〕27号", publishedAt: "2020-11-25" },
    holidays: [
      { name: "元旦", start: "2021-01-01", end: "2021-01-03" },
      { name: "春节", start: "2021-02-11", end: "2021-02-17" },
      { name: "清明节", start: "2021-04-03", end: "2021-04-05" },
      { name: "劳动节", start: "2021-05-01", end: "2021-05-05" },
      { name: "端午节", start: "2021-06-12", end: "2021-06-14" },
      { name: "中秋节", start: "2021-09-19", end: "2021-09-21" },
      { name: "国庆节", start: "2021-10-01", end: "2021-10-07" },
    ],
    adjustedWorkdays: [
      { date: "2021-02-07", relatedHoliday: "春节" },
      { date: "2021-02-20", relatedHoliday: "春节" },
      { date: "2021-04-25", relatedHoliday: "劳动节" },
      { date: "2021-05-08", relatedHoliday: "劳动节" },
      { date: "2021-09-18", relatedHoliday: "中秋节" },
      { date: "2021-09-26", relatedHoliday: "国庆节" },
      { date: "2021-10-09", relatedHoliday: "国庆节" },
    ],
  },
  {
    year: 2022,
    source: { title: "国务院办公厅关于2022年部分节假日安排的通知", documentNumber: "国办发明电〔2021〕11号", publishedAt: "2021-10-25" },
    holidays: [
      { name: "元旦", start: "2022-01-01", end: "2022-01-03" },
      { name: "春节", start: "2022-01-31", end: "2022-02-06" },
      { name: "清明节", start: "2022-04-03", end: "2022-04-05" },
      { name: "劳动节", start: "2022-04-30", end: "2022-05-04" },
      { name: "端午节", start: "2022-06-03", end: "2022-06-05" },
      { name: "中秋节", start: "2022-09-10", end: "2022-09-12" },
      { name: "国庆节", start: "2022-10-01", end: "2022-10-07" },
    ],
    adjustedWorkdays: [
      { date: "2022-01-29", relatedHoliday: "春节" },
      { date: "2022-01-30", relatedHoliday: "春节" },
      { date: "2022-04-02", relatedHoliday: "清明节" },
      { date: "2022-04-24", relatedHoliday: "劳动节" },
      { date: "2022-05-07", relatedHoliday: "劳动节" },
      { date: "2022-10-08", relatedHoliday: "国庆节" },
      { date: "2022-10-09", relatedHoliday: "国庆节" },
    ],
  },
  {
    year: 2023,
    source: { title: "国务院办公厅关于2023年部分节假日安排的通知", documentNumber: "国办发明电〔2022〕16号", publishedAt: "2022-12-08" },
    holidays: [
      { name: "元旦", start: "2022-12-31", end: "2023-01-02" },
      { name: "春节", start: "2023-01-21", end: "2023-01-27" },
      { name: "清明节", start: "2023-04-05", end: "2023-04-05" },
      { name: "劳动节", start: "2023-04-29", end: "2023-05-03" },
      { name: "端午节", start: "2023-06-22", end: "2023-06-24" },
      { name: "中秋节、国庆节", start: "2023-09-29", end: "2023-10-06" },
    ],
    adjustedWorkdays: [
      { date: "2023-01-28", relatedHoliday: "春节" },
      { date: "2023-01-29", relatedHoliday: "春节" },
      { date: "2023-04-23", relatedHoliday: "劳动节" },
      { date: "2023-05-06", relatedHoliday: "劳动节" },
      { date: "2023-06-25", relatedHoliday: "端午节" },
      { date: "2023-10-07", relatedHoliday: "中秋节、国庆节" },
      { date: "2023-10-08", relatedHoliday: "中秋节、国庆节" },
    ],
  },
  {
    year: 2024,
    source: { title: "国务院办公厅关于2024年部分节假日安排的通知", documentNumber: "国办发明电〔2023〕7号", publishedAt: "2023-10-25" },
    holidays: [
      { name: "元旦", start: "2024-01-01", end: "2024-01-01" },
      { name: "春节", start: "2024-02-10", end: "2024-02-17" },
      { name: "清明节", start: "2024-04-04", end: "2024-04-06" },
      { name: "劳动节", start: "2024-05-01", end: "2024-05-05" },
      { name: "端午节", start: "2024-06-10", end: "2024-06-10" },
      { name: "中秋节", start: "2024-09-15", end: "2024-09-17" },
      { name: "国庆节", start: "2024-10-01", end: "2024-10-07" },
    ],
    adjustedWorkdays: [
      { date: "2024-02-04", relatedHoliday: "春节" },
      { date: "2024-02-18", relatedHoliday: "春节" },
      { date: "2024-04-07", relatedHoliday: "清明节" },
      { date: "2024-04-28", relatedHoliday: "劳动节" },
      { date: "2024-05-11", relatedHoliday: "劳动节" },
      { date: "2024-09-14", relatedHoliday: "中秋节" },
      { date: "2024-09-29", relatedHoliday: "国庆节" },
      { date: "2024-10-12", relatedHoliday: "国庆节" },
    ],
  },
  {
    year: 2025,
    source: { title: "国务院办公厅关于2025年部分节假日安排的通知", documentNumber: "国办发明电〔2024〕12号", publishedAt: "2024-11-12" },
    holidays: [
      { name: "元旦", start: "2025-01-01", end: "2025-01-01" },
      { name: "春节", start: "2025-01-28", end: "2025-02-04" },
      { name: "清明节", start: "2025-04-04", end: "2025-04-06" },
      { name: "劳动节", start: "2025-05-01", end: "2025-05-05" },
      { name: "端午节", start: "2025-05-31", end: "2025-06-02" },
      { name: "国庆节、中秋节", start: "2025-10-01", end: "2025-10-08" },
    ],
    adjustedWorkdays: [
      { date: "2025-01-26", relatedHoliday: "春节" },
      { date: "2025-02-08", relatedHoliday: "春节" },
      { date: "2025-04-27", relatedHoliday: "劳动节" },
      { date: "2025-09-28", relatedHoliday: "国庆节、中秋节" },
      { date: "2025-10-11", relatedHoliday: "国庆节、中秋节" },
    ],
  },
  {
    year: 2026,
    source: { title: "国务院办公厅关于2026年部分节假日安排的通知", documentNumber: "国办发明电〔2025〕7号", publishedAt: "2025-11-04" },
    holidays: [
      { name: "元旦", start: "2026-01-01", end: "2026-01-03" },
      { name: "春节", start: "2026-02-15", end: "2026-02-23" },
      { name: "清明节", start: "2026-04-04", end: "2026-04-06" },
      { name: "劳动节", start: "2026-05-01", end: "2026-05-05" },
      { name: "端午节", start: "2026-06-19", end: "2026-06-21" },
      { name: "中秋节", start: "2026-09-25", end: "2026-09-27" },
      { name: "国庆节", start: "2026-10-01", end: "2026-10-07" },
    ],
    adjustedWorkdays: [
      { date: "2026-01-04", relatedHoliday: "元旦" },
      { date: "2026-02-14", relatedHoliday: "春节" },
      { date: "2026-02-28", relatedHoliday: "春节" },
      { date: "2026-05-09", relatedHoliday: "劳动节" },
      { date: "2026-09-20", relatedHoliday: "国庆节" },
      { date: "2026-10-10", relatedHoliday: "国庆节" },
    ],
  },
];
