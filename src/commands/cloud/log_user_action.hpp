#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "cloud/record.hpp"
#include "lib/args.hpp"
#include "lib/context.hpp"

namespace vantu {

// One entry of the user's action log: "target" is null and "metadata" an empty object when
// the page gives none.
struct LogUserActionRequest {
  std::string uid;
  std::string action;
  std::optional<std::string> target;
  Json metadata = Json::object();

  static constexpr std::string_view record_name = "LogUserActionRequest";
  static constexpr auto fields() {
    using namespace record;
    using P = LogUserActionRequest;
    return std::tuple{required("uid", &P::uid), required("action", &P::action),
                      optional("target", &P::target), required("metadata", &P::metadata)};
  }
};

struct LogUserActionResult {
  bool ok = false;

  static constexpr std::string_view record_name = "LogUserActionResult";
  static constexpr auto fields() {
    using namespace record;
    return std::tuple{required("ok", &LogUserActionResult::ok)};
  }
};

CommandResult log_user_action(const Args& args, CommandContext& ctx);

}  // namespace vantu
