#pragma once
// Everything said to the authentication service: headers, one request and its reply, the
// error texts, turning a token reply into the stored session, refreshing it, and the rule every
// reader of the session applies (`ensure_session`).
#include <fmt/format.h>

#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "auth/auth_context.hpp"
#include "auth/auth_records.hpp"
#include "cloud/http_client.hpp"
#include "cloud/record.hpp"

namespace vantu {

// A session is refreshed once its access token has less than this left.
inline constexpr int64_t kRefreshMarginSeconds = 300;

struct StoredSession;

// Whether the session's access token has more than the refresh margin left.
bool session_is_fresh(const StoredSession& session, int64_t now);

// content-type, the publishable key as bearer, x-device-id.
std::expected<HttpHeaders, std::string> auth_headers(const AuthContext& auth);

// The body of a reply whose status is not 2xx, as one error text.
std::string auth_api_error_message(int status, std::string_view body);

// The body with the values of its token members replaced, for error texts and log lines.
std::string redact_tokens(std::string_view body);

// The request up to a 2xx body, with the failure texts of sending, reading and the status.
std::expected<std::string, std::string> send_auth_request_raw(const AuthContext& auth, std::string_view path,
                                                              std::string_view method, HttpHeaders headers,
                                                              const std::optional<Json>& body);

template <class Reply>
std::expected<Reply, std::string> send_auth_request(const AuthContext& auth, std::string_view path,
                                                    std::string_view method, HttpHeaders headers,
                                                    const std::optional<Json>& body) {
  auto text = send_auth_request_raw(auth, path, method, std::move(headers), body);
  if (!text) return std::unexpected(std::move(text).error());
  auto reply = record::decode_text<Reply>(*text);
  if (!reply)
    return std::unexpected(fmt::format("Auth 响应反序列化失败 ({}): {}; body={}", path, reply.error(),
                                       redact_tokens(*text)));
  return reply;
}

std::expected<TokenResponse, std::string> post_auth_token(const AuthContext& auth, std::string_view path,
                                                          HttpHeaders headers, const Json& body);

std::expected<UserMeResponse, std::string> fetch_user_me(const AuthContext& auth, std::string_view access_token);

// Stores the token reply as the session of `uid` and `email` and answers that user.
std::expected<AuthUser, std::string> store_token_session(const AuthContext& auth, const TokenResponse& reply,
                                                         std::string email, std::string uid);

// Buys a new access token with the refresh token and stores the new session.
std::expected<std::string, std::string> refresh_session(const AuthContext& auth, std::string_view refresh_token);

// Whether a refresh failure means the session is dead for good.
bool is_definitive_refresh_failure(std::string_view error);

// The signed-in user (refreshing a due session, dropping a dead one), none, or an error text.
std::expected<std::optional<AuthUser>, std::string> ensure_session(const AuthContext& auth);

}  // namespace vantu
