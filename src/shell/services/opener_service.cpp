/*
 * Opens addresses for the page. open_url first checks the address, and the browser name if one is
 * given, against the opener scope. It then hands the address either to the launcher's default
 * handler or to a browser found in the installed-browser table, which is started through its own
 * application entry. GioLauncher runs both kinds of launch on a GIO launch context, taken from the
 * default GDK display when there is one. register_opener_service connects this to the
 * "opener|open_url" call, reading "url" and an optional "with" and using the call context's
 * browser roots when it has them.
 */
#include "shell/services/opener_service.hpp"

#include <gio/gdesktopappinfo.h>
#include <gtk/gtk.h>

#include <fmt/format.h>

#include "commands/settings/installed_browsers.hpp"
#include "config/capabilities.hpp"
#include "shell/engine_environment.hpp"
#include "shell/gobject_ptr.hpp"
#include "shell/services/service_args.hpp"
#include "util/try.hpp"

namespace vantu::services {
namespace {

GObjectPtr<GAppLaunchContext> launch_context() {
  GdkDisplay* display = gdk_display_get_default();
  // Without a default display a plain GIO context is used, so launching still works when no GDK
  // display is open.
  GObjectPtr<GAppLaunchContext> context(
      display ? G_APP_LAUNCH_CONTEXT(gdk_display_get_app_launch_context(display)) : g_app_launch_context_new());
  // Done once here, so both launch paths below start their programs from the same kind of context.
  keep_engine_environment_to_ourselves(context.get());
  return context;
}

class GioLauncher final : public UrlLauncher {
 public:
  Status open_default(const std::string& url) override {
    auto context = launch_context();
    GError* raw = nullptr;
    // GIO may fail without filling raw, so the message falls back to "unknown error" when the
    // error stays null.
    if (!g_app_info_launch_default_for_uri(url.c_str(), context.get(), &raw)) {
      GErrorPtr error(raw);
      return std::unexpected(fmt::format("no program opened the address: {}", error ? error->message : "unknown error"));
    }
    return {};
  }

  Status open_with(const std::filesystem::path& desktop_entry, const std::string& url) override {
    GObjectPtr<GDesktopAppInfo> info(g_desktop_app_info_new_from_filename(desktop_entry.c_str()));
    // A null info means the entry file could not be read; this is reported before any launch
    // context is made.
    if (!info) return std::unexpected(fmt::format("unreadable application entry {}", desktop_entry.string()));
    auto context = launch_context();
    // A one-element list built on the stack around url's own buffer, which stays valid for the
    // whole launch call.
    GList uris{const_cast<char*>(url.c_str()), nullptr, nullptr};
    GError* raw = nullptr;
    if (!g_app_info_launch_uris(G_APP_INFO(info.get()), &uris, context.get(), &raw)) {
      GErrorPtr error(raw);
      return std::unexpected(fmt::format("the browser did not start: {}", error ? error->message : "unknown error"));
    }
    return {};
  }
};

// Addresses can be long; an error quotes only their start.
std::string shortened(const std::string& url) {
  // Example: a 300-character address is quoted as its first 120 characters plus an ellipsis, while
  // one of 120 or fewer is quoted whole.
  constexpr size_t kShown = 120;
  return url.size() <= kShown ? url : url.substr(0, kShown) + "…";
}

}  // namespace

std::shared_ptr<UrlLauncher> make_gio_launcher() { return std::make_shared<GioLauncher>(); }

Status open_url(UrlLauncher& launcher, const std::string& url, const std::optional<std::string>& app,
                const std::vector<std::filesystem::path>& browser_roots) {
  // The scope check also receives the browser name, so the same url can be refused for one browser
  // and allowed for the default handler. The error names the browser only when one was asked for.
  if (!url_in_opener_scope(url, app ? std::optional<std::string_view>(*app) : std::nullopt))
    return std::unexpected(fmt::format("Not allowed to open url {}{}", shortened(url),
                                       app ? " with " + *app : std::string()));
  if (!app) return launcher.open_default(url);
  // Only the browsers of the table, and only through their own application entries.
  BrowserEntry browser = find_browser_entry(*app, browser_roots);
  // A name missing from the table is refused like a scope failure, and a known but absent browser
  // gets its own message. Only Found reaches the launcher.
  switch (browser.lookup) {
    case BrowserLookup::Unknown: return std::unexpected(fmt::format("Not allowed to open url with {}", *app));
    case BrowserLookup::NotInstalled: return std::unexpected(fmt::format("{} is not installed", *app));
    case BrowserLookup::Found: break;
  }
  return launcher.open_with(browser.desktop_entry, url);
}

void register_opener_service(BuiltinRegistry& registry, std::shared_ptr<UrlLauncher> launcher) {
  add_sync(registry, "opener|open_url", [launcher](const Args& args, BuiltinCall& call) -> CommandResult {
    VANTU_TRY(std::string url, args.string("url"));
    VANTU_TRY(auto app, args.option_string("with"));
    // Browser roots set on the call context take precedence; otherwise the default roots are used.
    const auto roots = call.ctx.browser_roots ? *call.ctx.browser_roots : default_browser_roots();
    return done(open_url(*launcher, url, app, roots));
  });
}

}  // namespace vantu::services
