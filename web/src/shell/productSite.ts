declare global {
  interface Window {
    /** Deployment values the desktop shell hands to the page before it starts. */
    __vantuRuntime?: { productSiteUrl?: string };
  }
}

const builtInSiteUrl: string =
  import.meta.env.VITE_VANTU_SITE_URL || "https://vantu-prod-3f8e2a91c7d4b6058e1a.tcloudbaseapp.com/";

function currentSiteUrl(): string {
  return (typeof window !== "undefined" && window.__vantuRuntime?.productSiteUrl) || builtInSiteUrl;
}

/** The product website's home page: the shell's setting, else the one built in. */
export const productSiteUrl: string = currentSiteUrl();

/** The address of the site catalogue on the product website. */
export function catalogUrl(): string {
  const base = currentSiteUrl();
  return new URL("catalog.json", base.endsWith("/") ? base : `${base}/`).href;
}
