/*
 * Turns the product site setting into a script that defines a frozen window property.
 */
#include "config/page_runtime.hpp"

#include "config/settings.hpp"
#include "shell/events.hpp"

namespace vantu {

std::string product_site_url() {
  std::string url = env_setting("PRODUCT_SITE_URL").value_or(builtin_default("PRODUCT_SITE_URL").value_or(""));
  while (!url.empty() && url.back() == '/') url.pop_back();
  if (url.empty()) return url;
  return url + "/";
}

std::string page_runtime_script() {
  const Json runtime = {{"productSiteUrl", product_site_url()}};
  // With only a value given, the property is non-writable and non-configurable, so page code
  // cannot replace it.
  return "Object.defineProperty(window, \"__vantuRuntime\", {value: Object.freeze(" + dump_json(runtime) +
         ")});";
}

}  // namespace vantu
