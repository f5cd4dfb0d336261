/*
 * Talks to the authentication service and keeps the stored session current. Requests go through
 * send_auth_request_raw, which adds the base URL, sends the request, and turns a non-2xx reply
 * into a redacted error text. store_token_session turns a token reply into a StoredSession.
 * ensure_session reads the session; when it is near expiry, it takes session_lock, reads it again
 * and refreshes through refresh_session. It clears the session only on a failure that
 * is_definitive_refresh_failure recognises.
 */
#include "auth/auth_client.hpp"

#include <algorithm>
#include <limits>
#include <mutex>

#include "auth/auth_config.hpp"
#include "auth/device_id.hpp"
#include "auth/stored_session.hpp"
#include "cloud/http_status.hpp"
#include "util/log.hpp"
#include "util/text.hpp"

namespace vantu {
namespace {

// These are the members whose string values redact_tokens replaces.
constexpr std::string_view kTokenMembers[] = {"access_token", "refresh_token", "id_token",
                                              "verification_token"};

// The shortest access-token lifetime a reply is taken to give.
constexpr int64_t kMinimumExpiresIn = 60;

// Clamps to the int64_t range instead of overflowing, so max + 1 stays max. It guards expiry times
// built from reply values.
int64_t saturating_add(int64_t a, int64_t b) {
  if (b > 0 && a > std::numeric_limits<int64_t>::max() - b) return std::numeric_limits<int64_t>::max();
  if (b < 0 && a < std::numeric_limits<int64_t>::min() - b) return std::numeric_limits<int64_t>::min();
  return a + b;
}

// Lower case for matching ASCII words: the only other letters whose lower case holds an ASCII
// letter are KELVIN SIGN (k) and LATIN CAPITAL LETTER I WITH DOT ABOVE (i + combining dot).
std::string lower_for_matching(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= 'A' && c <= 'Z') {
      out += static_cast<char>(c - 'A' + 'a');
    } else if (text.substr(i, 3) == "\xE2\x84\xAA") {
      out += 'k';
      i += 2;
    } else if (text.substr(i, 2) == "\xC4\xB0") {
      // Two input bytes become i followed by the two-byte combining dot.
      out += "i\xCC\x87";
      i += 1;
    } else {
      out += c;
    }
  }
  return out;
}

// content-type, the credential as bearer (refused with `refusal`), x-device-id.
std::expected<HttpHeaders, std::string> request_headers(const AuthContext& auth, std::string_view credential,
                                                        std::string_view refusal) {
  auto bearer = bearer_value(credential, refusal);
  if (!bearer) return std::unexpected(std::move(bearer).error());
  auto id = device_id(auth.store);
  if (!id) return std::unexpected(std::move(id).error());
  // The error text names kBadHeaderValue, not the id itself.
  if (!is_valid_header_value(*id))
    return std::unexpected(fmt::format("无效的 device-id: {}", kBadHeaderValue));
  return HttpHeaders{{"content-type", "application/json"}, {"authorization", std::move(*bearer)},
                     {"x-device-id", std::move(*id)}};
}

AuthUser user_of(const StoredSession& session) {
  // A session read from the store never marks a new user.
  return AuthUser{session.uid, session.email, false};
}

}  // namespace

bool session_is_fresh(const StoredSession& session, int64_t now) {
  // A session is fresh while now is before its expiry minus 300 s, so expires_at 1000 stays fresh
  // up to now 699.
  return now < saturating_add(session.expires_at, -kRefreshMarginSeconds);
}

std::expected<HttpHeaders, std::string> auth_headers(const AuthContext& auth) {
  auto key = publishable_key();
  if (!key) return std::unexpected(std::move(key).error());
  return request_headers(auth, *key, "无效的 Publishable Key");
}

std::string redact_tokens(std::string_view body) {
  std::string out(body);
  for (std::string_view member : kTokenMembers) {
    const std::string quoted = fmt::format("\"{}\"", member);
    // Each occurrence of the quoted member name is checked. A name that is not followed by a colon
    // and a string value is left as it is.
    for (size_t at = out.find(quoted); at != std::string::npos; at = out.find(quoted, at + 1)) {
      size_t i = at + quoted.size();
      while (i < out.size() && (out[i] == ' ' || out[i] == '\t' || out[i] == '\n' || out[i] == '\r')) ++i;
      if (i >= out.size() || out[i] != ':') continue;
      ++i;
      while (i < out.size() && (out[i] == ' ' || out[i] == '\t' || out[i] == '\n' || out[i] == '\r')) ++i;
      if (i >= out.size() || out[i] != '"') continue;
      const size_t start = i + 1;
      size_t end = start;
      while (end < out.size() && out[end] != '"') end += out[end] == '\\' ? 2 : 1;
      // A backslash as the last byte can step end past the size.
      end = std::min(end, out.size());
      out.replace(start, end - start, "<redacted>");
    }
  }
  return out;
}

std::string auth_api_error_message(int status, std::string_view body) {
  auto parsed = record::decode_text<ApiErrorBody>(body);
  if (!parsed) return fmt::format("Auth API HTTP {}: {}", status_with_reason(status), redact_tokens(body));
  // error is chosen over code, and the status is used when neither is present. error_description
  // is chosen over message, and the redacted body is used when neither is present.
  const std::string code = parsed->error ? *parsed->error : parsed->code ? *parsed->code : status_with_reason(status);
  const std::string message = parsed->error_description ? *parsed->error_description
                              : parsed->message         ? *parsed->message
                                                        : redact_tokens(body);
  return fmt::format("Auth API 错误 [{}]: {}", code, message);
}

std::expected<std::string, std::string> send_auth_request_raw(const AuthContext& auth, std::string_view path,
                                                              std::string_view method, HttpHeaders headers,
                                                              const std::optional<Json>& body) {
  HttpRequest request;
  request.method = method;
  request.url = auth_base_url() + std::string(path);
  request.headers = std::move(headers);
  // Only a POST carries a body, and invalid UTF-8 in it is replaced rather than failing the dump.
  if (method == "POST" && body) request.body = body->dump(-1, ' ', false, Json::error_handler_t::replace);

  auto response = http_send_text(request, auth.http, path, {"Auth 请求失败", "读取 Auth 响应失败"});
  if (!response) return std::unexpected(std::move(response).error());
  if (!response->successful()) return std::unexpected(auth_api_error_message(response->status, response->text));
  return std::move(response->text);
}

std::expected<TokenResponse, std::string> post_auth_token(const AuthContext& auth, std::string_view path,
                                                          HttpHeaders headers, const Json& body) {
  return send_auth_request<TokenResponse>(auth, path, "POST", std::move(headers), body);
}

std::expected<UserMeResponse, std::string> fetch_user_me(const AuthContext& auth, std::string_view access_token) {
  auto headers = request_headers(auth, access_token, "无效的 access_token");
  if (!headers) return std::unexpected(std::move(headers).error());
  return send_auth_request<UserMeResponse>(auth, "/auth/v1/user/me", "GET", std::move(*headers), std::nullopt);
}

std::expected<AuthUser, std::string> store_token_session(const AuthContext& auth, const TokenResponse& reply,
                                                         std::string email, std::string uid) {
  const int64_t now = auth.now_seconds();
  StoredSession session;
  session.access_token = reply.access_token;
  session.refresh_token = reply.refresh_token;
  // A lifetime below 60 s is raised to 60, so expires_in 0 still gives now + 60.
  session.expires_at = saturating_add(now, std::max(reply.expires_in, kMinimumExpiresIn));
  // The refresh window counts from the moment of each store, not from anything in the reply.
  session.refresh_expires_at = now + kRefreshWindowSeconds;
  session.uid = std::move(uid);
  session.email = std::move(email);
  if (auto saved = save_session(auth, session); !saved) return std::unexpected(std::move(saved).error());
  return user_of(session);
}

std::expected<std::string, std::string> refresh_session(const AuthContext& auth, std::string_view refresh_token) {
  auto headers = auth_headers(auth);
  if (!headers) return std::unexpected(std::move(headers).error());
  const Json body = {{"client_id", cloudbase_env_id()},
                     {"grant_type", "refresh_token"},
                     {"refresh_token", std::string(refresh_token)}};
  auto reply = post_auth_token(auth, "/auth/v1/token", std::move(*headers), body);
  if (!reply) return std::unexpected(std::move(reply).error());

  auto stored = load_session(auth);
  if (!stored) return std::unexpected(std::move(stored).error());
  // The email comes from the stored session, since a token reply carries none.
  const std::string email = *stored ? (*stored)->email : std::string();
  // A reply that names no user keeps the session's own user: it is the same login.
  std::string uid = reply->sub.value_or("");
  if (uid.empty() && *stored) uid = (*stored)->uid;
  if (uid.empty()) return std::unexpected(std::string("刷新失败: 认证服务未返回用户 ID"));

  // The session is stored before the email lookup, so a failed lookup still leaves the new tokens
  // saved. The second store only adds the email.
  if (auto saved = store_token_session(auth, *reply, email, uid); !saved)
    return std::unexpected(std::move(saved).error());
  if (email.empty()) {
    if (auto me = fetch_user_me(auth, reply->access_token))
      (void)store_token_session(auth, *reply, me->email.value_or(""), uid);
  }
  return reply->access_token;
}

bool is_definitive_refresh_failure(std::string_view error) {
  const std::string text = lower_for_matching(error);
  auto has = [&](std::string_view word) { return text.find(word) != std::string::npos; };
  // Words are matched on the lower-cased text, so "Invalid_Grant" counts. Anything else is treated
  // as a passing failure.
  return has("invalid_grant") || has("invalid_token") || has("token has expired") ||
         (has("refresh_token") && has("expired")) || (has("401") && (has("unauthorized") || has("invalid")));
}

std::expected<std::optional<AuthUser>, std::string> ensure_session(const AuthContext& auth) {
  auto loaded = load_session(auth);
  if (!loaded) return std::unexpected(std::move(loaded).error());
  if (!*loaded) return std::nullopt;
  // The first check runs without the lock, so a fresh session costs no waiting.
  if (session_is_fresh(**loaded, auth.now_seconds())) return user_of(**loaded);

  // One refresh at a time: whoever waited here reads the session the refresh left behind.
  std::lock_guard guard(session_lock());
  loaded = load_session(auth);
  if (!loaded) return std::unexpected(std::move(loaded).error());
  if (!*loaded) return std::nullopt;
  const StoredSession session = **loaded;
  const int64_t now = auth.now_seconds();
  if (session_is_fresh(session, now)) return user_of(session);

  // A value below 1 means no local window is known. A passed window is only logged, and the
  // refresh is still tried.
  if (session.refresh_expires_at >= 1 && session.refresh_expires_at < now)
    log_line("[auth] refresh 本地窗口已过 (exp={})，尝试远端刷新", session.refresh_expires_at);

  auto refreshed = refresh_session(auth, session.refresh_token);
  if (refreshed) {
    auto again = load_session(auth);
    if (!again) return std::unexpected(std::move(again).error());
    if (!*again) return std::unexpected(std::string("刷新后会话丢失"));
    return user_of(**again);
  }
  if (is_definitive_refresh_failure(refreshed.error())) {
    log_line("[auth] 刷新明确失效，清除本地会话: {}", refreshed.error());
    (void)clear_session(auth);
    return std::nullopt;
  }
  log_line("[auth] 刷新暂时失败，保留本地会话: {}", refreshed.error());
  // The old session's user is answered even though its token is due, so a passing failure such as
  // a network error does not sign the user out.
  return user_of(session);
}

}  // namespace vantu
