#include "shell/webview.hpp"

#include <cstdlib>
#include <memory>
#include <optional>

#include "assets/asset_table.hpp"
#include "shell/bridge_trace.hpp"
#include "shell/downloads.hpp"
#include "shell/engine_environment.hpp"
#include "shell/main_thread.hpp"
#include "shell/page_notifications.hpp"
#include "shell/startup_trace.hpp"
#include "util/log.hpp"

namespace vantu {
namespace {

constexpr const char* kScheme = "vantu";
constexpr const char* kBridgeWorld = "vantu-bridge";
constexpr const char* kBridgeHandler = "vantu";

// Serves the embedded page. Only vantu://localhost exists; every path resolves inside the
// embedded table, never on disk.
void serve_asset(WebKitURISchemeRequest* request, gpointer) {
  const char* uri = webkit_uri_scheme_request_get_uri(request);
  const std::string prefix = std::string(kPageOrigin) + "/";
  if (uri == nullptr || (std::string(uri) != kPageOrigin && !std::string(uri).starts_with(prefix))) {
    GErrorPtr error(g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "unknown host"));
    webkit_uri_scheme_request_finish_error(request, error.get());
    return;
  }
  const char* path = webkit_uri_scheme_request_get_path(request);
  if (path == nullptr || std::string_view(path) == "/") startup_mark("page-requested");
  auto asset = assets::fetch_asset(path ? path : "/");
  if (!asset) {
    GErrorPtr error(g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "asset table damaged"));
    webkit_uri_scheme_request_finish_error(request, error.get());
    return;
  }
  const auto size = static_cast<gint64>(asset->bytes.size());
  auto* owned = new std::string(std::move(asset->bytes));
  GBytesPtr bytes(g_bytes_new_with_free_func(owned->data(), owned->size(),
                                             [](gpointer p) { delete static_cast<std::string*>(p); },
                                             owned));
  GObjectPtr<GInputStream> stream(g_memory_input_stream_new_from_bytes(bytes.get()));
  GObjectPtr<WebKitURISchemeResponse> response(webkit_uri_scheme_response_new(stream.get(), size));
  webkit_uri_scheme_response_set_content_type(response.get(), asset->mime_type.c_str());
  webkit_uri_scheme_response_set_status(response.get(), 200, nullptr);
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  // These headers replace the response's own, so the type goes in here too.
  soup_message_headers_append(headers, "Content-Type", asset->mime_type.c_str());
  soup_message_headers_append(headers, "Cache-Control", "no-cache");
  soup_message_headers_append(headers, "X-Content-Type-Options", "nosniff");
  webkit_uri_scheme_response_set_http_headers(response.get(), headers);  // takes ownership
  webkit_uri_scheme_request_finish_with_response(request, response.get());
  // When each file of the page went out, for the start-up trace.
  if (startup_trace_on()) startup_mark(std::string("served:") + (path ? path : "/"));
}

bool is_page_uri(const char* uri) {
  if (uri == nullptr) return false;
  // Asked on every bridge call: compared in place, nothing allocated.
  const std::string_view s(uri), origin(kPageOrigin);
  return s.starts_with(origin) && (s.size() == origin.size() || s[origin.size()] == '/');
}

bool is_external_link(const std::string& uri) {
  return uri.starts_with("http://") || uri.starts_with("https://") || uri.starts_with("mailto:") ||
         uri.starts_with("tel:");
}

bool is_inline_content(const char* uri) {
  if (uri == nullptr) return false;
  const std::string s(uri);
  return s.starts_with("about:") || s.starts_with("data:") || s.starts_with("blob:");
}

// The main frame never leaves the page: anything else it starts to load is replaced by the page.
void keep_main_frame_on_page(WebKitWebView* view, WebKitLoadEvent event, gpointer) {
  if (event != WEBKIT_LOAD_STARTED && event != WEBKIT_LOAD_COMMITTED) return;
  const char* uri = webkit_web_view_get_uri(view);
  if (uri == nullptr || is_page_uri(uri)) return;
  webkit_web_view_stop_loading(view);
  webkit_web_view_load_uri(view, kPageUrl);
}

struct PolicyData {
  std::function<void(const std::string&)> open_external;
};

// The page never leaves vantu://: web links go to the URL opener, everything else is dropped.
gboolean decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                       gpointer data) {
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
  auto* action_decision = WEBKIT_NAVIGATION_POLICY_DECISION(decision);
  WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(action_decision);
  WebKitURIRequest* request = webkit_navigation_action_get_request(action);
  const char* uri = webkit_uri_request_get_uri(request);
  // The page itself, and inline content in its frames (about:blank, blob: and data: previews
  // of the tools). A main frame that wanders onto inline content is brought back on load.
  if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && (is_page_uri(uri) || is_inline_content(uri))) {
    webkit_policy_decision_use(decision);
    return TRUE;
  }
  webkit_policy_decision_ignore(decision);
  auto* policy = static_cast<PolicyData*>(data);
  if (uri && is_external_link(uri) && policy->open_external) {
    // Only a link the user activated leaves the page.
    if (webkit_navigation_action_is_user_gesture(action)) policy->open_external(uri);
  }
  return TRUE;
}

struct BridgeData {
  ShellWindow* window;
  WebKitWebView* view;
  BridgeServices services;
};

struct CallTrace {
  std::string command;
  int64_t arrived = 0, answered = 0;
};

gboolean on_bridge_message(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply,
                           gpointer data) {
  auto* bridge = static_cast<BridgeData*>(data);
  const int64_t arrived = bridge_trace_on() ? bridge_trace_now() : 0;
  GCharPtr text(jsc_value_is_string(value) ? jsc_value_to_string(value) : nullptr);
  std::optional<CallTrace> trace;
  if (arrived != 0) trace.emplace(CallTrace{std::string(traced_command(text ? text.get() : "")), arrived});
  GObjectPtr<JSCContext> js_context = ref_object(jsc_value_get_context(value));
  auto* reply_ref = webkit_script_message_reply_ref(reply);
  // The answer may come from a worker thread; it is delivered on the main thread.
  Responder answer([reply_ref, js = js_context.release(), trace = std::move(trace)](CommandResult result) mutable {
    std::string envelope = reply_envelope(result);
    if (trace) trace->answered = bridge_trace_now();
    post_to_main([reply_ref, js, envelope = std::move(envelope), trace = std::move(trace)] {
      JSCValue* reply_text = jsc_value_new_string(js, envelope.c_str());
      webkit_script_message_reply_return_value(reply_ref, reply_text);
      g_object_unref(reply_text);
      webkit_script_message_reply_unref(reply_ref);
      g_object_unref(js);
      if (trace) bridge_trace_line(trace->command, trace->arrived, trace->answered, bridge_trace_now());
    });
  });

  // The handler lives in the isolated world of the top frame; the view must still show the page.
  if (!is_page_uri(webkit_web_view_get_uri(bridge->view))) {
    answer.respond(std::unexpected(std::string("bridge refused: the page is not vantu://localhost")));
    return TRUE;
  }
  if (!text) {
    answer.respond(std::unexpected(std::string("invalid bridge message")));
    return TRUE;
  }
  dispatch_bridge_message(text.get(), *bridge->window, kPageOrigin, bridge->services, std::move(answer));
  return TRUE;
}

}  // namespace

std::string bridge_world_script() {
  // Runs in the isolated world of the top frame only, for vantu://localhost pages only; sub-frames
  // have no path to the handler.
  return R"JS((() => {
  if (window.top !== window || location.protocol !== "vantu:" || location.host !== "localhost") return;
  const handler = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.vantu;
  if (!handler) return;
  const root = document.documentElement;
  root.setAttribute("data-vantu-shell", "1");
  // Calls and replies travel as DOM events on this document: only scripts of this document can
  // dispatch them, and the listeners run at once (no extra task per hop).
  // The page writes the id first ('{"id":12,"cmd":...'): it is read without parsing the whole
  // call, whose arguments may be large. Anything else is parsed.
  const callId = (text) => {
    const end = text.startsWith('{"id":') ? text.indexOf(",", 6) : -1;
    const quick = end > 6 ? Number(text.slice(6, end)) : NaN;
    if (Number.isSafeInteger(quick)) return quick;
    try {
      const id = JSON.parse(text).id;
      return typeof id === "number" ? id : undefined;
    } catch (error) {
      return undefined;
    }
  };
  const answer = (id, envelope) =>
    root.dispatchEvent(new CustomEvent("vantu-reply", { detail: '{"id":' + id + ',"envelope":' + envelope + "}" }));
  root.addEventListener("vantu-call", (event) => {
    const text = event.detail;
    if (typeof text !== "string") return;
    const id = callId(text);
    if (id === undefined) return;
    handler.postMessage(text).then(
      (envelope) => answer(id, envelope),
      (error) => answer(id, JSON.stringify({ ok: false, error: String(error) })));
  });
})();)JS";
}

std::filesystem::path default_web_data_dir(const std::string& bundle_identifier) {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::filesystem::path(xdg) / bundle_identifier / "webview";
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home ? home : "/tmp") / ".local/share" / bundle_identifier / "webview";
}

std::filesystem::path default_web_cache_dir(const std::string& bundle_identifier) {
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg)
    return std::filesystem::path(xdg) / bundle_identifier / "webview";
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home ? home : "/tmp") / ".cache" / bundle_identifier / "webview";
}

PageHost::PageHost(WebViewOptions options) : options_(std::move(options)) {
  GObjectPtr<WebKitWebsiteDataManager> data(webkit_website_data_manager_new(
      "base-data-directory", options_.data_dir.c_str(), "base-cache-directory",
      options_.cache_dir.c_str(), nullptr));
  context_.reset(webkit_web_context_new_with_website_data_manager(data.get()));
  // One page from memory that never navigates: no page cache and no memory cache of resources,
  // which the web process would otherwise keep for pages it will never show.
  webkit_web_context_set_cache_model(context_.get(), WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
  webkit_web_context_register_uri_scheme(context_.get(), kScheme, serve_asset, nullptr, nullptr);
  // The page's own scheme counts as secure (Web Crypto, clipboard) but is not "local".
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context_.get());
  webkit_security_manager_register_uri_scheme_as_secure(security, kScheme);
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, kScheme);
  // The page may show notifications without asking; no page from elsewhere may.
  grant_notifications(context_.get(), kPageOrigin);
  handle_page_downloads(context_.get(),
                        options_.download_folder ? options_.download_folder : user_download_folder);
}

PageHost::~PageHost() = default;

WebKitWebView* PageHost::create_view() {
  GObjectPtr<WebKitUserContentManager> content(webkit_user_content_manager_new());
  const char* allow[] = {"vantu://localhost/*", nullptr};
  GObjectPtr<WebKitUserScript> script(nullptr);
  WebKitUserScript* raw = webkit_user_script_new_for_world(
      bridge_world_script().c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
      WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, kBridgeWorld, allow, nullptr);
  webkit_user_content_manager_add_script(content.get(), raw);
  webkit_user_script_unref(raw);
  // Registered with the view, so that it exists however early the page is loaded; the bridge's
  // services are connected by attach_bridge.
  webkit_user_content_manager_register_script_message_handler_with_reply(content.get(), kBridgeHandler,
                                                                         kBridgeWorld);
  trace_page_startup(content.get(), kBridgeWorld);
  for (const std::string& source : options_.page_world_scripts) {
    WebKitUserScript* page_script = webkit_user_script_new(
        source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
        WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allow, nullptr);
    webkit_user_content_manager_add_script(content.get(), page_script);
    webkit_user_script_unref(page_script);
  }

  WebKitSettings* settings = webkit_settings_new();
  webkit_settings_set_javascript_can_access_clipboard(settings, TRUE);
  webkit_settings_set_enable_developer_extras(settings, options_.developer_extras);
  webkit_settings_set_enable_write_console_messages_to_stdout(settings, options_.console_to_stdout);
  webkit_settings_set_enable_back_forward_navigation_gestures(settings, FALSE);
  webkit_settings_set_enable_smooth_scrolling(settings, TRUE);
  webkit_settings_set_hardware_acceleration_policy(settings, kHardwareAccelerationPolicy);

  auto* view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context_.get(),
                                            "user-content-manager", content.get(), "settings",
                                            settings, nullptr));
  g_object_unref(settings);
  const GdkRGBA clear{0, 0, 0, 0};
  webkit_web_view_set_background_color(view, &clear);

  g_signal_connect(view, "load-changed", G_CALLBACK(keep_main_frame_on_page), nullptr);
  auto* policy = new PolicyData{options_.open_external};
  g_signal_connect_data(view, "decide-policy", G_CALLBACK(decide_policy), policy,
                        [](gpointer p, GClosure*) { delete static_cast<PolicyData*>(p); },
                        GConnectFlags{});
  return view;
}

void PageHost::attach_bridge(WebKitWebView* view, ShellWindow& window, BridgeServices services) {
  WebKitUserContentManager* content = webkit_web_view_get_user_content_manager(view);
  auto* data = new BridgeData{&window, view, services};
  const std::string signal = std::string("script-message-with-reply-received::") + kBridgeHandler;
  g_signal_connect_data(content, signal.c_str(), G_CALLBACK(on_bridge_message), data,
                        [](gpointer p, GClosure*) { delete static_cast<BridgeData*>(p); },
                        GConnectFlags{});
}

void PageHost::load(WebKitWebView* view) {
  startup_mark("load-requested");
  webkit_web_view_load_uri(view, options_.start_url.c_str());
}

}  // namespace vantu
