// Runs a block of tests once per time zone, so a date read as UTC where a local day was meant shows up.

export const TEST_ZONES = ["Asia/Shanghai", "America/New_York"] as const;

/** Offsets east of UTC on 1 January 2026, used to prove the zone really changed. */
const JANUARY_OFFSETS: Record<string, number> = { "Asia/Shanghai": -480, "America/New_York": 300 };

export function describeInTimeZones(title: string, body: (zone: string) => void, zones: readonly string[] = TEST_ZONES): void {
  for (const zone of zones) {
    describe(`${title} [TZ=${zone}]`, () => {
      let saved: string | undefined;
      beforeAll(() => {
        saved = process.env.TZ;
        process.env.TZ = zone;
        if (new Date(2026, 0, 1).getTimezoneOffset() !== JANUARY_OFFSETS[zone]) {
          throw new Error(`time zone ${zone} did not take effect`);
        }
      });
      afterAll(() => {
        if (saved === undefined) delete process.env.TZ;
        else process.env.TZ = saved;
      });
      body(zone);
    });
  }
}
