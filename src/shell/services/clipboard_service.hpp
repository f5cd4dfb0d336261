#pragma once
// The built-in clipboard service: plain text only.
#include <expected>
#include <functional>
#include <memory>
#include <string>

#include "shell/builtins.hpp"

namespace vantu::services {

using TextReply = std::move_only_function<void(std::expected<std::string, std::string>)>;

// The system clipboard. Main thread; a read answers later, from the main loop, so that a
// selection owned by this very process is still served while it waits.
class ClipboardBackend {
 public:
  virtual ~ClipboardBackend() = default;
  virtual void read_text(TextReply reply) = 0;
  virtual Status write_text(const std::string& text) = 0;
};

// GTK's CLIPBOARD selection of the default display.
std::shared_ptr<ClipboardBackend> make_gtk_clipboard();

void register_clipboard_service(BuiltinRegistry& registry, std::shared_ptr<ClipboardBackend> clipboard);

}  // namespace vantu::services
