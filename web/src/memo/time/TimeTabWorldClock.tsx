import { useEffect, useState } from "react";
import { TimeSection } from "@/memo/time/TimeSection";
import { formatCityTime, loadTimezoneFavourites, toggleTimezoneFavourite, worldCities } from "@/memo/time/worldCities";

const CLOCK_REFRESH_MS = 30_000;

export function TimeTabWorldClock() {
  const [favourites, setFavourites] = useState(loadTimezoneFavourites);
  const [now, setNow] = useState(() => new Date());
  useEffect(() => {
    const timer = setInterval(() => setNow(new Date()), CLOCK_REFRESH_MS);
    return () => clearInterval(timer);
  }, []);
  const rows = favourites.flatMap((id) => worldCities.filter((c) => c.id === id));
  return (
    <TimeSection title="时区对照" collapsible defaultOpen={false}>
      <ul aria-label="收藏城市" className="m-0 flex list-none flex-col gap-1 p-0">
        {rows.map((city) => (
          <li key={city.id} className="flex justify-between">
            <span>{city.name}</span>
            <span className="tabular-nums">{formatCityTime(now, city.timeZone)}</span>
          </li>
        ))}
      </ul>
      <p className="m-0 text-vantu-memo-ink-muted">点城市名切换收藏（存在本机）</p>
      <div className="flex flex-wrap gap-1">
        {worldCities.map((city) => {
          const on = favourites.includes(city.id);
          return (
            <button
              key={city.id}
              type="button"
              aria-pressed={on}
              className={`vantu-chip vantu-chip-sm ${on ? "vantu-chip-active" : ""}`}
              onClick={() => setFavourites(toggleTimezoneFavourite(city.id))}
            >
              {city.name}
            </button>
          );
        })}
      </div>
    </TimeSection>
  );
}
