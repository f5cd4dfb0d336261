// The authentication client against a scripted service: the refresh rule and its boundary,
// definitive and passing refresh failures, the startup check and the optional session.
#include <gtest/gtest.h>

#include "auth/auth_client.hpp"
#include "auth/auth_config.hpp"
#include "auth/session_check.hpp"
#include "fakes/auth_fixture.hpp"
#include "fakes/stderr_lines.hpp"

namespace vantu {
namespace {

using testing::RawPeer;
using testing::Reply;
using testing::StderrLines;
using Lines = std::vector<std::string>;

// Adds nothing to the shared fixture: server, store, env and put_session come from AuthFixture.
class AuthSession : public testing::AuthFixture {};

TEST_F(AuthSession, BaseAddressAndEnvironmentId) {
  const std::string domain = *builtin_default("CLOUDBASE_GATEWAY_DOMAIN");
  const std::string builtin_env = *builtin_default("CLOUDBASE_ENV_ID");
  env.set("CLOUDBASE_AUTH_BASE_URL", "http://auth.local///");
  EXPECT_EQ(auth_base_url(), "http://auth.local");
  env.set("CLOUDBASE_AUTH_BASE_URL", " http://auth.local/ ");  // only slashes are removed
  EXPECT_EQ(auth_base_url(), " http://auth.local/ ");
  env.set("CLOUDBASE_AUTH_BASE_URL", "/");
  EXPECT_EQ(auth_base_url(), "https://" + builtin_env + "." + domain);
  env.unset("CLOUDBASE_AUTH_BASE_URL");
  env.set("CLOUDBASE_ENV_ID", "  my-env \n");
  EXPECT_EQ(auth_base_url(), "https://my-env." + domain);
  EXPECT_EQ(cloudbase_env_id(), "my-env");
}

// put_session(n) stores a session whose access token expires n seconds after kNow. With 301
// seconds left nothing is sent; with 300 left a refresh is due, so the rule is to refresh when at
// most 300 seconds remain.
TEST_F(AuthSession, RefreshIsDueAtThreeHundredSecondsAndNotAtThreeHundredAndOne) {
  server.answer("/auth/v1/token", token_reply("new-access", "new-refresh", 7200, "user-1"));
  put_session(301);
  auto fresh = ensure_session(auth());
  ASSERT_TRUE(fresh && *fresh);
  EXPECT_EQ((*fresh)->uid, "user-1");
  EXPECT_TRUE(server.requests().empty());

  put_session(300);
  auto due = ensure_session(auth());
  ASSERT_TRUE(due && *due) << (due ? "" : due.error());
  EXPECT_EQ(record::to_json(**due).dump(), R"({"uid":"user-1","email":"me@x.cn","isNewUser":false})");
  const auto sent = server.requests_to("/auth/v1/token");
  ASSERT_EQ(sent.size(), 1u);
  // The refresh body has its keys in ascending order, and client_id is the built-in environment
  // id.
  EXPECT_EQ(sent[0].body, R"({"client_id":")" + *builtin_default("CLOUDBASE_ENV_ID") +
                              R"(","grant_type":"refresh_token","refresh_token":"old-refresh"})");
  EXPECT_EQ(sent[0].header("authorization"), "Bearer " + publishable_key());
  EXPECT_EQ(sent[0].header("content-type"), "application/json");
  EXPECT_EQ(sent[0].header("x-device-id"), *store.get("vantudesk", "device-id"));

  const auto now_stored = stored();
  EXPECT_EQ(now_stored->access_token, "new-access");
  EXPECT_EQ(now_stored->refresh_token, "new-refresh");
  // The new expiry is kNow plus the reply's expires_in of 7200. The refresh expiry is kNow +
  // 2,592,000, which is 30 × 86,400 seconds.
  EXPECT_EQ(now_stored->expires_at, kNow + 7200);
  EXPECT_EQ(now_stored->refresh_expires_at, kNow + 2'592'000);
}

// The stored expiry is kNow + expires_in, with at least 60 seconds: 10 and -5 both give kNow + 60.
// INT64_MAX stays INT64_MAX instead of overflowing. A sub that is missing or empty keeps the
// stored uid user-1.
TEST_F(AuthSession, TokenRepliesBecomeTheStoredSession) {
  struct Case {
    int64_t expires_in;
    std::optional<std::string> sub;
    int64_t expires_at;
    std::string uid;
  };
  const Case cases[] = {
      {10, "user-2", kNow + 60, "user-2"},
      {-5, "user-2", kNow + 60, "user-2"},
      {60, "user-2", kNow + 60, "user-2"},
      {3600, std::nullopt, kNow + 3600, "user-1"},  // a refresh without sub keeps its user
      {3600, "", kNow + 3600, "user-1"},
      {INT64_MAX, "user-2", INT64_MAX, "user-2"},
  };
  for (const auto& c : cases) {
    // Each case starts again from a session that is due now, so earlier cases leave no trace.
    put_session(0);
    server.answer("/auth/v1/token", token_reply("a", "r", c.expires_in, c.sub));
    auto token = refresh_session(auth(), "old-refresh");
    ASSERT_TRUE(token) << token.error();
    EXPECT_EQ(*token, "a");
    EXPECT_EQ(stored()->expires_at, c.expires_at);
    EXPECT_EQ(stored()->uid, c.uid);
  }
}

// A refresh failure either clears the session or keeps it. The code invalid_grant counts in any
// letter case, and so do messages saying the token has expired; the message spelled with a Kelvin
// sign (U+212A) also counts, so it matches like the letter k. Any 401 counts, whatever its body. A
// 500, a 403, and an unreachable service only pass, and the session is kept.
TEST_F(AuthSession, DefinitiveFailuresClearTheSessionAndPassingOnesKeepIt) {
  // This peer's address serves as the service in the unreachable case.
  RawPeer closes("");
  struct Case {
    std::string name;
    std::optional<Reply> reply;  // none: the service is unreachable
    std::string error;           // the text in the log line ("" checks the prefix only)
    bool definitive;
  };
  const Case cases[] = {
      {"invalid grant", Reply::json({{"error", "invalid_grant"}, {"error_description", "Refresh token revoked"}}, 400),
       "Auth API 错误 [invalid_grant]: Refresh token revoked", true},
      {"upper case", Reply::json({{"error", "INVALID_GRANT"}}, 400),
       R"(Auth API 错误 [INVALID_GRANT]: {"error":"INVALID_GRANT"})", true},
      {"kelvin sign", Reply::json({{"message", "To\u212Aen has expired"}}, 400),
       "Auth API 错误 [400 Bad Request]: To\u212Aen has expired", true},
      {"refresh token expired", Reply::json({{"code", "E1"}, {"message", "refresh_token is expired"}}, 400),
       "Auth API 错误 [E1]: refresh_token is expired", true},
      {"401 not JSON", Reply::text(401, "nope"), "Auth API HTTP 401 Unauthorized: nope", true},
      {"401 empty object", Reply::text(401, "{}", "application/json"), "Auth API 错误 [401 Unauthorized]: {}", true},
      {"server error", Reply::json({{"message", "db down"}}, 500), "Auth API 错误 [500 Internal Server Error]: db down",
       false},
      {"403 not JSON", Reply::text(403, "forbidden"), "Auth API HTTP 403 Forbidden: forbidden", false},
      {"unreachable", std::nullopt, "Auth 请求失败 (/auth/v1/token): ", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The snapshot is compared later to show that a passing failure leaves the stored session
    // unchanged. A session with 100 seconds left is due, so every case attempts a refresh.
    const StoredSession before = put_session(100);
    env.set("CLOUDBASE_AUTH_BASE_URL", c.reply ? server.base_url() : closes.base_url());
    if (c.reply) server.answer("/auth/v1/token", *c.reply);
    StderrLines log;
    auto user = ensure_session(auth());
    const Lines lines = log.take();
    // ensure_session succeeds even when the refresh fails; its inner optional tells whether a
    // signed-in user remains.
    ASSERT_TRUE(user);
    ASSERT_EQ(lines.size(), 1u);
    const std::string prefix =
        c.definitive ? "[auth] 刷新明确失效，清除本地会话: " : "[auth] 刷新暂时失败，保留本地会话: ";
    EXPECT_TRUE(lines[0].starts_with(prefix + c.error)) << lines[0];
    // The classifier gives the same verdict on the logged error text once the prefix is removed.
    EXPECT_EQ(is_definitive_refresh_failure(lines[0].substr(prefix.size())), c.definitive);
    if (c.definitive) {
      EXPECT_FALSE(*user);
      EXPECT_FALSE(stored());
    } else {
      ASSERT_TRUE(*user);
      EXPECT_EQ((*user)->uid, "user-1");
      EXPECT_EQ(session_json(*stored()), session_json(before));
    }
  }
}

// The 200 reply cannot be decoded because expires_in is a string. The error quotes the body with
// both token values replaced by <redacted>, the spacing around the colon kept and the escaped
// quote inside the value covered. Being a passing failure, it keeps the session.
TEST_F(AuthSession, ADecodingFailureOfATokenReplyLeavesTheTokensOut) {
  put_session(0);
  server.answer("/auth/v1/token",
                Reply::text(200, R"({"access_token":"SECRET-ACCESS","refresh_token" : "SECRET-\"REFRESH","expires_in":"soon"})",
                            "application/json"));
  StderrLines log;
  auto user = ensure_session(auth());
  const Lines lines = log.take();
  ASSERT_TRUE(user && *user);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0],
            "[auth] 刷新暂时失败，保留本地会话: Auth 响应反序列化失败 (/auth/v1/token): invalid type: string "
            R"("soon", expected i64 at `expires_in`; body={"access_token":"<redacted>","refresh_token" : )"
            R"("<redacted>","expires_in":"soon"})");
  // Broken JSON is redacted too.
  EXPECT_EQ(redact_tokens(R"({"verification_token":"VT-1)"), R"({"verification_token":"<redacted>)");
}

// The fourth field of the session, already one second in the past, is the exp printed in the log
// line. Even with that local window over, a remote refresh is still attempted and succeeds.
TEST_F(AuthSession, ALapsedLocalWindowIsLoggedAndStillRefreshed) {
  server.answer("/auth/v1/token", token_reply("a", "r", 3600, "user-1"));
  StoredSession s{"x", "y", kNow - 10, kNow - 1, "user-1", "me@x.cn"};
  store.put("vantudesk", "auth-session", session_json(s));
  StderrLines log;
  auto user = ensure_session(auth());
  const Lines lines = log.take();
  ASSERT_TRUE(user && *user);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "[auth] refresh 本地窗口已过 (exp=1699999999)，尝试远端刷新");
  EXPECT_EQ(server.requests_to("/auth/v1/token").size(), 1u);
}

// After a refresh of a session with an empty email, the address is looked up with a GET carrying
// the new access token. When the lookup fails the refresh still succeeds and the email stays
// empty.
TEST_F(AuthSession, ARefreshWithoutAnEmailLooksItUp) {
  server.answer("/auth/v1/token", token_reply("new-access", "r", 3600, "user-1"));
  server.answer("/auth/v1/user/me", Reply::json({{"user_id", "user-1"}, {"email", "found@x.cn"}}));
  put_session(0, "");
  ASSERT_TRUE(refresh_session(auth(), "old-refresh"));
  EXPECT_EQ(stored()->email, "found@x.cn");
  const auto me = server.requests_to("/auth/v1/user/me");
  ASSERT_EQ(me.size(), 1u);
  EXPECT_EQ(me[0].method, "GET");
  EXPECT_EQ(me[0].header("authorization"), "Bearer new-access");

  server.answer("/auth/v1/user/me", Reply::text(500, "down"));
  put_session(0, "");
  ASSERT_TRUE(refresh_session(auth(), "old-refresh"));
  EXPECT_EQ(stored()->email, "");
}

// error takes precedence over code, and error_description over message, inside the brackets. When
// neither is a usable string, the brackets hold the status text and the raw body follows. A 599
// gets "<unknown status code>" in the HTTP form; a body that is a list or empty also gets the HTTP
// form.
TEST_F(AuthSession, ApiErrorMessages) {
  const std::tuple<int, std::string, std::string> cases[] = {
      {400, R"({"error":"e","code":"c","error_description":"d","message":"m"})", "Auth API 错误 [e]: d"},
      {400, R"({"code":"c","message":"m"})", "Auth API 错误 [c]: m"},
      {418, R"({"message":null})", R"(Auth API 错误 [418 I'm a teapot]: {"message":null})"},
      {599, R"({"error":5})", R"(Auth API HTTP 599 <unknown status code>: {"error":5})"},
      {502, "[]", "Auth API HTTP 502 Bad Gateway: []"},
      {502, "", "Auth API HTTP 502 Bad Gateway: "},
  };
  for (const auto& [status, body, text] : cases) EXPECT_EQ(auth_api_error_message(status, body), text);
}

// The scheduler records each requested delay and then runs the task at once, on the caller's
// thread, so every retry finishes inside the call and the pauses can be checked afterwards.
struct RecordedSchedule {
  std::vector<std::chrono::milliseconds> pauses;
  Scheduler scheduler() {
    return [this](std::chrono::milliseconds delay, std::function<void()> task) {
      pauses.push_back(delay);
      task();
    };
  }
};

// Having no session is not a failure: one line for attempt 1, no retry and no request.
TEST_F(AuthSession, StartupCheckWithoutASessionLogsOnce) {
  RecordedSchedule schedule;
  StderrLines log;
  startup_session_check(auth(), schedule.scheduler());
  EXPECT_EQ(log.take(), Lines{"[auth] 启动时无本地会话 (attempt=1)"});
  EXPECT_TRUE(schedule.pauses.empty());
  EXPECT_TRUE(server.requests().empty());
}

TEST_F(AuthSession, StartupCheckTriesFiveTimesTwoSecondsApart) {
  // Writing "{broken" into the session file makes every attempt fail with a parse error.
  const auto file = *session_file_path();
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << "{broken";
  RecordedSchedule schedule;
  StderrLines log;
  startup_session_check(auth(), schedule.scheduler());
  const Lines lines = log.take();
  ASSERT_EQ(lines.size(), 5u);
  for (int i = 0; i < 5; ++i)
    EXPECT_TRUE(lines[i].starts_with("[auth] 启动会话检查失败 (attempt=" + std::to_string(i + 1) +
                                     "): 解析会话文件失败: parse error"))
        << lines[i];
  // Five attempts with four pauses of 2000 ms, one between each pair and none after the last.
  EXPECT_EQ(schedule.pauses, std::vector<std::chrono::milliseconds>(4, std::chrono::milliseconds(2000)));
}

// A session with 200 seconds left is due, so the startup check refreshes it. The final line names
// the uid from the token reply and the stored email.
TEST_F(AuthSession, StartupCheckRefreshesADueSession) {
  server.answer("/auth/v1/token", token_reply("a", "r", 3600, "user-9"));
  put_session(200);
  RecordedSchedule schedule;
  StderrLines log;
  startup_session_check(auth(), schedule.scheduler());
  const Lines lines = log.take();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "[auth] 启动会话有效 (attempt=1): uid=user-9, email=me@x.cn");
  EXPECT_EQ(server.requests_to("/auth/v1/token").size(), 1u);
}

// Unlike ensure_session, optional_session never clears the stored session: every failure answers
// none and logs at most one line. The stages below run in order against the same store.
TEST_F(AuthSession, OptionalSession) {
  // Nothing stored: none, silently.
  {
    StderrLines log;
    EXPECT_FALSE(optional_session(auth()));
    EXPECT_TRUE(log.take().empty());
  }
  // Fresh: the stored token, nothing sent.
  put_session(301);
  EXPECT_EQ(optional_session(auth()), "old-access");
  EXPECT_TRUE(server.requests().empty());

  // Due and the service unreachable: none, the session stays.
  RawPeer closes("");
  env.set("CLOUDBASE_AUTH_BASE_URL", closes.base_url());
  // With 300 seconds left the session is due, so the unreachable service is contacted.
  const StoredSession due = put_session(300);
  {
    StderrLines log;
    EXPECT_FALSE(optional_session(auth()));
    const Lines lines = log.take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].starts_with("[auth] access_token 过期且刷新失败，按未登录处理: Auth 请求失败 (/auth/v1/token): "))
        << lines[0];
  }
  EXPECT_EQ(session_json(*stored()), session_json(due));

  // Due and a definitive refusal: none, and the session is still not cleared.
  env.set("CLOUDBASE_AUTH_BASE_URL", server.base_url());
  server.answer("/auth/v1/token", Reply::json({{"error", "invalid_grant"}}, 400));
  // The refusal would be definitive, yet the session stays, so the next stage is still due and
  // refreshes.
  EXPECT_FALSE(optional_session(auth()));
  EXPECT_TRUE(stored());

  // Due and refreshed: the new token.
  server.answer("/auth/v1/token", token_reply("fresh-access", "r", 3600, "user-1"));
  EXPECT_EQ(optional_session(auth()), "fresh-access");

  // A session that cannot be read: none, logged.
  store.put("vantudesk", "auth-session", "garbage");
  StderrLines log;
  EXPECT_FALSE(optional_session(auth()));
  const Lines lines = log.take();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(lines[0].starts_with("[auth] 读取本地会话失败，按未登录处理: 解析 Keychain 会话失败: ")) << lines[0];
}

}  // namespace
}  // namespace vantu
