/*
 * Resolves the authentication service's base URL, environment id and publishable key at each call.
 * Environment values come first, then the built-in defaults.
 */
#include "auth/auth_config.hpp"

#include <fmt/format.h>

#include "config/settings.hpp"
#include "util/text.hpp"

namespace vantu {

std::string auth_base_url() {
  if (auto configured = env_raw("CLOUDBASE_AUTH_BASE_URL")) {
    std::string_view base = *configured;
    while (!base.empty() && base.back() == '/') base.remove_suffix(1);
    if (!base.empty()) return std::string(base);
  }
  return fmt::format("https://{}.{}", cloudbase_env_id(),
                     builtin_default("CLOUDBASE_GATEWAY_DOMAIN").value_or(""));
}

std::string cloudbase_env_id() {
  if (auto id = env_setting("CLOUDBASE_ENV_ID")) return *id;
  return std::string(trim_unicode(builtin_default("CLOUDBASE_ENV_ID").value_or("")));
}

std::expected<std::string, std::string> publishable_key() {
  if (auto key = env_setting("CLOUDBASE_PUBLISHABLE_KEY")) return *key;
  const std::string builtin = builtin_default("CLOUDBASE_PUBLISHABLE_KEY").value_or("");
  const std::string_view trimmed = trim_unicode(builtin);
  // A built-in key of only whitespace counts as missing.
  if (trimmed.empty())
    return std::unexpected(std::string(
        "缺少 CLOUDBASE_PUBLISHABLE_KEY：请在原生工程的 .env 文件中设置 CLOUDBASE_PUBLISHABLE_KEY 后重新构建"));
  return std::string(trimmed);
}

}  // namespace vantu
