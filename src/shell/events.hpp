#pragma once
// Application events to the page.
#include <string>
#include <string_view>

#include "lib/command.hpp"
#include "shell/window.hpp"

namespace vantu {

class EventSink {
 public:
  virtual ~EventSink() = default;
  // Delivers the event to every web view; any thread.
  virtual Status emit(std::string_view name, const Json& payload) = 0;
};

// Names are letters, digits and "-", "/", ":", "_".
bool is_valid_event_name(std::string_view name);

// emit_event_to_all: checks the name, then delivers.
Status emit_event_to_all(EventSink& sink, std::string_view name, const Json& payload);

// The page-world script that raises one native event on `window`.
std::string event_dispatch_script(std::string_view name, const Json& payload);

// Compact JSON that survives invalid UTF-8 in strings (replaced, never thrown).
std::string dump_json(const Json& value);

// The real sink: evaluates the dispatch script in each window's web view on the main thread.
class WebViewEventSink final : public EventSink {
 public:
  explicit WebViewEventSink(WindowHost& windows) : windows_(windows) {}
  Status emit(std::string_view name, const Json& payload) override;

 private:
  WindowHost& windows_;
};

}  // namespace vantu
