export type OsTag = "windows" | "mac" | "other";

export function osTagFor(userAgent: string): OsTag {
  if (/windows/i.test(userAgent)) return "windows";
  if (/mac|iphone|ipad/i.test(userAgent)) return "mac";
  return "other";
}

/** Tags the document so the stylesheet can follow the platform's type and colours. */
export function tagDocumentOs(): void {
  document.documentElement.setAttribute("data-vantu-os", osTagFor(navigator.userAgent));
}
