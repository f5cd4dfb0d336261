// manage_goals and manage_reviews through the router against a fake cloud: the action's
// normalisation (both spellings of the concept expansion kept apart), payloads that carry every
// given argument, and the Goal, GoalKeyResult and Review records with their defaults.
#include <gtest/gtest.h>

#include "fakes/cloud_command_test.hpp"

namespace vantu {
namespace {

using testing::bad_arg;
using testing::CloudCommandTest;
using testing::ok_reply;

using GoalCommands = CloudCommandTest;

// A goal with only the members the record requires.
const std::string kGoal = R"({"id":"g1","uid":"u1","title":"读书","createdAt":"C"})";
// Unlike countdowns, goal answers keep the record's own member order rather than byte order. The
// defaults are keyResults and matchConcepts [], periodType "month", status "active", sortOrder 0,
// deadline and the three concepts members null, and updatedAt "".
const std::string kGoalAnswer =
    R"({"id":"g1","uid":"u1","title":"读书","keyResults":[],"periodType":"month","deadline":null,)"
    R"("status":"active","sortOrder":0,"matchConcepts":[],"conceptsHash":null,"conceptsAt":null,)"
    R"("conceptsSource":null,"createdAt":"C","updatedAt":""})";
// sortOrder is -2147483648, the lowest 32-bit signed value, and it still decodes. The first key
// result has only title and target plus an unknown member, and period_type and other are ignored.
const std::string kFullGoal =
    R"({"updatedAt":"U","createdAt":"C","conceptsSource":"ai","conceptsAt":"A","conceptsHash":"h",)"
    R"("matchConcepts":["阅读","books"],"sortOrder":-2147483648,"status":"done","deadline":"2026-12-31",)"
    R"("periodType":"year","keyResults":[{"title":"k","target":null,"extra":1},)"
    R"({"current":"3","target":"10","metric":"本","title":"k2"}],"title":"t","uid":"u1","id":"g2",)"
    R"("period_type":"ignored","other":{}})";
// Each key result is written as title, metric, target, current, and any member it lacked comes out
// as null.
const std::string kFullGoalAnswer =
    R"({"id":"g2","uid":"u1","title":"t","keyResults":[{"title":"k","metric":null,"target":null,"current":null},)"
    R"({"title":"k2","metric":"本","target":"10","current":"3"}],"periodType":"year","deadline":"2026-12-31",)"
    R"("status":"done","sortOrder":-2147483648,"matchConcepts":["阅读","books"],"conceptsHash":"h",)"
    R"("conceptsAt":"A","conceptsSource":"ai","createdAt":"C","updatedAt":"U"})";
// A review with only its required members: id, uid, both period bounds and createdAt.
const std::string kReview = R"({"id":"r1","uid":"u1","periodStart":"2026-01-05","periodEnd":"2026-01-11","createdAt":"C"})";
// The review defaults are goalId, aiContent and aiPromptVersion null, periodType "week", content
// "", status "draft" and updatedAt "".
const std::string kReviewAnswer =
    R"({"id":"r1","uid":"u1","goalId":null,"periodType":"week","periodStart":"2026-01-05",)"
    R"("periodEnd":"2026-01-11","content":"","aiContent":null,"aiPromptVersion":null,"status":"draft",)"
    R"("createdAt":"C","updatedAt":""})";
// content holds a NUL escape that must survive decoding and re-encoding, and goal_id is ignored.
const std::string kFullReview =
    R"({"updatedAt":"U","createdAt":"C","status":"done","aiPromptVersion":"v2","aiContent":"好",)"
    R"("content":"😀\u0000","periodEnd":"e","periodStart":"s","periodType":"month","goalId":"g1","uid":"u1",)"
    R"("id":"r2","goal_id":"ignored"})";
const std::string kFullReviewAnswer =
    R"({"id":"r2","uid":"u1","goalId":"g1","periodType":"month","periodStart":"s","periodEnd":"e",)"
    R"("content":"😀\u0000","aiContent":"好","aiPromptVersion":"v2","status":"done","createdAt":"C","updatedAt":"U"})";

// The action is trimmed and lower-cased but otherwise kept, so "Expand_Concepts" goes out as
// "expand_concepts" and "expandConcepts" as "expandconcepts", two different actions. Goal payloads
// follow the order action, uid, id, title, periodType, deadline, status, keyResults, sortOrder,
// matchConcepts. Review payloads follow action, uid, id, goalId, periodType, periodStart,
// periodEnd, content, status, aiContent. Nulls are dropped, keyResults goes out as given (even an
// object or 3.5), sortOrder 2147483647 is accepted, and a delete still sends its title.
TEST_F(GoalCommands, PayloadsCarryTheNormalisedActionAndEveryGivenArgument) {
  const Json goal = Json::parse(kGoal);
  const Json review = Json::parse(kReview);
  // Both routes answer with an empty list and one item, so every action's reply decodes.
  expect_payloads(
      {{"/manageGoals", {{"items", Json::array()}, {"item", goal}}},
       {"/manageReviews", {{"items", Json::array()}, {"item", review}}}},
      {
          {"manage_goals", {{"action", " List\t"}, {"uid", ""}}, "/manageGoals", R"({"action":"list","uid":""})"},
          {"manage_goals", {{"action", "Expand_Concepts"}, {"uid", "u1"}, {"id", "g1"}}, "/manageGoals",
           R"({"action":"expand_concepts","uid":"u1","id":"g1"})"},
          {"manage_goals", {{"action", "expandConcepts"}, {"uid", "u1"}, {"id", "g1"}}, "/manageGoals",
           R"({"action":"expandconcepts","uid":"u1","id":"g1"})"},
          {"manage_goals",
           {{"matchConcepts", {"a", ""}}, {"sortOrder", -5}, {"keyResults", {{{"title", "k"}, {"target", 10}}}},
            {"status", "active"}, {"deadline", ""}, {"periodType", "week"}, {"title", " \"t\" "}, {"id", "g1"},
            {"uid", "u1"}, {"action", "UPDATE"}},
           "/manageGoals",
           R"({"action":"update","uid":"u1","id":"g1","title":" \"t\" ","periodType":"week","deadline":"",)"
           R"("status":"active","keyResults":[{"title":"k","target":10}],"sortOrder":-5,"matchConcepts":["a",""]})"},
          {"manage_goals",
           {{"action", "update"}, {"uid", "u1"}, {"id", "g1"}, {"deadline", nullptr}, {"keyResults", nullptr},
            {"sortOrder", nullptr}, {"matchConcepts", nullptr}},
           "/manageGoals", R"({"action":"update","uid":"u1","id":"g1"})"},
          {"manage_goals", {{"action", "create"}, {"uid", "u1"}, {"keyResults", {{"z", 1}, {"a", 2}}}}, "/manageGoals",
           R"({"action":"create","uid":"u1","keyResults":{"z":1,"a":2}})"},
          {"manage_goals", {{"action", "create"}, {"uid", "u1"}, {"keyResults", 3.5}, {"sortOrder", 2147483647}},
           "/manageGoals", R"({"action":"create","uid":"u1","keyResults":3.5,"sortOrder":2147483647})"},
          {"manage_goals", {{"action", "Delete"}, {"uid", "u1"}, {"id", "g1"}, {"title", "sent anyway"}},
           "/manageGoals", R"({"action":"delete","uid":"u1","id":"g1","title":"sent anyway"})"},
          {"manage_reviews",
           {{"aiContent", std::string("😀\0", 5)}, {"status", "draft"}, {"content", ""}, {"periodEnd", "e"}, {"periodStart", "s"},
            {"periodType", "week"}, {"goalId", "g1"}, {"id", "r1"}, {"uid", "u1"}, {"action", " Create"}},
           "/manageReviews",
           R"({"action":"create","uid":"u1","id":"r1","goalId":"g1","periodType":"week","periodStart":"s",)"
           R"("periodEnd":"e","content":"","status":"draft","aiContent":"😀\u0000"})"},
          {"manage_reviews", {{"action", "list"}, {"uid", "u1"}, {"goalId", nullptr}, {"aiContent", nullptr}},
           "/manageReviews", R"({"action":"list","uid":"u1"})"},
      });
}

// Goals are decoded strictly. target must be text, so 10 fails. sortOrder must fit a 32-bit signed
// integer, so 2147483648, one past 2147483647, fails, and so does 1.5. A null status is not
// replaced by its default, keyResults must be a list, and createdAt is required.
TEST_F(GoalCommands, GoalAnswersFillDefaultsAndRefuseWrongKinds) {
  auto body = ok_reply;
  auto decode_error = [](const std::string& members, const std::string& detail) {
    return testing::decode_error("manageGoals", members, detail);
  };
  // Wraps the given members into a one-goal list next to the required members.
  auto items = [](const std::string& goal_members) {
    return R"("items":[{"id":"g1","uid":"u1","title":"t","createdAt":"C",)" + goal_members + "}]";
  };
  const std::string numeric_target = items(R"("keyResults":[{"title":"k","target":10}])");
  const std::string wide_sort = items(R"("sortOrder":2147483648)");
  const std::string fraction_sort = items(R"("sortOrder":1.5)");
  const std::string null_status = items(R"("status":null)");
  const std::string key_results_object = items(R"("keyResults":{"title":"k"})");
  const std::string no_created = R"("items":[{"id":"g1","uid":"u1","title":"t"}])";
  expect_answers(
      "manage_goals", {{"action", "list"}, {"uid", "u1"}}, "/manageGoals",
      {
          {"two goals", body(R"("items":[)" + kGoal + "," + kFullGoal + "]"),
           R"({"items":[)" + kGoalAnswer + "," + kFullGoalAnswer + "]}", true},
          {"a numeric target", body(numeric_target),
           decode_error(numeric_target, "invalid type: integer `10`, expected a string at `items[0].keyResults[0].target`"),
           false},
          {"sortOrder outside 32 bits", body(wide_sort),
           decode_error(wide_sort, "invalid value: integer `2147483648`, expected i32 at `items[0].sortOrder`"), false},
          {"sortOrder with a fraction", body(fraction_sort),
           decode_error(fraction_sort, "invalid type: floating point `1.5`, expected i32 at `items[0].sortOrder`"), false},
          {"null status", body(null_status),
           decode_error(null_status, "invalid type: null, expected a string at `items[0].status`"), false},
          {"key results as an object", body(key_results_object),
           decode_error(key_results_object, "invalid type: map, expected a sequence at `items[0].keyResults`"), false},
          {"no createdAt", body(no_created), decode_error(no_created, "missing field `createdAt` at `items[0]`"), false},
      });
  // Create, update and both spellings of the concept expansion each answer with one item.
  for (const char* action : {"create", "update", "expandconcepts", "expand_concepts"}) {
    SCOPED_TRACE(action);
    expect_answers("manage_goals", {{"action", action}, {"uid", "u1"}}, "/manageGoals",
                   {{"one goal", body(R"("item":)" + kGoal), R"({"item":)" + kGoalAnswer + "}", true},
                    {"a list instead", body(R"("items":[])"), decode_error(R"("items":[])", "missing field `item`"),
                     false}});
  }
  // Delete answers {"ok":true} whatever the reply's members.
  expect_answers("manage_goals", {{"action", "delete"}, {"uid", "u1"}, {"id", "g1"}}, "/manageGoals",
                 {{"deleted", body(R"("id":"g1")"), R"({"ok":true})", true}});
}

// Reviews need periodEnd; update answers with the full review, and delete answers {"ok":true}.
TEST_F(GoalCommands, ReviewAnswersFillDefaults) {
  auto body = ok_reply;
  expect_answers("manage_reviews", {{"action", "list"}, {"uid", "u1"}}, "/manageReviews",
                 {{"two reviews", body(R"("items":[)" + kReview + "," + kFullReview + "]"),
                   R"({"items":[)" + kReviewAnswer + "," + kFullReviewAnswer + "]}", true},
                  {"a review without periodEnd", body(R"("items":[{"id":"r","uid":"u","periodStart":"s","createdAt":"C"}])"),
                   testing::decode_error("manageReviews", R"("items":[{"id":"r","uid":"u","periodStart":"s","createdAt":"C"}])",
                                         "missing field `periodEnd` at `items[0]`"),
                   false}});
  expect_answers("manage_reviews", {{"action", "update"}, {"uid", "u1"}, {"id", "r1"}}, "/manageReviews",
                 {{"the review", body(R"("item":)" + kFullReview), R"({"item":)" + kFullReviewAnswer + "}", true}});
  expect_answers("manage_reviews", {{"action", "delete"}, {"uid", "u1"}, {"id", "r1"}}, "/manageReviews",
                 {{"deleted", body(R"("deleted":1)"), R"({"ok":true})", true}});
}

// Reviews accept no concept expansion in either spelling, and goals reject the hyphenated
// spelling. These texts read "未知 action：" rather than the countdown wording. Argument types are
// checked even with an unknown action, as "archive" with a boolean deadline shows, and aiContent
// refuses both a map and a list.
TEST_F(GoalCommands, UnknownActionsAndArgumentErrorsSendNothing) {
  // Here the command is the first argument of each call, unlike the countdown test's bound lambda.
  const auto& bad = bad_arg;
  expect_refusals({
      {"manage_reviews", {{"action", "expandconcepts"}, {"uid", "u1"}}, "未知 action：expandconcepts"},
      {"manage_reviews", {{"action", " Expand_Concepts "}, {"uid", "u1"}}, "未知 action：expand_concepts"},
      {"manage_reviews", {{"action", ""}, {"uid", "u1"}}, "未知 action："},
      {"manage_goals", {{"action", " Archive "}, {"uid", "u1"}}, "未知 action：archive"},
      {"manage_goals", {{"action", "expand-concepts"}, {"uid", "u1"}}, "未知 action：expand-concepts"},
      {"manage_goals", {{"action", "list"}}, testing::missing_arg("manage_goals", "uid")},
      {"manage_goals", {{"action", "update"}, {"uid", "u1"}, {"sortOrder", 1.5}},
       bad("manage_goals", "sortOrder", "invalid type: floating point `1.5`, expected i32")},
      {"manage_goals", {{"action", "update"}, {"uid", "u1"}, {"sortOrder", 2147483648LL}},
       bad("manage_goals", "sortOrder", "invalid value: integer `2147483648`, expected i32")},
      {"manage_goals", {{"action", "update"}, {"uid", "u1"}, {"matchConcepts", {"a", 1}}},
       bad("manage_goals", "matchConcepts", "invalid type: integer `1`, expected a string")},
      {"manage_goals", {{"action", "archive"}, {"uid", "u1"}, {"deadline", false}},
       bad("manage_goals", "deadline", "invalid type: boolean `false`, expected a string")},
      {"manage_reviews", {{"action", "update"}, {"uid", "u1"}, {"aiContent", {{"text", "x"}}}},
       bad("manage_reviews", "aiContent", "invalid type: map, expected a string")},
      {"manage_reviews", {{"action", "update"}, {"uid", "u1"}, {"aiContent", {"x"}}},
       bad("manage_reviews", "aiContent", "invalid type: sequence, expected a string")},
      {"manage_reviews", {{"action", 1}, {"uid", "u1"}},
       bad("manage_reviews", "action", "invalid type: integer `1`, expected a string")},
  });
}

}  // namespace
}  // namespace vantu
