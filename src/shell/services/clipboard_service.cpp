/*
 * Serves plain text on GTK's CLIPBOARD selection of the default display. A read is asynchronous:
 * the reply waits on the heap until GTK calls back from the main loop, while a write sets the text
 * at once and offers it to a clipboard manager. The service registers read_text with a responder
 * that answers later and write_text as a synchronous call.
 */
#include "shell/services/clipboard_service.hpp"

#include <gtk/gtk.h>

#include "shell/services/service_args.hpp"
#include "util/try.hpp"

namespace vantu::services {
namespace {

constexpr const char* kNoText = "the clipboard holds no text";

class GtkTextClipboard final : public ClipboardBackend {
 public:
  void read_text(TextReply reply) override {
    ::GtkClipboard* clipboard = get();
    if (!clipboard) {
      reply(std::unexpected(std::string("no display for the clipboard")));
      return;
    }
    // Asynchronous: the loop keeps running, so a selection this process owns is still served.
    auto* pending = new TextReply(std::move(reply));
    gtk_clipboard_request_text(
        clipboard,
        [](::GtkClipboard*, const gchar* text, gpointer data) {
          // Ownership comes back here, so the reply is freed right after it is called, once per
          // request.
          std::unique_ptr<TextReply> reply(static_cast<TextReply*>(data));
          // GTK passes null when the clipboard holds nothing it can turn into text.
          if (text == nullptr) (*reply)(std::unexpected(std::string(kNoText)));
          else (*reply)(std::string(text));
        },
        pending);
  }

  Status write_text(const std::string& text) override {
    ::GtkClipboard* clipboard = get();
    if (!clipboard) return std::unexpected(std::string("no display for the clipboard"));
    gtk_clipboard_set_text(clipboard, text.data(), static_cast<gint>(text.size()));
    // Hand the text to a clipboard manager, if one runs, so it outlives this process.
    gtk_clipboard_set_can_store(clipboard, nullptr, 0);
    return {};
  }

 private:
  static ::GtkClipboard* get() {
    GdkDisplay* display = gdk_display_get_default();
    // None when no display is open; each caller turns that into an error.
    return display ? gtk_clipboard_get_for_display(display, GDK_SELECTION_CLIPBOARD) : nullptr;
  }
};

}  // namespace

std::shared_ptr<ClipboardBackend> make_gtk_clipboard() { return std::make_shared<GtkTextClipboard>(); }

void register_clipboard_service(BuiltinRegistry& registry, std::shared_ptr<ClipboardBackend> clipboard) {
  registry.add("clipboard|read_text", [clipboard](BuiltinCall, Responder responder) {
    // The responder moves into the reply, so the page's call is answered only when the text
    // arrives.
    clipboard->read_text([responder = std::move(responder)](auto text) mutable {
      if (!text) responder.respond(std::unexpected(text.error()));
      else responder.respond(Json(std::move(*text)));
    });
  });
  add_sync(registry, "clipboard|write_text", [clipboard](const Args& args, BuiltinCall&) -> CommandResult {
    VANTU_TRY(std::string text, args.string("text"));
    return done(clipboard->write_text(text));
  });
}

}  // namespace vantu::services
