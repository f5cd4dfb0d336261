#pragma once
// The web view that hosts the page: its web context (persistent website data, the vantu://
// scheme), the command bridge, and the rule that it never leaves vantu://.
#include <webkit2/webkit2.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "shell/bridge_dispatch.hpp"
#include "shell/gobject_ptr.hpp"

namespace vantu {

inline constexpr const char* kPageOrigin = "vantu://localhost";
inline constexpr const char* kPageUrl = "vantu://localhost/";

struct WebViewOptions {
  std::filesystem::path data_dir;   // localStorage and friends, kept across restarts
  std::filesystem::path cache_dir;
  std::string start_url = kPageUrl;
  bool developer_extras = false;
  bool console_to_stdout = false;
  // Extra scripts for the page's own world (top frame, document start).
  std::vector<std::string> page_world_scripts;
  // Receives web links the page may not navigate to (opened outside, by the URL opener).
  std::function<void(const std::string& url)> open_external;
  // Where the page's own downloads are saved; none means the user's download folder.
  std::function<std::filesystem::path()> download_folder;
};

class PageHost {
 public:
  explicit PageHost(WebViewOptions options);
  ~PageHost();
  PageHost(const PageHost&) = delete;
  PageHost& operator=(const PageHost&) = delete;

  // A new web view of this host; owned by the window it is put into (floating reference).
  WebKitWebView* create_view();

  // Routes bridge messages of `view` (whose window is `window`) through `services`.
  void attach_bridge(WebKitWebView* view, ShellWindow& window, BridgeServices services);

  // Loads the start page.
  void load(WebKitWebView* view);

  WebKitWebContext* context() const { return context_.get(); }

 private:
  WebViewOptions options_;
  GObjectPtr<WebKitWebContext> context_;
};

// The bridge script that runs in the isolated world of the top frame.
std::string bridge_world_script();

// The folders for the page's persistent data.
std::filesystem::path default_web_data_dir(const std::string& bundle_identifier);
std::filesystem::path default_web_cache_dir(const std::string& bundle_identifier);

}  // namespace vantu
