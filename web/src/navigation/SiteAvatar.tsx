import { avatarColor, siteInitial } from "@/navigation/siteAvatar";

/** The round letter avatar of a site, coloured by its address (else its name). */
export function SiteAvatar({ name, url, size = 28 }: { name: string; url: string; size?: number }) {
  return (
    <span
      aria-hidden="true"
      className="inline-flex shrink-0 items-center justify-center rounded-full text-vantu-t4 font-semibold text-white"
      style={{ width: size, height: size, background: avatarColor(url || name) }}
    >
      {siteInitial(name)}
    </span>
  );
}
