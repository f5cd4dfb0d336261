// The baseline: the least a GTK + WebKitGTK program does to show a page from a custom scheme,
// with the bar's engine settings (its drawing policy and environment switches).
// Prints "painted <ms since start>" when the blank page has loaded and the window is shown, and
// the start-up steps the bar's trace has too ("[startup] <step> <microseconds since the epoch>").
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <chrono>
#include <cstdio>

#include "shell/engine_environment.hpp"

static const auto kStart = std::chrono::steady_clock::now();

static void mark(const char* step) {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  std::printf("[startup] %s %lld\n", step,
              static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(now).count()));
}

static void serve(WebKitURISchemeRequest* request, gpointer) {
  mark("page-requested");
  static const char kPage[] = "<!doctype html><html><body style=\"background:transparent\"></body></html>";
  GInputStream* stream = g_memory_input_stream_new_from_data(kPage, sizeof kPage - 1, nullptr);
  webkit_uri_scheme_request_finish(request, stream, sizeof kPage - 1, "text/html");
  g_object_unref(stream);
}

static void on_load(WebKitWebView*, WebKitLoadEvent event, gpointer window) {
  if (event != WEBKIT_LOAD_FINISHED) return;
  gtk_widget_show_all(GTK_WIDGET(window));
  const auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kStart).count();
  std::printf("painted %.1f\n", ms);
  std::fflush(stdout);
}

int main(int argc, char** argv) {
  mark("main");
  vantu::set_engine_environment();
  gtk_init(&argc, &argv);
  mark("gtk-init");
  WebKitWebContext* context = webkit_web_context_new();
  webkit_web_context_register_uri_scheme(context, "blank", serve, nullptr, nullptr);
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(window), 466, 76);
  gtk_window_set_decorated(GTK_WINDOW(window), FALSE);
  GtkWidget* view = webkit_web_view_new_with_context(context);
  webkit_settings_set_hardware_acceleration_policy(webkit_web_view_get_settings(WEBKIT_WEB_VIEW(view)),
                                                   vantu::kHardwareAccelerationPolicy);
  gtk_container_add(GTK_CONTAINER(window), view);
  g_signal_connect(view, "load-changed", G_CALLBACK(on_load), window);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  mark("load-requested");
  webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), "blank://localhost/");
  gtk_main();
}
