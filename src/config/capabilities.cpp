/*
 * Holds the fixed permission table and the opener's address scope, and answers checks against
 * them. On first use the table is flattened into sorted sets of "<service>|<operation>" names, one
 * of granted operations and one of all known ones. The grant set consults them only after the
 * window label and origin match the single granted pair. An address to open is first normalised,
 * then matched against the scope patterns with a star-only glob.
 */
#include "config/capabilities.hpp"

#include <algorithm>
#include <array>
#include <set>
#include <string>

#include "util/text.hpp"

namespace vantu {
namespace {

// clang-format off
const std::vector<ServiceOperations> kTable{
    {"app",
     {"bundle_type", "identifier", "name", "register_listener", "remove_listener",
      "supports_multiple_windows", "version", "shell_version"},
     {}},
    {"autostart", {"disable", "enable", "is_enabled"}, {}},
    {"clipboard", {"read_text", "write_text"}, {"clear", "read_image", "write_image", "write_html"}},
    {"event", {"emit", "emit_to", "listen", "unlisten"}, {}},
    {"global_shortcut", {"is_registered", "register", "unregister"}, {"register_all", "unregister_all"}},
    {"image", {"from_bytes", "from_path", "new", "rgba", "size"}, {}},
    {"menu",
     {"append", "create_default", "get", "insert", "is_checked", "is_enabled", "items", "new",
      "popup", "prepend", "remove", "remove_at", "set_accelerator", "set_as_app_menu",
      "set_as_help_menu", "set_as_window_menu", "set_as_windows_menu", "set_checked",
      "set_enabled", "set_icon", "set_text", "text"},
     {}},
    {"opener", {"open_url", "reveal_item_in_dir"}, {"open_path"}},
    {"path",
     {"basename", "dirname", "extname", "is_absolute", "join", "normalize", "resolve",
      "resolve_directory"},
     {}},
    {"process", {"exit", "restart"}, {}},
    {"resources", {"close"}, {}},
    {"tray",
     {"get_by_id", "new", "remove_by_id", "set_icon", "set_icon_as_template",
      "set_icon_with_template", "set_menu", "set_show_menu_on_left_click", "set_temp_dir_path",
      "set_title", "set_tooltip", "set_visible"},
     {}},
    {"updater", {"check", "download", "download_and_install", "install"}, {}},
    {"webview",
     {"get_all_webviews", "toggle_devtools", "webview_position", "webview_size"},
     {"create_webview", "create_webview_window", "set_webview_position", "set_webview_size",
      "set_webview_zoom", "set_webview_background_color"}},
    {"window",
     {"activity_name", "available_monitors", "current_monitor", "cursor_position",
      "get_all_windows", "hide", "inner_position", "inner_size", "toggle_maximize",
      "is_always_on_top", "is_closable", "is_decorated", "is_enabled", "is_focused",
      "is_fullscreen", "is_maximizable", "is_maximized", "is_minimizable", "is_minimized",
      "is_resizable", "is_visible", "monitor_from_point", "outer_position", "outer_size",
      "primary_monitor", "scale_factor", "scene_identifier", "set_focus", "set_max_size",
      "set_min_size", "set_position", "set_resizable", "set_size", "show", "start_dragging",
      "start_resize_dragging", "theme", "title", "unminimize"},
     // The level is the native float's alone; the rest would change what the bar is.
     {"set_always_on_top", "set_always_on_bottom", "set_decorations", "set_shadow", "set_title",
      "set_fullscreen", "maximize", "unmaximize", "close", "destroy", "create"}},
};

// The grant set's own scope first (web addresses, also with a named browser), then the
// opener's default scope (no named application).
constexpr std::array<UrlScopeEntry, 6> kUrlScope{{
    {"https://*", true},
    {"http://*", true},
    {"mailto:*", false},
    {"tel:*", false},
    {"http://*", false},
    {"https://*", false},
}};
// clang-format on

std::string operation_name(std::string_view service, std::string_view operation) {
  // Produces names such as "window|hide".
  std::string name(service);
  name += '|';
  name += operation;
  return name;
}

// Granted is a subset of known; a name in known but not in granted is refused rather than unknown.
struct Catalogue {
  std::set<std::string, std::less<>> granted;
  std::set<std::string, std::less<>> known;
};

const Catalogue& catalogue() {
  // Built on the first call only; the language runs this initialiser once even with concurrent
  // callers.
  static const Catalogue built = [] {
    Catalogue c;
    for (const auto& service : kTable) {
      for (auto op : service.granted) {
        c.granted.insert(operation_name(service.service, op));
        c.known.insert(operation_name(service.service, op));
      }
      // An operation listed both as granted and as refused still counts as granted.
      for (auto op : service.refused) c.known.insert(operation_name(service.service, op));
    }
    return c;
  }();
  return built;
}

// "*" matches any run of characters, everything else itself.
bool glob_match(std::string_view pattern, std::string_view text) {
  // star is the pattern position of the last "*" seen, mark the text position up to which that
  // star currently reaches.
  size_t p = 0, t = 0, star = std::string_view::npos, mark = 0;
  while (t < text.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      mark = t;
    } else if (p < pattern.size() && pattern[p] == text[t]) {
      ++p;
      ++t;
    } else if (star != std::string_view::npos) {
      // On a mismatch after a star, the star swallows one more character and the pattern resumes
      // after it: "a*c" against "abbc" swallows both b's.
      p = star + 1;
      t = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

// A letter first, then letters, digits, "+", "-" or ".".
bool is_scheme_char(char c, bool first) {
  const bool alpha = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  if (first) return alpha;
  return alpha || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

// The address with its scheme lower-cased, or none when it is not a well-formed absolute URL.
std::optional<std::string> normalised_url(std::string_view url) {
  // An empty address or one longer than 32 KiB is refused before any further scan.
  if (url.empty() || url.size() > 32 * 1024) return std::nullopt;
  // Any space, control byte or DEL rejects the address; bytes from 0x80 up are left to the UTF-8
  // check.
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return std::nullopt;
  if (!is_valid_utf8(url)) return std::nullopt;
  const size_t colon = url.find(':');
  // A leading colon means an empty scheme, which is refused.
  if (colon == std::string_view::npos || colon == 0) return std::nullopt;
  for (size_t i = 0; i < colon; ++i)
    if (!is_scheme_char(url[i], i == 0)) return std::nullopt;
  std::string scheme = ascii_lower(url.substr(0, colon));
  std::string_view rest = url.substr(colon + 1);
  if (rest.empty()) return std::nullopt;
  if (scheme == "http" || scheme == "https") {
    // Web addresses need "//" and a host: the authority is cut at the first "/", "?" or "#", any
    // part up to the last "@" is dropped, and a bare port such as "//:80" fails.
    if (!rest.starts_with("//")) return std::nullopt;
    std::string_view authority = rest.substr(2);
    authority = authority.substr(0, authority.find_first_of("/?#"));
    if (const size_t at = authority.rfind('@'); at != std::string_view::npos)
      authority = authority.substr(at + 1);
    if (authority.empty() || authority.front() == ':') return std::nullopt;
  }
  return scheme + ":" + std::string(rest);
}

}  // namespace

std::span<const ServiceOperations> capability_table() { return kTable; }

std::span<const UrlScopeEntry> opener_url_scope() { return kUrlScope; }

bool url_in_opener_scope(std::string_view url, std::optional<std::string_view> app) {
  auto normal = normalised_url(url);
  if (!normal) return false;
  const bool named = app.has_value();
  // With a named application only entries allowing one count, so "mailto:x" passes without an
  // application and fails with one.
  return std::ranges::any_of(kUrlScope, [&](const UrlScopeEntry& entry) {
    return (!named || entry.with_application) && glob_match(entry.pattern, *normal);
  });
}

bool GrantSet::allows(std::string_view operation, std::string_view window_label,
                      std::string_view origin) const {
  // Any other window or origin is refused outright, even for a granted operation.
  if (window_label != kGrantedWindow || origin != kGrantedOrigin) return false;
  return catalogue().granted.contains(operation);
}

// True for granted and refused operations alike.
bool GrantSet::knows(std::string_view operation) const { return catalogue().known.contains(operation); }

// Counts distinct names, so a name repeated in the table counts once.
size_t GrantSet::granted_count() const { return catalogue().granted.size(); }

}  // namespace vantu
