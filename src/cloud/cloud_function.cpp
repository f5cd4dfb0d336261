/*
 * Makes one cloud-function call. It builds the POST from the environment's base and token, sends
 * it through `http_send_text`, and rejects non-2xx statuses and bodies that are not JSON. It
 * unwraps a string "body" envelope and accepts only `"ok": true`. The body text is kept so the
 * caller's record decoding can quote it.
 */
#include "cloud/cloud_function.hpp"

#include "cloud/base_url.hpp"
#include "cloud/http_status.hpp"
#include "config/settings.hpp"

namespace vantu {

// Without a token, only Content-Type is sent.
std::expected<HttpHeaders, std::string> cloud_default_headers() {
  HttpHeaders headers{{"Content-Type", "application/json"}};
  const auto token = env_setting("CLOUDBASE_HTTP_ACCESS_TOKEN");
  if (!token) return headers;
  auto bearer = bearer_value(*token, "无效的访问令牌");
  if (!bearer) return std::unexpected(std::move(bearer).error());
  headers.emplace_back("Authorization", std::move(*bearer));
  return headers;
}

// For example, {"statusCode":200,"body":"{\"ok\":true}"} becomes {"ok":true}. A "body" string that
// does not parse leaves the value unchanged.
ParsedJson unwrap_body_envelope(ParsedJson value) {
  if (!value.value.is_object()) return value;
  auto body = value.value.find("body");
  if (body == value.value.end() || !body->is_string()) return value;
  auto inner = parse_json_text(body->get_ref<const std::string&>());
  if (!inner) return value;
  return std::move(*inner);
}

std::expected<CloudReply, std::string> call_cloud_function_raw(const HttpOptions& http,
                                                               std::string_view name,
                                                               const Json& payload) {
  HttpRequest request;
  request.method = "POST";
  // The base is read again on every call, so a changed environment takes effect at once.
  request.url = fmt::format("{}/{}", cloud_function_base_url(), name);
  auto headers = cloud_default_headers();
  if (!headers) return std::unexpected(std::move(headers).error());
  request.headers = std::move(*headers);
  // Compact output with non-ASCII left as is. Invalid UTF-8 in strings is replaced instead of
  // making `dump` throw.
  request.body = payload.dump(-1, ' ', false, Json::error_handler_t::replace);

  auto response = http_send_text(request, http, name, {"云函数请求失败", "读取云函数响应失败"});
  if (!response) return std::unexpected(std::move(response).error());
  std::string body_text = std::move(response->text);
  // Any status outside 200..299 fails, with the status and the whole body in the text.
  if (!response->successful())
    return std::unexpected(fmt::format("云函数 HTTP 错误 ({}): status={}, body={}", name,
                                       status_with_reason(response->status), body_text));

  auto parsed = parse_json_text(body_text);
  if (!parsed)
    return std::unexpected(
        fmt::format("云函数响应不是合法 JSON ({}): {}; body={}", name, parsed.error(), body_text));

  ParsedJson reply = unwrap_body_envelope(std::move(*parsed));
  const Json& value = reply.value;
  // Only a boolean true passes; "ok": "true" or 1 does not.
  const bool ok = value.is_object() && value.contains("ok") && value["ok"].is_boolean() &&
                  value["ok"].get<bool>();
  if (!ok) {
    // Used when the reply lacks string "code" or "error" fields, so {"ok":false} gives "[UNKNOWN]"
    // with the default message.
    std::string code = "UNKNOWN";
    std::string message = "云函数返回失败";
    if (value.is_object()) {
      if (auto it = value.find("code"); it != value.end() && it->is_string()) code = it->get<std::string>();
      if (auto it = value.find("error"); it != value.end() && it->is_string()) message = it->get<std::string>();
    }
    return std::unexpected(fmt::format("[{}] {}", code, message));
  }
  return CloudReply{std::move(reply), std::move(body_text)};
}

}  // namespace vantu
