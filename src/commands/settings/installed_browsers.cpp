/*
 * Reports which browsers of a fixed four-row table are installed by looking for one of each row's
 * Linux desktop entry files under a list of application folders. default_browser_roots builds the
 * standard folders and adds the user's own folder when HOME is set, nonempty and valid UTF-8.
 * installed_entry walks the roots in the outer loop and the entry names in the inner one, so a
 * match in an earlier root wins. find_browser_entry and installed_browsers both go through
 * installed_entry. The command uses the context's roots when it carries them, else the defaults.
 */
#include "commands/settings/installed_browsers.hpp"

#include <array>
#include <cstdlib>
#include <initializer_list>
#include <string_view>
#include <system_error>

#include "util/text.hpp"

namespace fs = std::filesystem;

namespace vantu {
namespace {

struct BrowserRow {
  std::string_view id, label, app;
  // Linux keeps an installed application as a desktop entry under one of these names.
  std::initializer_list<std::string_view> desktop_entries;
};

// Safari has no desktop entries, so installed_entry never finds it: it is never listed, and a
// lookup of "Safari" answers NotInstalled.
const std::array<BrowserRow, 4> kBrowsers{{
    {"safari", "Safari", "Safari", {}},
    {"chrome", "Chrome", "Google Chrome",
     {"google-chrome.desktop", "com.google.Chrome.desktop"}},
    {"firefox", "Firefox", "Firefox",
     {"firefox.desktop", "firefox-esr.desktop", "org.mozilla.firefox.desktop"}},
    {"edge", "Edge", "Microsoft Edge",
     {"microsoft-edge.desktop", "com.microsoft.Edge.desktop"}},
}};

bool is_file(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);  // follows symbolic links; any error counts as no
}

}  // namespace

std::vector<fs::path> default_browser_roots() {
  std::vector<fs::path> roots{"/usr/share/applications", "/usr/local/share/applications",
                              "/var/lib/flatpak/exports/share/applications",
                              "/var/lib/snapd/desktop/applications"};
  // An empty HOME would turn the user folder into a relative path resolved against the current
  // directory, so it is skipped and every root stays absolute.
  if (const char* home = std::getenv("HOME"); home && *home && is_valid_utf8(home))
    roots.push_back(fs::path(home) / ".local/share/applications");
  return roots;
}

namespace {

// The first application entry of the browser found under the roots, in order.
std::optional<fs::path> installed_entry(const BrowserRow& browser, const std::vector<fs::path>& roots) {
  for (const auto& root : roots)
    for (auto entry : browser.desktop_entries)
      if (is_file(root / entry)) return root / entry;
  return std::nullopt;
}

}  // namespace

BrowserEntry find_browser_entry(std::string_view app, const std::vector<fs::path>& roots) {
  for (const auto& browser : kBrowsers) {
    if (browser.app != app) continue;
    auto entry = installed_entry(browser, roots);
    if (!entry) return {BrowserLookup::NotInstalled, {}};
    return {BrowserLookup::Found, *entry};
  }
  // A name that matches no row keeps the defaults: Unknown, with an empty path.
  return {};
}

Json installed_browsers(const std::vector<fs::path>& roots) {
  Json rows = Json::array();
  for (const auto& browser : kBrowsers) {
    if (!installed_entry(browser, roots)) continue;
    Json row = Json::object();
    row["id"] = browser.id;
    row["label"] = browser.label;
    row["app"] = browser.app;
    rows.push_back(std::move(row));
  }
  return rows;
}

CommandResult list_installed_browsers(const Args&, CommandContext& ctx) {
  return installed_browsers(ctx.browser_roots ? *ctx.browser_roots : default_browser_roots());
}

}  // namespace vantu
