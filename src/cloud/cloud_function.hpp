#pragma once
// The one way a command calls an HTTP cloud function: a POST of a JSON payload to
// "{base}/{name}", whose reply must carry "ok": true and is then read into the command's record.
#include <fmt/format.h>

#include <expected>
#include <string>
#include <string_view>

#include "cloud/http_client.hpp"
#include "cloud/json_reader.hpp"
#include "cloud/record.hpp"

namespace vantu {

// Content-Type and, when CLOUDBASE_HTTP_ACCESS_TOKEN is set, the bearer token; or
// "无效的访问令牌: {}" when the token cannot be a header value.
std::expected<HttpHeaders, std::string> cloud_default_headers();

// A reply object whose "body" is a string holding JSON is replaced by that JSON (one level).
ParsedJson unwrap_body_envelope(ParsedJson value);

// A reply that passed every check up to the record: the unwrapped value and the body as text.
struct CloudReply {
  ParsedJson value;
  std::string body_text;
};

// Every step but reading the record, with the failure texts of each step.
std::expected<CloudReply, std::string> call_cloud_function_raw(const HttpOptions& http,
                                                               std::string_view name,
                                                               const Json& payload);

// The reply read into `Result`, or one error text.
template <class Result>
std::expected<Result, std::string> call_cloud_function(const HttpOptions& http,
                                                       std::string_view name, const Json& payload) {
  auto reply = call_cloud_function_raw(http, name, payload);
  if (!reply) return std::unexpected(std::move(reply).error());
  auto result = record::decode<Result>(reply->value);
  if (!result)
    return std::unexpected(fmt::format("云函数响应反序列化失败 ({}): {}; body={}", name,
                                       result.error(), reply->body_text));
  return result;
}

}  // namespace vantu
