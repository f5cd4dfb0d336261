// The round letter avatar of a site: a colour picked by a hash of its address, and its initial.

const palette = ["#0052CC", "#5E6AD2", "#1C1C1E", "#A259FF", "#24292F", "#4A154B", "#172B4D", "#F06A6A"] as const;

export function avatarColor(text: string): string {
  const key = text.trim().toLowerCase() || "site";
  let hash = 0;
  for (let i = 0; i < key.length; i++) hash = (Math.imul(hash, 31) + key.charCodeAt(i)) | 0;
  return palette[Math.abs(hash % palette.length)];
}

export function siteInitial(name: string): string {
  const first = Array.from(name.trim())[0];
  if (!first) return "?";
  return /^[a-z]$/i.test(first) ? first.toUpperCase() : first;
}
