// The five auth commands through the router, against a scripted authentication service.
#include <gtest/gtest.h>

#include <future>

#include "fakes/auth_fixture.hpp"
#include "fakes/command_harness.hpp"

namespace vantu {
namespace {

using testing::invoke;
using testing::Reply;

// Fixture for the five auth commands: its inherited server, store and ctx are shared by every
// call, so each test's scripted replies and stored state carry over from one run to the next.
class AuthCommands : public testing::AuthFixture {
 protected:
  // Calls the command through the router with the fixture's context and keeps only the command's
  // result, which is either a JSON answer or an error string.
  CommandResult run(const std::string& name, Json args = Json::object()) {
    return invoke(name, std::move(args), ctx).result;
  }

  void script_sign_in_flow() {
    server.answer("/auth/v1/verification/verify", Reply::json({{"verification_token", "vt-1"}}));
    server.answer("/auth/v1/signin", Reply::json({{"error", "user_not_found"}, {"error_description", "no user"}}, 404));
    server.answer("/auth/v1/signup", token_reply("acc-1", "ref-1", 7200, "sub-1"));
    server.answer("/auth/v1/user/me", Reply::json({{"sub", "sub-1"}, {"email", "new@x.cn"}}));
  }

  Json verify_args(std::string email = " new@x.cn ") {
    return Json{{"verificationId", " v-1 "}, {"code", " 123456 "}, {"email", std::move(email)}};
  }
};

// The address has ASCII spaces in front and an ideographic space (U+3000) behind, and both are
// gone from the body. A reply without is_user answers isUser as null. Every request carries the
// publishable key as a bearer token and the device id kept in the store.
TEST_F(AuthCommands, SendEmailCode) {
  server.answer("/auth/v1/verification", Reply::json({{"verification_id", "v-1"}, {"expires_in", 600}}));
  auto answer = run("auth_send_email_code", Json{{"email", "  me@x.cn\u3000"}});
  ASSERT_TRUE(answer) << answer.error();
  EXPECT_EQ(answer->dump(), R"({"verificationId":"v-1","expiresIn":600,"isUser":null})");
  const auto sent = server.requests();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].body, R"({"email":"me@x.cn","target":"ANY"})");
  EXPECT_EQ(sent[0].header("content-type"), "application/json");
  EXPECT_EQ(sent[0].header("authorization"), "Bearer " + publishable_key());
  EXPECT_EQ(sent[0].header("x-device-id"), *store.get("vantudesk", "device-id"));

  // A later answer for the same path replaces the earlier one, so this call sees is_user true and
  // a 60 second expiry.
  server.answer("/auth/v1/verification",
                Reply::json({{"verification_id", "v-2"}, {"expires_in", 60}, {"is_user", true}}));
  EXPECT_EQ(run("auth_send_email_code", Json{{"email", "me@x.cn"}})->dump(),
            R"({"verificationId":"v-2","expiresIn":60,"isUser":true})");
}

// Each case fails before anything is sent. In the second case both the code and the email are bad,
// and the empty code is the one reported, so the emptiness check comes before the format check.
// The last two errors come from decoding the arguments: a missing key, and a number where a string
// is expected.
TEST_F(AuthCommands, ValidationComesBeforeAnyRequest) {
  struct Case {
    std::string command;
    Json args;
    std::string error;
  };
  const Case cases[] = {
      {"auth_send_email_code", Json{{"email", "  no-at-sign  "}}, "邮箱格式无效"},
      {"auth_verify_email_code", Json{{"verificationId", "v"}, {"code", "   "}, {"email", "bad"}},
       "verification_id 与验证码不能为空"},
      {"auth_verify_email_code", Json{{"verificationId", " "}, {"code", "123456"}, {"email", "a@b"}},
       "verification_id 与验证码不能为空"},
      {"auth_verify_email_code", Json{{"verificationId", "v"}, {"code", "123456"}, {"email", "bad"}}, "邮箱格式无效"},
      {"auth_verify_email_code", Json{{"verificationId", "v"}, {"email", "a@b"}},
       "invalid args `code` for command `auth_verify_email_code`: command auth_verify_email_code missing "
       "required key code"},
      {"auth_send_email_code", Json{{"email", 5}},
       "invalid args `email` for command `auth_send_email_code`: invalid type: integer `5`, expected a string"},
  };
  for (const auto& c : cases) {
    auto answer = run(c.command, c.args);
    ASSERT_FALSE(answer);
    EXPECT_EQ(answer.error(), c.error);
  }
  // One check after the loop covers every case, including the ones after the first failure.
  EXPECT_TRUE(server.requests().empty());
}

// A verification followed by a refused signin leads to signup. Exactly four requests go out, in a
// fixed order, and all of them share one device id. The answer marks isNewUser true because the
// user came from signup.
TEST_F(AuthCommands, SignInFallsThroughToSignUpWithOneDeviceId) {
  script_sign_in_flow();
  auto answer = run("auth_verify_email_code", verify_args());
  ASSERT_TRUE(answer) << answer.error();
  EXPECT_EQ(answer->dump(), R"({"uid":"sub-1","email":"new@x.cn","isNewUser":true})");

  const auto sent = server.requests();
  ASSERT_EQ(sent.size(), 4u);
  // Body keys appear in ascending order: verification_code comes before verification_id. The
  // trimmed values " v-1 " and " 123456 " appear as "v-1" and "123456".
  const std::pair<std::string, std::string> expected[] = {
      {"/auth/v1/verification/verify", R"({"verification_code":"123456","verification_id":"v-1"})"},
      {"/auth/v1/signin", R"({"verification_token":"vt-1"})"},
      {"/auth/v1/signup", R"({"email":"new@x.cn","verification_token":"vt-1"})"},
      {"/auth/v1/user/me", ""},
  };
  // The id is read after the flow, so it is the one created for the first request, stored, and
  // reused by the other three.
  const std::string device = *store.get("vantudesk", "device-id");
  for (size_t i = 0; i < sent.size(); ++i) {
    EXPECT_EQ(sent[i].path, expected[i].first);
    EXPECT_EQ(sent[i].body, expected[i].second);
    EXPECT_EQ(sent[i].header("x-device-id"), device);
    EXPECT_EQ(sent[i].header("content-type"), "application/json");
    // Only the user/me lookup at index 3 uses the new access token; the three token requests use
    // the publishable key.
    EXPECT_EQ(sent[i].header("authorization"),
              i == 3 ? std::string("Bearer acc-1") : "Bearer " + publishable_key());
  }
  EXPECT_EQ(stored()->uid, "sub-1");
  EXPECT_EQ(stored()->access_token, "acc-1");

  // Read back from the stored session, the same user no longer counts as new.
  EXPECT_EQ(run("auth_get_current_user")->dump(), R"({"uid":"sub-1","email":"new@x.cn","isNewUser":false})");
}

TEST_F(AuthCommands, AnExistingUserSignsInAndTheLookedUpAddressWins) {
  script_sign_in_flow();
  server.answer("/auth/v1/signin", token_reply("acc-2", "ref-2", 7200, "sub-2"));
  server.answer("/auth/v1/user/me", Reply::json({{"user_id", "uid-2"}, {"sub", "sub-x"}, {"email", "Real@x.cn"}}));
  auto answer = run("auth_verify_email_code", verify_args("typed@x.cn"));
  ASSERT_TRUE(answer) << answer.error();
  EXPECT_EQ(answer->dump(), R"({"uid":"uid-2","email":"Real@x.cn","isNewUser":false})");
  EXPECT_EQ(stored()->email, "Real@x.cn");
  EXPECT_TRUE(server.requests_to("/auth/v1/signup").empty());

  // A failed lookup keeps the typed address and the token reply's id.
  server.answer("/auth/v1/user/me", Reply::text(500, "down"));
  // The typed address is trimmed before it is used as the fallback.
  answer = run("auth_verify_email_code", verify_args(" typed@x.cn "));
  ASSERT_TRUE(answer) << answer.error();
  EXPECT_EQ(answer->dump(), R"({"uid":"sub-2","email":"typed@x.cn","isNewUser":false})");
}

// When signin and signup both fail, the answer joins the two API errors, each behind its own
// prefix, with a full-width semicolon between them.
TEST_F(AuthCommands, FailuresOfTheSignIn) {
  script_sign_in_flow();
  server.answer("/auth/v1/signup", Reply::json({{"error", "email_taken"}, {"error_description", "taken"}}, 409));
  auto both = run("auth_verify_email_code", verify_args());
  ASSERT_FALSE(both);
  EXPECT_EQ(both.error(), "登录失败: Auth API 错误 [user_not_found]: no user；注册失败: Auth API 错误 [email_taken]: taken");

  // A failed verification stops the flow at once: the answer is that API error alone, with no
  // sign-in prefix.
  server.answer("/auth/v1/verification/verify",
                Reply::json({{"error", "invalid_code"}, {"error_description", "验证码错误"}}, 400));
  auto wrong_code = run("auth_verify_email_code", verify_args());
  ASSERT_FALSE(wrong_code);
  EXPECT_EQ(wrong_code.error(), "Auth API 错误 [invalid_code]: 验证码错误");

  // Neither the token reply nor the lookup names the user: nobody is signed in.
  script_sign_in_flow();
  // The token reply has no sub and the lookup's sub is empty, so there is no user id. The command
  // fails, nothing is stored, and no current user is reported.
  server.answer("/auth/v1/signup", token_reply("acc-3", "ref-3", 7200, std::nullopt));
  server.answer("/auth/v1/user/me", Reply::json({{"sub", ""}, {"email", "x@x.cn"}}));
  auto anonymous = run("auth_verify_email_code", verify_args());
  ASSERT_FALSE(anonymous);
  EXPECT_EQ(anonymous.error(), "登录失败: 认证服务未返回用户 ID");
  EXPECT_FALSE(stored());
  EXPECT_EQ(run("auth_get_current_user")->dump(), "null");

  // A device id that cannot be kept stops every request before it is sent.
  const size_t before = server.requests().size();
  store.erase("vantudesk", "device-id");
  // The device id is gone and writing a new one fails, so the store error is the answer.
  store.fail_write = "read-only";
  auto no_device = run("auth_send_email_code", Json{{"email", "a@b.c"}});
  ASSERT_FALSE(no_device);
  EXPECT_EQ(no_device.error(), "写入 Keychain(device-id) 失败: read-only");
  EXPECT_EQ(server.requests().size(), before);
}

// With nobody signed in, all three commands answer null; logging out without a session is not an
// error.
TEST_F(AuthCommands, SessionSummaryLogoutAndNobodySignedIn) {
  EXPECT_EQ(run("auth_get_current_user")->dump(), "null");
  EXPECT_EQ(run("auth_get_session")->dump(), "null");
  EXPECT_EQ(run("auth_logout")->dump(), "null");

  put_session(3600);
  // The summary is built from the stored session: an empty occupations list, subscription "free"
  // and a null expiry.
  EXPECT_EQ(run("auth_get_session")->dump(),
            R"({"uid":"user-1","email":"me@x.cn","occupations":[],"subscription":"free","subscriptionExpiry":null})");
  EXPECT_EQ(run("auth_logout")->dump(), "null");
  EXPECT_FALSE(stored());
  EXPECT_EQ(run("auth_get_current_user")->dump(), "null");

  put_session(3600);
  // A store that refuses removal turns logout into an error that carries the store's message.
  store.fail_remove = "keyring refused";
  auto refused = run("auth_logout");
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error(), "无法清除本地登录会话: keyring refused");
}

// The session expired 60 seconds ago, and the token reply is held back for 300 ms so that all ten
// readers overlap the refresh. Exactly one token request goes out, carrying the old refresh token,
// and every reader sees the same user.
TEST_F(AuthCommands, TenConcurrentReadersOfAnExpiredSessionCauseOneRefresh) {
  put_session(-60);
  server.answer("/auth/v1/token",
                std::move(token_reply("new-access", "new-refresh", 7200, "user-1")).after(std::chrono::milliseconds(300)));
  std::vector<std::future<CommandResult>> answers;
  for (int i = 0; i < 10; ++i)
    answers.push_back(std::async(std::launch::async, [this] { return run("auth_get_current_user"); }));
  for (auto& answer : answers) {
    auto result = answer.get();
    ASSERT_TRUE(result) << result.error();
    EXPECT_EQ(result->dump(), R"({"uid":"user-1","email":"me@x.cn","isNewUser":false})");
  }
  const auto refreshes = server.requests_to("/auth/v1/token");
  ASSERT_EQ(refreshes.size(), 1u);
  EXPECT_NE(refreshes[0].body.find(R"("refresh_token":"old-refresh")"), std::string::npos);
  EXPECT_EQ(stored()->refresh_token, "new-refresh");
}

}  // namespace
}  // namespace vantu
