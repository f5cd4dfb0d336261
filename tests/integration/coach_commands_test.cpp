// coach_challenge_goal and coach_review_value through the router against a fake cloud: thin
// relays whose payloads carry every given argument byte for byte, and whose answers are the
// records with their defaults.
#include <gtest/gtest.h>

#include "fakes/cloud_command_test.hpp"

namespace vantu {
namespace {

using testing::CloudCommandTest;
using testing::expect_answer;
using testing::Reply;

using CoachCommands = CloudCommandTest;

// Each command sends its arguments in one fixed key order, whatever order they were given in. The
// goal challenge uses uid, goalId, title, periodType, deadline, keyResults; the review uses uid,
// reviewId, content, periodType, periodStart, periodEnd, goalId. Strings go out untrimmed, empty
// strings are kept, null arguments are left out, and keyResults is passed on as given, even as
// plain text.
TEST_F(CoachCommands, PayloadsCarryTheGivenArgumentsUnchanged) {
  // An empty challenge object is enough for both routes to decode, so every case succeeds and only
  // the payload is compared.
  cloud.answer("/coachChallengeGoal", Reply::ok({{"challenge", Json::object()}}));
  cloud.answer("/coachReviewValue", Reply::ok({{"challenge", Json::object()}}));
  struct Case {
    std::string command;
    Json args;
    std::string payload;
  };
  const Case cases[] = {
      {"coach_challenge_goal", Json{{"uid", "u1"}}, R"({"uid":"u1"})"},
      {"coach_challenge_goal", Json{{"uid", ""}, {"deadline", nullptr}, {"keyResults", nullptr}}, R"({"uid":""})"},
      {"coach_challenge_goal",
       Json{{"keyResults", {{"kr1", {1, " x "}}}}, {"deadline", ""}, {"periodType", " Month "}, {"title", " 跑 "},
            {"goalId", "g1"}, {"uid", " u1 "}},
       R"({"uid":" u1 ","goalId":"g1","title":" 跑 ","periodType":" Month ","deadline":"",)"
       R"("keyResults":{"kr1":[1," x "]}})"},
      {"coach_challenge_goal", Json{{"uid", "u1"}, {"keyResults", "text"}}, R"({"uid":"u1","keyResults":"text"})"},
      {"coach_review_value", Json{{"uid", "u1"}}, R"({"uid":"u1"})"},
      {"coach_review_value",
       Json{{"goalId", "g"}, {"periodEnd", "2026-12-31"}, {"periodStart", "2026-12-01"}, {"periodType", "month"},
            {"content", " 复盘\n "}, {"reviewId", "r1"}, {"uid", "u1"}},
       R"({"uid":"u1","reviewId":"r1","content":" 复盘\n ","periodType":"month","periodStart":"2026-12-01",)"
       R"("periodEnd":"2026-12-31","goalId":"g"})"},
      {"coach_review_value", Json{{"uid", "u1"}, {"content", nullptr}, {"goalId", ""}},
       R"({"uid":"u1","goalId":""})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.dump());
    auto answer = run(c.command, c.args);
    ASSERT_TRUE(answer) << answer.error();
    // The latest request is the one this case's run sent.
    EXPECT_EQ(cloud.requests().back().body, c.payload);
  }
}

// Missing challenge members fill in as empty lists and empty text, an absent promptVersion becomes
// null, and unknown members at either level are dropped. An explicit null is not replaced by a
// default: null questions or a null aiContent fails decoding. The error path names the member, as
// in `challenge.questions[1]`.
TEST_F(CoachCommands, AnswersTheRecordsWithDefaults) {
  struct Case {
    std::string command;
    std::string reply;
    std::string answer;  // compact JSON, or the error text
    bool ok;
  };
  const Case cases[] = {
      {"coach_challenge_goal", R"({"ok":true,"challenge":{}})",
       R"({"challenge":{"questions":[],"rewrite":"","verdict":""},"promptVersion":null})", true},
      {"coach_challenge_goal",
       R"({"ok":true,"promptVersion":"v3","extra":1,"challenge":{"verdict":"模糊","rewrite":"r","questions":["q1"],"x":2}})",
       R"({"challenge":{"questions":["q1"],"rewrite":"r","verdict":"模糊"},"promptVersion":"v3"})", true},
      {"coach_challenge_goal", R"({"ok":true})",
       R"(云函数响应反序列化失败 (coachChallengeGoal): missing field `challenge`; body={"ok":true})", false},
      {"coach_challenge_goal", R"({"ok":true,"challenge":{"questions":null}})",
       "云函数响应反序列化失败 (coachChallengeGoal): invalid type: null, expected a sequence at "
       R"(`challenge.questions`; body={"ok":true,"challenge":{"questions":null}})",
       false},
      {"coach_review_value", R"({"ok":true,"challenge":{},"promptVersion":null})",
       R"({"aiContent":"","challenge":{"questions":[],"summary":"","cutCandidates":[]},"promptVersion":null})", true},
      {"coach_review_value",
       R"({"ok":true,"challenge":{"cutCandidates":["c"],"summary":"s","questions":["q"]},"aiContent":"a","promptVersion":"p"})",
       R"({"aiContent":"a","challenge":{"questions":["q"],"summary":"s","cutCandidates":["c"]},"promptVersion":"p"})",
       true},
      {"coach_review_value", R"({"ok":true,"challenge":{"questions":["q",1]}})",
       "云函数响应反序列化失败 (coachReviewValue): invalid type: integer `1`, expected a string at "
       R"(`challenge.questions[1]`; body={"ok":true,"challenge":{"questions":["q",1]}})",
       false},
      {"coach_review_value", R"({"ok":true,"challenge":{},"aiContent":null})",
       "云函数响应反序列化失败 (coachReviewValue): invalid type: null, expected a string at "
       R"(`aiContent`; body={"ok":true,"challenge":{},"aiContent":null})",
       false},
      {"coach_review_value", R"({"ok":false,"code":"NEED_LOGIN","error":"请先登录"})", "[NEED_LOGIN] 请先登录", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply);
    // The review command calls /coachReviewValue and the goal command calls /coachChallengeGoal.
    // The error texts carry those names too.
    const std::string path = c.command == "coach_review_value" ? "/coachReviewValue" : "/coachChallengeGoal";
    cloud.answer(path, Reply::text(200, c.reply, "application/json"));
    // The arguments stay fixed because only the reply varies here.
    auto answer = run(c.command, Json{{"uid", "u1"}});
    expect_answer(answer, c.ok, c.answer);
  }
}

// Each refusal names the offending key and the command. The cases are a missing uid, a number or
// null where a string is needed, a numeric deadline, and a list given as content.
TEST_F(CoachCommands, ArgumentErrorsSendNothing) {
  expect_refusals({
      {"coach_challenge_goal", Json{{"title", "x"}},
       "invalid args `uid` for command `coach_challenge_goal`: command coach_challenge_goal missing required key uid"},
      {"coach_challenge_goal", Json{{"uid", 7}},
       "invalid args `uid` for command `coach_challenge_goal`: invalid type: integer `7`, expected a string"},
      {"coach_challenge_goal", Json{{"uid", "u1"}, {"deadline", 20261231}},
       "invalid args `deadline` for command `coach_challenge_goal`: invalid type: integer `20261231`, expected a "
       "string"},
      {"coach_review_value", Json{{"uid", "u1"}, {"content", {"a"}}},
       "invalid args `content` for command `coach_review_value`: invalid type: sequence, expected a string"},
      {"coach_review_value", Json{{"uid", nullptr}},
       "invalid args `uid` for command `coach_review_value`: invalid type: null, expected a string"},
  });
}

}  // namespace
}  // namespace vantu
