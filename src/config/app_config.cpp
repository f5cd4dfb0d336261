/*
 * Builds the application's configuration record: one default window, updater endpoints from the
 * update host setting, package metadata taken from the identity constants, and the decoded default
 * icon. Each setting comes from the environment first, then the built-in defaults. A version or
 * development address that does not parse prints to standard error and aborts.
 */
#include "config/app_config.hpp"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <charconv>
#include <cstdlib>

#include "assets/asset_table.hpp"
#include "config/settings.hpp"
#include "shell/gobject_ptr.hpp"
#include "util/log.hpp"

namespace vantu {
namespace {

// Aborts without unwinding, so no partly built context is ever returned.
[[noreturn]] void fatal(const std::string& message) {
  print_stderr_line(message);
  std::abort();
}

// A setting unset in the environment and absent from the defaults yields an empty string.
std::string setting_or_builtin(std::string_view name) {
  if (auto value = env_setting(name)) return *value;
  return builtin_default(name).value_or("");
}

// The 32 × 32 application icon as raw RGBA, decoded from the embedded favicon.
WindowIcon decode_default_icon() {
  WindowIcon icon;
  auto png = assets::fetch_asset("/favicon-32.png");
  // Any failure to fetch or decode leaves the icon at 0 × 0 with no pixels.
  if (!png || png->key != "/favicon-32.png") return icon;
  GObjectPtr<GdkPixbufLoader> loader(gdk_pixbuf_loader_new());
  if (!gdk_pixbuf_loader_write(loader.get(), reinterpret_cast<const guchar*>(png->bytes.data()),
                               png->bytes.size(), nullptr) ||
      !gdk_pixbuf_loader_close(loader.get(), nullptr))
    return icon;
  GdkPixbuf* pixbuf = gdk_pixbuf_loader_get_pixbuf(loader.get());
  if (!pixbuf) return icon;
  // The alpha copy guarantees four bytes per pixel whatever channels the PNG had.
  GObjectPtr<GdkPixbuf> rgba(gdk_pixbuf_add_alpha(pixbuf, FALSE, 0, 0, 0));
  icon.width = gdk_pixbuf_get_width(rgba.get());
  icon.height = gdk_pixbuf_get_height(rgba.get());
  const int stride = gdk_pixbuf_get_rowstride(rgba.get());
  const guchar* pixels = gdk_pixbuf_read_pixels(rgba.get());
  icon.rgba.reserve(icon.width * icon.height * 4);
  // Copies only width × 4 bytes of each row, dropping any padding the row stride adds.
  for (uint32_t y = 0; y < icon.height; ++y)
    icon.rgba.insert(icon.rgba.end(), pixels + y * stride, pixels + y * stride + icon.width * 4);
  return icon;
}

}  // namespace

bool parse_semver(const std::string& text, SemVer& out) {
  int parts[3];
  const char* p = text.data();
  const char* end = text.data() + text.size();
  for (int i = 0; i < 3; ++i) {
    auto [next, ec] = std::from_chars(p, end, parts[i]);
    // Rejects missing digits, overflow and negatives; "1.x.3" fails at the second part.
    if (ec != std::errc() || next == p || parts[i] < 0) return false;
    p = next;
    if (i < 2) {
      if (p == end || *p != '.') return false;
      ++p;
    }
  }
  // Trailing text such as "1.2.3-beta" fails the whole parse and leaves out unchanged.
  if (p != end) return false;
  out = {parts[0], parts[1], parts[2]};
  return true;
}

std::string socket_safe_identifier(const std::string& identifier) {
  std::string out = identifier;
  for (char& c : out)
    if (c == '.' || c == '-') c = '_';
  return out;
}

AppContext build_app_context() {
  AppContext context;
  context.windows.push_back(WindowConfig{});

  std::string host = setting_or_builtin("UPDATE_HOST");
  while (!host.empty() && host.back() == '/') host.pop_back();
  context.updater.endpoints = {host + "/vantu/updates/{{target}}/{{arch}}/latest.json",
                               host + "/vantu/updates/latest.json"};
  context.updater.public_key = setting_or_builtin("UPDATE_PUBLIC_KEY");

  context.package.name = context.identity.product_name;
  if (!parse_semver(context.identity.version, context.package.version))
    fatal("invalid package version: " + context.identity.version);
  if (!context.dev_url.starts_with("http://")) fatal("invalid development URL: " + context.dev_url);

  context.default_icon = decode_default_icon();
  return context;
}

}  // namespace vantu
