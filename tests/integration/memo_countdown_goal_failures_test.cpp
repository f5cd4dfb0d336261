// The seven memo, countdown, goal and review commands meet every failure of the cloud-function
// call with its text and their own function's name, answer nothing partial, and work over HTTPS.
#include <gtest/gtest.h>

#include "fakes/cloud_command_test.hpp"

namespace vantu {
namespace {

using testing::CloudCommandTest;
using testing::FakeCloud;
using testing::RawPeer;
using testing::Reply;

// One router call and the cloud function it must reach. The action argument picks a different
// reply shape within one function.
struct Command {
  std::string name;
  Json args;
  // Has no leading slash; it builds the fake's path and fills "{}" in the expected texts.
  std::string function;
  bool is_delete;  // a delete reply is only {"ok":true}: it cannot fail the decode
};

// Twelve calls over seven commands. Four are deletes, whose reply the nulls check below expects to
// decode anyway.
const Command kCommands[] = {
    {"get_memos", {{"uid", "u1"}}, "getMemos", false},
    {"create_memo", {{"uid", "u1"}, {"content", "c"}, {"intentType", "todo"}}, "createMemo", false},
    {"update_memo", {{"uid", "u1"}, {"id", "m1"}}, "updateMemo", false},
    {"delete_memo", {{"uid", "u1"}, {"id", "m1"}}, "deleteMemo", true},
    {"manage_countdowns", {{"action", "list"}, {"uid", "u1"}}, "manageCountdowns", false},
    {"manage_countdowns", {{"action", "create"}, {"uid", "u1"}}, "manageCountdowns", false},
    {"manage_countdowns", {{"action", "delete"}, {"uid", "u1"}}, "manageCountdowns", true},
    {"manage_goals", {{"action", "list"}, {"uid", "u1"}}, "manageGoals", false},
    {"manage_goals", {{"action", "expand_concepts"}, {"uid", "u1"}}, "manageGoals", false},
    {"manage_goals", {{"action", "delete"}, {"uid", "u1"}}, "manageGoals", true},
    {"manage_reviews", {{"action", "update"}, {"uid", "u1"}}, "manageReviews", false},
    {"manage_reviews", {{"action", "delete"}, {"uid", "u1"}}, "manageReviews", true},
};

using CloudFailures = CloudCommandTest;

// Every command meets each failure in turn. Only the start and end of the error are compared, so
// the reader's or parser's detail in the middle may vary.
TEST_F(CloudFailures, EveryStepFailsWithItsTextAndTheFunctionsName) {
  // 129 nested arrays, one past the depth of 128 named in the row. The reply is answered as not
  // valid JSON, with the body quoted after it.
  const std::string deep = std::string(R"({"ok":true,"items":)") + std::string(129, '[') + std::string(129, ']') + "}";
  // Null in each of the list, memo and item members, so whichever one a non-delete command reads
  // gives a null type error.
  const std::string nulls = R"({"ok":true,"items":null,"memo":null,"item":null})";
  struct Failure {
    std::string name;
    Reply reply;
    std::string prefix;  // "{}" stands for the function's name
    // Empty for rows whose whole text is the prefix, since ends_with("") always holds.
    std::string suffix;
  };
  // A non-2xx status is an HTTP error even when the body is a well-formed ok reply, so the status
  // is judged before the body. ok false without a code gives "[UNKNOWN]" with a fixed text, and a
  // duplicated ok is answered the same way.
  const Failure failures[] = {
      {"truncated body", Reply::truncated(R"({"ok":true,"items":[],"ok2":"abcdefgh"})"), "读取云函数响应失败 ({}): ", ""},
      {"status 503", Reply::text(503, "down"), "云函数 HTTP 错误 ({}): status=503 Service Unavailable, body=down", ""},
      {"status 500 with a good body", Reply::text(500, R"({"ok":true,"items":[]})"),
       R"(云函数 HTTP 错误 ({}): status=500 Internal Server Error, body={"ok":true,"items":[]})", ""},
      {"not JSON", Reply::text(200, "<html>"), "云函数响应不是合法 JSON ({}): ", "; body=<html>"},
      {"nested deeper than 128", Reply::text(200, deep), "云函数响应不是合法 JSON ({}): ", "; body=" + deep},
      {"ok false", Reply::text(200, R"({"ok":false,"items":[]})"), "[UNKNOWN] 云函数返回失败", ""},
      {"coded", Reply::text(200, R"({"ok":false,"code":"NEED_LOGIN","error":"请先登录"})"), "[NEED_LOGIN] 请先登录", ""},
      {"ok given twice", Reply::text(200, R"({"ok":true,"ok":false})"), "[UNKNOWN] 云函数返回失败", ""},
  };
  for (const auto& command : kCommands) {
    // The arguments go into the trace because several commands share a name and differ only in
    // action.
    SCOPED_TRACE(command.name + " " + command.args.dump());
    const std::string path = "/" + command.function;
    // Replaces the first "{}" with the function's name; a text without one comes back unchanged.
    auto named = [&](const std::string& text) {
      std::string out = text;
      if (auto at = out.find("{}"); at != std::string::npos) out.replace(at, 2, command.function);
      return out;
    };
    for (const auto& f : failures) {
      SCOPED_TRACE(f.name);
      // Replaces the reply for this path before each run, so one row's reply never reaches the
      // next.
      cloud.answer(path, f.reply);
      auto answer = run(command.name, command.args);
      // No answer at all may come back; the dump shows one if it did.
      ASSERT_FALSE(answer) << answer->dump();
      EXPECT_TRUE(answer.error().starts_with(named(f.prefix))) << answer.error();
      EXPECT_TRUE(answer.error().ends_with(f.suffix)) << answer.error();
    }
    cloud.answer(path, Reply::text(200, nulls));
    auto decoded = run(command.name, command.args);
    if (command.is_delete) {
      ASSERT_TRUE(decoded) << decoded.error();
      EXPECT_EQ(decoded->dump(), R"({"ok":true})");
    } else {
      ASSERT_FALSE(decoded) << decoded->dump();
      // Only the start is compared, because what the decoder expected in place of null differs by
      // command.
      EXPECT_TRUE(decoded.error().starts_with(named("云函数响应反序列化失败 ({}): invalid type: null, expected ")))
          << decoded.error();
      EXPECT_TRUE(decoded.error().ends_with("; body=" + nulls)) << decoded.error();
    }
  }
}

// Points the base URL at a peer that closes instead of answering. Each command must then fail with
// the request-failure text and its own function's name.
TEST_F(CloudFailures, APeerThatClosesIsARequestFailure) {
  RawPeer closes("");
  env.set("CLOUDBASE_FUNCTION_BASE_URL", closes.base_url());
  for (const auto& command : kCommands) {
    auto answer = run(command.name, command.args);
    ASSERT_FALSE(answer);
    EXPECT_TRUE(answer.error().starts_with("云函数请求失败 (" + command.function + "): ")) << answer.error();
  }
}

// Runs outside the fixture, so it loads the defaults, starts a TLS fake cloud and sets the
// environment itself.
TEST(MemoCommandsTls, GetMemosOverHttps) {
  testing::load_project_defaults();
  FakeCloud cloud(FakeCloud::Tls::On);
  testing::ScopedEnv env;
  env.unset("CLOUDBASE_HTTP_ACCESS_TOKEN");
  env.set("CLOUDBASE_FUNCTION_BASE_URL", cloud.base_url());
  cloud.answer("/getMemos", Reply::text(200, R"({"ok":true,"items":[{"id":"m1","uid":"u1","content":"c","createdAt":"C","isTodo":true}],"hasMore":true})"));
  CommandContext ctx;
  // The fake's CA file, so the client accepts the fake's certificate.
  ctx.http.ca_file = cloud.ca_file();
  // invoke is called directly so this context can be passed.
  auto answer = testing::invoke("get_memos", {{"uid", "u1"}, {"offset", 20}, {"kind", "todo"}}, ctx).result;
  ASSERT_TRUE(answer) << answer.error();
  EXPECT_EQ(answer->dump(),
            R"({"items":[{"id":"m1","uid":"u1","content":"c","isTodo":true,"isDone":false,"intentType":"note",)"
            R"("intentTags":[],"aiProcessedAt":null,"dueDate":null,"goalId":null,"createdAt":"C","updatedAt":""}],)"
            R"("hasMore":true})");
  // Exactly one request, with its body in the order uid, offset, kind, as over plain HTTP.
  ASSERT_EQ(cloud.requests().size(), 1u);
  EXPECT_EQ(cloud.requests()[0].body, R"({"uid":"u1","offset":20,"kind":"todo"})");
}

}  // namespace
}  // namespace vantu
