// get_user_profile, update_user_profile and log_user_action through the router, against a fake
// cloud: payloads byte for byte, answers, and the profile record's aliases and defaults.
#include <gtest/gtest.h>

#include "fakes/cloud_command_test.hpp"

namespace vantu {
namespace {

using testing::CloudCommandTest;
using testing::expect_answer;
using testing::Reply;

using ProfileCommands = CloudCommandTest;

// What any profile with only id and subscription turns into: email and subscriptionExpiry null,
// lists empty, languagePreference "zh", customOccupation empty, with members always in this order
// whatever order the reply used.
constexpr std::string_view kDefaultProfile =
    R"({"id":"u1","email":null,"selectedOccupations":[],"occupationDetails":[],"topics":[],)"
    R"("languagePreference":"zh","customOccupation":"","subscription":"free","subscriptionExpiry":null})";

// Each case answers the same request with a different reply body; a good reply comes back in
// camelCase with defaults filled in, while a reply that fails to parse gives an error naming the
// cloud function, the path to the bad member and the whole raw body.
TEST_F(ProfileCommands, GetUserProfileReadsTheRecordWithItsAliasesAndDefaults) {
  struct Case {
    std::string name;
    std::string reply;
    std::string answer;  // compact JSON, or the error text
    bool ok;
  };
  // A profile with both spellings of one member is a duplicate, just like the same member twice;
  // null is accepted for email and expiry but not for a list; unknown members such as uid inside
  // the profile and extra at the top are dropped.
  const Case cases[] = {
      {"only the required members",
       R"({"ok":true,"exists":true,"profile":{"id":"u1","subscription":"free"}})",
       R"({"profile":)" + std::string(kDefaultProfile) + R"(,"exists":true})", true},
      {"snake_case spellings and unknown members",
       R"({"ok":true,"exists":false,"extra":1,"profile":{"id":"u1","email":"a@b.c",)"
       R"("selected_occupations":["developer"],"occupation_details":["web"],"topics":["ai"],)"
       R"("language_preference":"en","custom_occupation":"x","subscription":"pro",)"
       R"("subscription_expiry":"2030-01-01","uid":"ignored"}})",
       R"({"profile":{"id":"u1","email":"a@b.c","selectedOccupations":["developer"],)"
       R"("occupationDetails":["web"],"topics":["ai"],"languagePreference":"en","customOccupation":"x",)"
       R"("subscription":"pro","subscriptionExpiry":"2030-01-01"},"exists":false})",
       true},
      {"null email and expiry are none",
       R"({"ok":true,"exists":true,"profile":{"id":"u1","subscription":"free","email":null,)"
       R"("subscriptionExpiry":null}})",
       R"({"profile":)" + std::string(kDefaultProfile) + R"(,"exists":true})", true},
      {"null list",
       R"({"ok":true,"exists":true,"profile":{"id":"u1","subscription":"free","selectedOccupations":null}})",
       "云函数响应反序列化失败 (getUserProfile): invalid type: null, expected a sequence at "
       "`profile.selectedOccupations`; body="
       R"({"ok":true,"exists":true,"profile":{"id":"u1","subscription":"free","selectedOccupations":null}})",
       false},
      {"both spellings",
       R"({"ok":true,"exists":true,"profile":{"id":"u1","subscription":"free","languagePreference":"zh",)"
       R"("language_preference":"en"}})",
       "云函数响应反序列化失败 (getUserProfile): duplicate field `languagePreference` at `profile`; body="
       R"({"ok":true,"exists":true,"profile":{"id":"u1","subscription":"free","languagePreference":"zh",)"
       R"("language_preference":"en"}})",
       false},
      {"a member literally twice",
       R"({"ok":true,"exists":true,"profile":{"id":"u1","subscription":"free","topics":[],"topics":["x"]}})",
       "云函数响应反序列化失败 (getUserProfile): duplicate field `topics` at `profile`; body="
       R"({"ok":true,"exists":true,"profile":{"id":"u1","subscription":"free","topics":[],"topics":["x"]}})",
       false},
      {"profile null", R"({"ok":true,"exists":false,"profile":null})",
       "云函数响应反序列化失败 (getUserProfile): invalid type: null, expected struct UserProfile at "
       R"(`profile`; body={"ok":true,"exists":false,"profile":null})",
       false},
      {"exists missing", R"({"ok":true,"profile":{"id":"u1","subscription":"free"}})",
       "云函数响应反序列化失败 (getUserProfile): missing field `exists`; body="
       R"({"ok":true,"profile":{"id":"u1","subscription":"free"}})",
       false},
      {"profile id missing", R"({"ok":true,"exists":true,"profile":{"subscription":"free"}})",
       "云函数响应反序列化失败 (getUserProfile): missing field `id` at `profile`; body="
       R"({"ok":true,"exists":true,"profile":{"subscription":"free"}})",
       false},
      {"coded failure", R"({"ok":false,"code":"NEED_LOGIN","error":"请先登录"})", "[NEED_LOGIN] 请先登录", false},
  };
  // Each round sets the reply for /getUserProfile before running, so the case alone decides what
  // the command has to parse.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    cloud.answer("/getUserProfile", Reply::text(200, c.reply, "application/json"));
    auto answer = run("get_user_profile", Json{{"uid", "u1"}});
    // expect_answer checks the compact JSON when ok is true and the error text when it is false.
    expect_answer(answer, c.ok, c.answer);
  }
  // Every request, including those whose reply failed to parse, carried only the uid, so the cases
  // differ only in the reply.
  for (const auto& sent : cloud.requests()) EXPECT_EQ(sent.body, R"({"uid":"u1"})");
}

// The reply's profile holds just id and subscription plus an extra top-level member, so every
// answer is the default profile alone and nothing from the args comes back.
TEST_F(ProfileCommands, UpdateUserProfileWritesOnlyTheGivenMembers) {
  cloud.answer("/updateUserProfile",
               Reply::ok({{"profile", {{"id", "u1"}, {"subscription", "free"}}}, {"extra", true}}));
  struct Case {
    Json args;
    std::string payload;
  };
  // The payload always starts with uid and then email, which is null when missing or null; other
  // members follow in a fixed order and appear only when given non-null, whatever the argument
  // order; an empty uid, an empty list and surrounding spaces pass through unchanged.
  const Case cases[] = {
      {Json{{"uid", "u1"}}, R"({"uid":"u1","email":null})"},
      {Json{{"uid", ""}, {"topics", Json::array()}}, R"({"uid":"","email":null,"topics":[]})"},
      {Json{{"customOccupation", "写作"}, {"topics", nullptr}, {"email", nullptr}, {"uid", "u1"},
            {"languagePreference", "en"}, {"occupationDetails", {"a", "b"}},
            {"selectedOccupations", {"developer"}}},
       R"({"uid":"u1","email":null,"selectedOccupations":["developer"],"occupationDetails":["a","b"],)"
       R"("languagePreference":"en","customOccupation":"写作"})"},
      {Json{{"uid", " u1 "}, {"email", " a@b.c "}, {"topics", {"x"}}},
       R"({"uid":" u1 ","email":" a@b.c ","topics":["x"]})"},
  };
  for (const auto& c : cases) {
    auto answer = run("update_user_profile", c.args);
    ASSERT_TRUE(answer) << answer.error();
    EXPECT_EQ(answer->dump(), R"({"profile":)" + std::string(kDefaultProfile) + "}");
    // The last request is the one this round sent, so each case checks its own payload.
    EXPECT_EQ(cloud.requests().back().body, c.payload);
  }
}

// target becomes null when it is missing or null, and metadata becomes {} when it is missing or
// null; any other metadata value, whether array, string or number, passes through as it is, and an
// object's members keep their own order (z before a).
TEST_F(ProfileCommands, LogUserActionSendsNullTargetAndEmptyMetadata) {
  cloud.answer("/logUserAction", Reply::ok({{"id", "log-1"}, {"stored", 1}}));
  struct Case {
    Json args;
    std::string payload;
  };
  const Case cases[] = {
      {Json{{"uid", "u1"}, {"action", "panel_view"}},
       R"({"uid":"u1","action":"panel_view","target":null,"metadata":{}})"},
      {Json{{"uid", "u1"}, {"action", ""}, {"target", nullptr}, {"metadata", nullptr}},
       R"({"uid":"u1","action":"","target":null,"metadata":{}})"},
      {Json{{"metadata", {{"z", 1}, {"a", {true, nullptr}}}}, {"target", "memo"}, {"action", "tool_use"},
            {"uid", "u1"}},
       R"({"uid":"u1","action":"tool_use","target":"memo","metadata":{"z":1,"a":[true,null]}})"},
      {Json{{"uid", "u1"}, {"action", "search"}, {"metadata", {1, 2}}},
       R"({"uid":"u1","action":"search","target":null,"metadata":[1,2]})"},
      {Json{{"uid", "u1"}, {"action", "search"}, {"metadata", "text"}},
       R"({"uid":"u1","action":"search","target":null,"metadata":"text"})"},
      {Json{{"uid", "u1"}, {"action", "search"}, {"metadata", 3.5}},
       R"({"uid":"u1","action":"search","target":null,"metadata":3.5})"},
  };
  for (const auto& c : cases) {
    auto answer = run("log_user_action", c.args);
    ASSERT_TRUE(answer) << answer.error();
    // The reply's own members (id, stored) are not passed on: the answer is always just
    // {"ok":true}.
    EXPECT_EQ(answer->dump(), R"({"ok":true})");
    EXPECT_EQ(cloud.requests().back().body, c.payload);
  }
}

// Each entry gives a command, its arguments and the exact error: an integer target, a missing uid,
// a non-string list element and a null uid are all refused, and when both email and topics are
// wrong only email is reported.
TEST_F(ProfileCommands, ArgumentErrorsComeFromTheBridgeAndSendNothing) {
  // Both paths have replies ready, so a refusal cannot come from the cloud having nothing to
  // answer.
  cloud.answer("/logUserAction", Reply::ok());
  cloud.answer("/updateUserProfile", Reply::ok());
  expect_refusals({
      {"log_user_action", Json{{"uid", "u1"}, {"action", "open_website"}, {"target", 5}},
       "invalid args `target` for command `log_user_action`: invalid type: integer `5`, expected a string"},
      {"log_user_action", Json{{"action", "x"}, {"target", 5}},
       "invalid args `uid` for command `log_user_action`: command log_user_action missing required key uid"},
      {"update_user_profile", Json{{"uid", "u1"}, {"topics", {"a", 1}}},
       "invalid args `topics` for command `update_user_profile`: invalid type: integer `1`, expected a string"},
      {"update_user_profile", Json{{"uid", "u1"}, {"email", false}, {"topics", 1}},
       "invalid args `email` for command `update_user_profile`: invalid type: boolean `false`, expected a string"},
      {"get_user_profile", Json{{"uid", nullptr}},
       "invalid args `uid` for command `get_user_profile`: invalid type: null, expected a string"},
  });
}

}  // namespace
}  // namespace vantu
