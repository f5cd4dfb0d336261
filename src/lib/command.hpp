#pragma once
// What every command is: a name, a JSON object of camelCase arguments, and exactly one answer,
// a JSON value or one error text.
#include <nlohmann/json.hpp>

#include <expected>
#include <functional>
#include <string>

namespace vantu {

// Member order matters in answers (records keep their field order), so answers are ordered.
using Json = nlohmann::ordered_json;

using CommandResult = std::expected<Json, std::string>;

// Answers one invocation exactly once; later calls are ignored. Dropped unanswered, it answers
// with an internal error so that the page's call never hangs.
class Responder {
 public:
  using Sink = std::move_only_function<void(CommandResult)>;

  Responder() = default;
  explicit Responder(Sink sink) : sink_(std::move(sink)) {}
  Responder(Responder&&) noexcept = default;
  Responder& operator=(Responder&& other) noexcept {
    if (this != &other) {
      drop();
      sink_ = std::move(other.sink_);
    }
    return *this;
  }
  Responder(const Responder&) = delete;
  Responder& operator=(const Responder&) = delete;
  ~Responder() { drop(); }

  void respond(CommandResult result) {
    if (!sink_) return;
    auto sink = std::move(sink_);
    sink_ = nullptr;
    sink(std::move(result));
  }

 private:
  void drop() {
    if (sink_) respond(std::unexpected(std::string("command ended without an answer")));
  }
  Sink sink_;
};

struct Invocation {
  std::string name;
  Json args;  // an object; a command without arguments receives {}
  Responder responder;
};

}  // namespace vantu
