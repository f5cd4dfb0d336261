#pragma once
// The recognition service's reply, read strictly: a member given twice makes it unreadable.
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "cloud/record.hpp"

namespace vantu {

struct AsrErrorBody {
  std::optional<std::string> code;
  std::optional<std::string> message;

  static constexpr std::string_view record_name = "AsrErrorBody";
  static constexpr auto fields() {
    using namespace record;
    return std::tuple{optional("Code", &AsrErrorBody::code), optional("Message", &AsrErrorBody::message)};
  }
};

struct AsrResponse {
  std::optional<std::string> result;
  std::optional<std::string> request_id;
  std::optional<AsrErrorBody> error;

  static constexpr std::string_view record_name = "AsrResponse";
  static constexpr auto fields() {
    using namespace record;
    return std::tuple{optional("Result", &AsrResponse::result), optional("RequestId", &AsrResponse::request_id),
                      optional("Error", &AsrResponse::error)};
  }
};

struct AsrEnvelope {
  AsrResponse response;

  static constexpr std::string_view record_name = "AsrEnvelope";
  static constexpr auto fields() {
    using namespace record;
    return std::tuple{required("Response", &AsrEnvelope::response)};
  }
};

// An optional text as the log lines and the service-error text write it: None, or
// Some("…") with quotes, backslashes and control characters escaped.
std::string optional_text_form(const std::optional<std::string>& text);

// Remote text made safe for one log line: control characters escaped as \t, \r, \n or \u{…}.
std::string escape_controls(std::string_view text);

}  // namespace vantu
