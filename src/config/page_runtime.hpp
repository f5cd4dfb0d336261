#pragma once
// Deployment values the page needs before its first line runs, handed over as a page script so
// a test or a deployment can point the page elsewhere without rebuilding it.
#include <string>

namespace vantu {

// The product website's base address from PRODUCT_SITE_URL (environment first, then the
// built-in value), trimmed and ending in exactly one "/"; empty when neither is set.
std::string product_site_url();

// The script that defines `window.__vantuRuntime` with `productSiteUrl`.
std::string page_runtime_script();

}  // namespace vantu
