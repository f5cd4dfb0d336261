/** The product website's home page; a build may point it elsewhere with VITE_VANTU_SITE_URL. */
export const productSiteUrl: string =
  import.meta.env.VITE_VANTU_SITE_URL || "https://vantu-prod-3f8e2a91c7d4b6058e1a.tcloudbaseapp.com/";
