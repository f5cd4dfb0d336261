// manage_countdowns through the router against a fake cloud: one payload for every action, the
// action's normalisation and refusal, and answers written as plain objects with sorted keys.
#include <gtest/gtest.h>

#include "fakes/cloud_command_test.hpp"

namespace vantu {
namespace {

using testing::bad_arg;
using testing::CloudCommandTest;
using testing::ok_reply;

using CountdownCommand = CloudCommandTest;

// A countdown with only the members the record requires.
const std::string kRequiredOnly =
    R"({"id":"c1","uid":"u1","title":"生日","targetDate":"2026-07-01","category":"birthday","createdAt":"C"})";
// Its answer lists keys in byte order, with notes and updatedAt defaulting to "", recurrence to
// "once" and rule to null.
const std::string kRequiredOnlyAnswer =
    R"({"category":"birthday","createdAt":"C","id":"c1","notes":"","recurrence":"once","rule":null,)"
    R"("targetDate":"2026-07-01","title":"生日","uid":"u1","updatedAt":""})";
// Every member, a nested rule in an order of its own, snake_case and unknown members ignored.
const std::string kFull =
    R"({"updatedAt":"U","createdAt":"C","notes":"带\"引号\"","rule":{"z":[{"y":1,"b":2}],"a":null},)"
    R"("recurrence":"yearly","category":"c","targetDate":"2026-01-01","title":"t","uid":"u1","id":"c2",)"
    R"("target_date":"ignored","extra":true})";
// The rule is re-keyed at every depth: {"z":[{"y":1,"b":2}],"a":null} becomes
// {"a":null,"z":[{"b":2,"y":1}]}. The escaped quotes in notes survive, and target_date and extra
// are gone.
const std::string kFullAnswer =
    R"({"category":"c","createdAt":"C","id":"c2","notes":"带\"引号\"","recurrence":"yearly",)"
    R"("rule":{"a":null,"z":[{"b":2,"y":1}]},"targetDate":"2026-01-01","title":"t","uid":"u1","updatedAt":"U"})";

TEST_F(CountdownCommand, EveryGivenArgumentIsSentWhateverTheAction) {
  const Json item = Json::parse(kRequiredOnly);
  // The registered answer holds both an empty list and the parsed item, so every action's reply
  // decodes.
  expect_payloads(
      {{"/manageCountdowns", {{"items", Json::array()}, {"item", item}}}},
      {
          {"manage_countdowns", {{"action", "List "}, {"uid", "u1"}}, "/manageCountdowns",
           R"({"action":"list","uid":"u1"})"},
          {"manage_countdowns", {{"action", "\u3000LIST\n"}, {"uid", ""}, {"title", "带上"}}, "/manageCountdowns",
           R"({"action":"list","uid":"","title":"带上"})"},
          {"manage_countdowns",
           {{"notes", ""}, {"rule", {{"z", 1}, {"a", {true, nullptr}}}}, {"recurrence", "weekly"},
            {"category", "work"}, {"targetDate", "2026-02-30"}, {"title", " 交报告 "}, {"id", "c9"},
            {"uid", "u1"}, {"action", "Create"}},
           "/manageCountdowns",
           R"({"action":"create","uid":"u1","id":"c9","title":" 交报告 ","targetDate":"2026-02-30",)"
           R"("category":"work","recurrence":"weekly","rule":{"z":1,"a":[true,null]},"notes":""})"},
          {"manage_countdowns", {{"action", "create"}, {"uid", "u1"}, {"rule", nullptr}, {"notes", nullptr}},
           "/manageCountdowns", R"({"action":"create","uid":"u1"})"},
          {"manage_countdowns", {{"action", "create"}, {"uid", "u1"}, {"rule", Json::object()}}, "/manageCountdowns",
           R"({"action":"create","uid":"u1","rule":{}})"},
          {"manage_countdowns", {{"action", "update"}, {"uid", "u1"}, {"rule", 5}}, "/manageCountdowns",
           R"({"action":"update","uid":"u1","rule":5})"},
          {"manage_countdowns", {{"action", "update"}, {"uid", "u1"}, {"rule", std::string("😀\0", 5)}}, "/manageCountdowns",
           R"({"action":"update","uid":"u1","rule":"😀\u0000"})"},
          {"manage_countdowns", {{"action", "DELETE"}, {"uid", "u1"}, {"id", "c1"}}, "/manageCountdowns",
           R"({"action":"delete","uid":"u1","id":"c1"})"},
      });
}

// A list answer fails as a whole when any one item fails, and the error path gives the item index.
// For example, `items[1]` marks the second countdown, which lacks a category. Only camelCase
// member names are read. Delete answers {"ok":true} whatever members its reply has.
TEST_F(CountdownCommand, AnswersAreObjectsWithKeysInByteOrder) {
  auto body = ok_reply;
  // Binds the function name that this command's error texts carry.
  auto decode_error = [](const std::string& members, const std::string& detail) {
    return testing::decode_error("manageCountdowns", members, detail);
  };
  // The first item decodes, but the second lacks category, so the failure points at items[1].
  const std::string no_category =
      R"("items":[)" + kRequiredOnly + R"(,{"id":"c2","uid":"u1","title":"t","targetDate":"d","createdAt":"C"}])";
  const std::string null_notes = R"("items":[{"id":"c1","uid":"u1","title":"t","targetDate":"d","category":"c",)"
                                 R"("createdAt":"C","notes":null}])";
  const std::string null_rule = R"("items":[{"id":"c1","uid":"u1","title":"t","targetDate":"d","category":"c",)"
                                R"("createdAt":"C","rule":null}])";
  const std::string snake_only = R"("items":[{"id":"c1","uid":"u1","title":"t","target_date":"d","category":"c",)"
                                 R"("created_at":"C"}])";
  expect_answers(
      "manage_countdowns", {{"action", "list"}, {"uid", "u1"}}, "/manageCountdowns",
      {
          {"two countdowns", body(R"("items":[)" + kRequiredOnly + "," + kFull + "]"),
           R"({"items":[)" + kRequiredOnlyAnswer + "," + kFullAnswer + "]}", true},
          {"an empty list", body(R"("items":[],"item":null)"), R"({"items":[]})", true},
          {"a rule of null is null", body(null_rule),
           R"({"items":[{"category":"c","createdAt":"C","id":"c1","notes":"","recurrence":"once","rule":null,)"
           R"("targetDate":"d","title":"t","uid":"u1","updatedAt":""}]})",
           true},
          {"one countdown without a category fails the list", body(no_category),
           decode_error(no_category, "missing field `category` at `items[1]`"), false},
          {"null notes", body(null_notes),
           decode_error(null_notes, "invalid type: null, expected a string at `items[0].notes`"), false},
          {"snake_case is not read", body(snake_only),
           decode_error(snake_only, "missing field `targetDate` at `items[0]`"), false},
          {"an item instead of items", body(R"("item":)" + kRequiredOnly),
           decode_error(R"("item":)" + kRequiredOnly, "missing field `items`"), false},
      });
  // Update answers with the single item, so a reply with only items fails with "missing field
  // `item`".
  expect_answers("manage_countdowns", {{"action", "update"}, {"uid", "u1"}, {"id", "c2"}}, "/manageCountdowns",
                 {
                     {"the updated countdown", body(R"("item":)" + kFull), R"({"item":)" + kFullAnswer + "}", true},
                     {"no item", body(R"("items":[])"), decode_error(R"("items":[])", "missing field `item`"), false},
                 });
  // Delete's reply members are not decoded; a refused reply shows its code and error.
  expect_answers("manage_countdowns", {{"action", "delete"}, {"uid", "u1"}, {"id", "c2"}}, "/manageCountdowns",
                 {
                     {"deleted", body(R"("removed":1)"), R"({"ok":true})", true},
                     {"refused", R"({"ok":false,"code":"NOT_FOUND","error":"提醒事件不存在"})",
                      "[NOT_FOUND] 提醒事件不存在", false},
                 });
}

// The refusal text shows the normalised action: "Remove" appears as "remove", and blank-only as
// nothing. Full-width letters are not folded, so " ＬＩＳＴ " stays unknown, and expand_concepts is
// not a countdown action. Argument types are checked before the action, so a bad notes or
// targetDate is reported with an unknown action as well as a valid one.
TEST_F(CountdownCommand, UnknownActionsAndArgumentErrorsSendNothing) {
  // Fixes the command name for the argument-error texts.
  auto bad = [](const std::string& key, const std::string& detail) { return bad_arg("manage_countdowns", key, detail); };
  expect_refusals({
      {"manage_countdowns", {{"action", "Remove"}, {"uid", "u1"}}, "未知提醒事件操作：remove"},
      {"manage_countdowns", {{"action", "   "}, {"uid", "u1"}}, "未知提醒事件操作："},
      {"manage_countdowns", {{"action", ""}, {"uid", "u1"}}, "未知提醒事件操作："},
      {"manage_countdowns", {{"action", " ＬＩＳＴ "}, {"uid", "u1"}}, "未知提醒事件操作：ＬＩＳＴ"},
      {"manage_countdowns", {{"action", "expand_concepts"}, {"uid", "u1"}}, "未知提醒事件操作：expand_concepts"},
      {"manage_countdowns", {{"uid", "u1"}},
       testing::missing_arg("manage_countdowns", "action")},
      {"manage_countdowns", {{"action", "list"}}, testing::missing_arg("manage_countdowns", "uid")},
      {"manage_countdowns", {{"action", nullptr}, {"uid", "u1"}}, bad("action", "invalid type: null, expected a string")},
      // The arguments are read before the action is judged.
      {"manage_countdowns", {{"action", "remove"}, {"uid", "u1"}, {"notes", 1}},
       bad("notes", "invalid type: integer `1`, expected a string")},
      {"manage_countdowns", {{"action", "create"}, {"uid", "u1"}, {"targetDate", {{"y", 2026}}}},
       bad("targetDate", "invalid type: map, expected a string")},
  });
}

}  // namespace
}  // namespace vantu
