// get_memos, create_memo, update_memo and delete_memo through the router against a fake cloud:
// the payloads byte for byte, the Memo record with its snake_case spellings and defaults, and the
// argument errors that send nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

#include "fakes/cloud_command_test.hpp"

namespace vantu {
namespace {

using testing::bad_arg;
using testing::CloudCommandTest;
using testing::missing_arg;
using testing::ok_reply;

using MemoCommands = CloudCommandTest;

// A memo with only id, uid, content and createdAt. The no_created row below shows that a memo
// without createdAt fails, so this is the least a reply can carry.
const std::string kRequiredOnly =
    R"({"id":"m1","uid":"u1","content":"买牛奶","createdAt":"2026-01-02T03:04:05Z"})";
// kRequiredOnly as answered: all twelve keys in camelCase in one fixed order, with the absent ones
// filled in. isTodo and isDone are false, intentType is "note", intentTags is empty, the three
// optional members are null and updatedAt is an empty string.
const std::string kRequiredOnlyAnswer =
    R"({"id":"m1","uid":"u1","content":"买牛奶","isTodo":false,"isDone":false,"intentType":"note",)"
    R"("intentTags":[],"aiProcessedAt":null,"dueDate":null,"goalId":null,)"
    R"("createdAt":"2026-01-02T03:04:05Z","updatedAt":""})";
// Every member in snake_case, in an order of its own, with a member the record does not name.
const std::string kSnakeCase =
    R"({"updated_at":"U","created_at":"C","goal_id":"g1","due_date":"2026-05-01","ai_processed_at":"A",)"
    R"("intent_tags":["work","家"],"intent_type":"todo","is_done":true,"is_todo":true,"content":"c",)"
    R"("uid":"u1","id":"m2","extra":{"x":1}})";
// kSnakeCase as answered: each snake_case member lands under its camelCase key, the keys follow
// the order of kRequiredOnlyAnswer rather than the reply's own, and "extra" is dropped.
const std::string kFullAnswer =
    R"({"id":"m2","uid":"u1","content":"c","isTodo":true,"isDone":true,"intentType":"todo",)"
    R"("intentTags":["work","家"],"aiProcessedAt":"A","dueDate":"2026-05-01","goalId":"g1",)"
    R"("createdAt":"C","updatedAt":"U"})";

// Parsed during static initialisation. The create and update replies in the payload test carry it,
// so their decode succeeds and the test looks at the request alone.
const Json kMemo = Json::parse(kRequiredOnly);

// Each row gives the command, its arguments, the path it must reach and the exact request body.
// Arguments arrive in varied orders, but each body keeps one order: get_memos sends uid, offset,
// kind; create_memo sends uid, content, intentType, dueDate, goalId; update_memo sends id, uid,
// content, isDone, dueDate, goalId; delete_memo sends id, uid.
TEST_F(MemoCommands, PayloadsFollowTheFixedOrderAndLeaveOutWhatWasNotGiven) {
  const std::string odd = std::string("say \"hi\" 😀 ") + '\0' + " end\\";
  expect_payloads(
      {{"/getMemos", {{"items", Json::array()}}},
       {"/createMemo", {{"memo", kMemo}}},
       {"/updateMemo", {{"memo", kMemo}}},
       {"/deleteMemo", Json::object()}},
      {
          {"get_memos", {{"uid", "u1"}}, "/getMemos", R"({"uid":"u1","offset":0})"},
          {"get_memos", {{"uid", ""}, {"offset", -5}}, "/getMemos", R"({"uid":"","offset":0})"},
          {"get_memos", {{"uid", "u1"}, {"offset", nullptr}, {"kind", nullptr}}, "/getMemos",
           R"({"uid":"u1","offset":0})"},
          {"get_memos", {{"kind", " \u3000TODO\t"}, {"offset", 40}, {"uid", "u1"}}, "/getMemos",
           R"({"uid":"u1","offset":40,"kind":"todo"})"},
          {"get_memos", {{"uid", "u1"}, {"kind", "Note"}, {"offset", 9223372036854775807LL}}, "/getMemos",
           R"({"uid":"u1","offset":9223372036854775807,"kind":"note"})"},
          {"get_memos", {{"uid", "u1"}, {"kind", "notes"}, {"offset", INT64_MIN}}, "/getMemos",
           R"({"uid":"u1","offset":0})"},
          {"get_memos", {{"uid", "u1"}, {"kind", ""}}, "/getMemos", R"({"uid":"u1","offset":0})"},
          // Only ASCII letters are lower-cased: a full-width "ＴＯＤＯ" is no kind.
          {"get_memos", {{"uid", "u1"}, {"kind", "ＴＯＤＯ"}}, "/getMemos", R"({"uid":"u1","offset":0})"},
          {"create_memo", {{"intentType", "todo"}, {"content", ""}, {"uid", "u1"}}, "/createMemo",
           R"({"uid":"u1","content":"","intentType":"todo"})"},
          {"create_memo", {{"uid", "u1"}, {"content", odd}, {"intentType", " Note "}, {"dueDate", nullptr}},
           "/createMemo", R"({"uid":"u1","content":"say \"hi\" 😀 \u0000 end\\","intentType":" Note "})"},
          {"create_memo",
           {{"goalId", "g1"}, {"dueDate", ""}, {"uid", "u1"}, {"content", " c "}, {"intentType", "todo"}},
           "/createMemo", R"({"uid":"u1","content":" c ","intentType":"todo","dueDate":"","goalId":"g1"})"},
          {"update_memo", {{"uid", "u1"}, {"id", "m1"}}, "/updateMemo", R"({"id":"m1","uid":"u1"})"},
          {"update_memo", {{"uid", "u1"}, {"id", "m1"}, {"isDone", false}, {"content", nullptr}},
           "/updateMemo", R"({"id":"m1","uid":"u1","isDone":false})"},
          {"update_memo",
           {{"goalId", ""}, {"dueDate", ""}, {"isDone", true}, {"content", "新"}, {"uid", "u1"}, {"id", "m1"}},
           "/updateMemo", R"({"id":"m1","uid":"u1","content":"新","isDone":true,"dueDate":"","goalId":""})"},
          {"delete_memo", {{"uid", "u1"}, {"id", "m1"}}, "/deleteMemo", R"({"id":"m1","uid":"u1"})"},
      });
}

// Every row calls get_memos with the same arguments and differs only in the reply. An answer is
// compared byte for byte; a failure is compared with the decode-error text that quotes the reply's
// members.
TEST_F(MemoCommands, GetMemosAnswersEveryMemoWithAllTwelveKeys) {
  // body receives each reply's members without surrounding braces, which is why every text below
  // begins with a member name.
  auto body = ok_reply;
  // Fixes the function name to getMemos, so a row supplies only the members it sent and the detail
  // after the colon.
  auto decode_error = [](const std::string& members, const std::string& detail) {
    return testing::decode_error("getMemos", members, detail);
  };
  // One camelCase memo and one snake_case memo in one list; the answer shows both spellings decode
  // to the same record.
  const std::string two = R"("items":[)" + kRequiredOnly + "," + kSnakeCase + "]";
  // null is accepted for aiProcessedAt, dueDate and the snake_case goal_id and is answered as
  // null, unlike the null intentType below.
  const std::string nulls =
      R"("items":[{"id":"m1","uid":"u1","content":"c","createdAt":"C","aiProcessedAt":null,"dueDate":null,"goal_id":null}])";
  // An escaped quote in the id, an empty uid, and an emoji, NUL and newline in the content all
  // come back with the same escapes.
  const std::string odd = R"("items":[{"id":"m\"1","uid":"","content":"😀\u0000\n","createdAt":"C"}])";
  // Both spellings of one member count as a duplicate, reported under the camelCase name.
  const std::string twice = R"("items":[{"id":"m1","uid":"u1","content":"c","createdAt":"C","isTodo":true,"is_todo":true}])";
  // intentType defaults to "note" only when absent; an explicit null is a type error.
  const std::string null_default = R"("items":[{"id":"m1","uid":"u1","content":"c","createdAt":"C","intentType":null}])";
  // createdAt is required even though updatedAt defaults to an empty string.
  const std::string no_created = R"("items":[{"id":"m1","uid":"u1","content":"c"}])";
  // Tags must be strings, and the error path goes down to the index, items[0].intentTags[0].
  const std::string number_tag = R"("items":[{"id":"m1","uid":"u1","content":"c","createdAt":"C","intentTags":[1]}])";
  // hasMore defaults to false when absent. Its snake_case spelling is not read at the list level,
  // although memo members accept snake_case. A hasMore given as text fails the whole answer.
  expect_answers(
      "get_memos", {{"uid", "u1"}}, "/getMemos",
      {
          {"two memos, more to come", body(two + R"(,"hasMore":true)"),
           R"({"items":[)" + kRequiredOnlyAnswer + "," + kFullAnswer + R"(],"hasMore":true})", true},
          {"no hasMore; has_more is not read", body(R"("items":[],"has_more":true)"),
           R"({"items":[],"hasMore":false})", true},
          {"null optional members are none", body(nulls),
           R"({"items":[{"id":"m1","uid":"u1","content":"c","isTodo":false,"isDone":false,"intentType":"note",)"
           R"("intentTags":[],"aiProcessedAt":null,"dueDate":null,"goalId":null,"createdAt":"C","updatedAt":""}],)"
           R"("hasMore":false})",
           true},
          {"texts pass byte for byte", body(odd),
           R"({"items":[{"id":"m\"1","uid":"","content":"😀\u0000\n","isTodo":false,"isDone":false,)"
           R"("intentType":"note","intentTags":[],"aiProcessedAt":null,"dueDate":null,"goalId":null,)"
           R"("createdAt":"C","updatedAt":""}],"hasMore":false})",
           true},
          {"no items", body(R"("hasMore":false)"), decode_error(R"("hasMore":false)", "missing field `items`"),
           false},
          {"a memo without createdAt", body(no_created),
           decode_error(no_created, "missing field `createdAt` at `items[0]`"), false},
          {"isTodo given twice", body(twice), decode_error(twice, "duplicate field `isTodo` at `items[0]`"), false},
          {"null in a defaulted member", body(null_default),
           decode_error(null_default, "invalid type: null, expected a string at `items[0].intentType`"), false},
          {"a number among the tags", body(number_tag),
           decode_error(number_tag, "invalid type: integer `1`, expected a string at `items[0].intentTags[0]`"),
           false},
          {"hasMore as text", body(R"("items":[],"hasMore":"yes")"),
           decode_error(R"("items":[],"hasMore":"yes")",
                        R"(invalid type: string "yes", expected a boolean at `hasMore`)"),
           false},
      });
}

// create_memo and update_memo decode the same reply: a required memo and an optional deduped flag.
// Both answer memo then deduped, whatever order the reply used.
TEST_F(MemoCommands, CreateAndUpdateAnswerTheMemoAndWhetherItWasDeduped) {
  // Runs the same rows for both commands; the braced pairs of string literals give const char*
  // members.
  for (const auto& [command, path] :
       {std::pair{"create_memo", "/createMemo"}, std::pair{"update_memo", "/updateMemo"}}) {
    // Names the command in any failure, since both passes use identical row names.
    SCOPED_TRACE(command);
    // One argument set holds what either command needs: uid, content and intentType for create,
    // and uid and id for update. The rows expect success, so the key a command does not use is
    // tolerated.
    const Json args = {{"uid", "u1"}, {"id", "m1"}, {"content", "c"}, {"intentType", "todo"}};
    // The path without its slash: "/createMemo" gives "createMemo", the name the decode error
    // quotes.
    const std::string function = std::string(path).substr(1);
    // A missing deduped is answered false, and the reply's extra "ok" member is not answered. A
    // null memo fails as a type error, not as a missing field.
    expect_answers(
        command, args, path,
        {
            {"deduped", R"({"ok":true,"deduped":true,"memo":)" + kSnakeCase + "}",
             R"({"memo":)" + kFullAnswer + R"(,"deduped":true})", true},
            {"no deduped", R"({"memo":)" + kRequiredOnly + R"(,"ok":true})",
             R"({"memo":)" + kRequiredOnlyAnswer + R"(,"deduped":false})", true},
            {"no memo", R"({"ok":true,"deduped":false})",
             "云函数响应反序列化失败 (" + function + R"(): missing field `memo`; body={"ok":true,"deduped":false})",
             false},
            {"memo null", R"({"ok":true,"memo":null})",
             "云函数响应反序列化失败 (" + function +
                 R"(): invalid type: null, expected struct Memo at `memo`; body={"ok":true,"memo":null})",
             false},
        });
  }
}

// A successful delete answers {"ok":true} whatever else the reply carried, such as deleted and id.
// ok false with a code and an error becomes "[code] error".
TEST_F(MemoCommands, DeleteAnswersOk) {
  expect_answers("delete_memo", {{"uid", "u1"}, {"id", "m1"}}, "/deleteMemo",
                 {
                     {"bare", R"({"ok":true})", R"({"ok":true})", true},
                     {"with other members", R"({"deleted":1,"ok":true,"id":"m1"})", R"({"ok":true})", true},
                     {"ok false", R"({"ok":false,"code":"NOT_FOUND","error":"备忘不存在"})", "[NOT_FOUND] 备忘不存在",
                      false},
                 });
}

// Each row is refused with the bridge's text, and nothing reaches the fake cloud. The first row
// shows a missing uid is reported before a bad offset. offset must be an i64, so 2.5, "5" and 2^63
// are refused; 2^63 is one past the INT64_MAX that the payload test accepts.
TEST_F(MemoCommands, ArgumentErrorsComeFromTheBridgeAndSendNothing) {
  // Short aliases keep the rows on one line; both helpers take the command and the key.
  const auto& bad = bad_arg;
  const auto& missing = missing_arg;
  // A null content is a type error here, although a null optional argument counts as absent. A
  // number or a list is refused wherever a string is expected, dueDate and id included.
  expect_refusals({
      {"get_memos", {{"offset", 2.5}}, missing("get_memos", "uid")},
      {"get_memos", {{"uid", "u1"}, {"offset", 2.5}}, bad("get_memos", "offset", "invalid type: floating point `2.5`, expected i64")},
      {"get_memos", {{"uid", "u1"}, {"offset", "5"}}, bad("get_memos", "offset", R"(invalid type: string "5", expected i64)")},
      {"get_memos", {{"uid", "u1"}, {"offset", 9223372036854775808ULL}},
       bad("get_memos", "offset", "invalid value: integer `9223372036854775808`, expected i64")},
      {"get_memos", {{"uid", "u1"}, {"kind", 1}}, bad("get_memos", "kind", "invalid type: integer `1`, expected a string")},
      {"create_memo", {{"uid", "u1"}, {"content", "c"}}, missing("create_memo", "intentType")},
      {"create_memo", {{"uid", "u1"}, {"content", nullptr}, {"intentType", "todo"}},
       bad("create_memo", "content", "invalid type: null, expected a string")},
      {"create_memo", {{"uid", "u1"}, {"content", "c"}, {"intentType", "todo"}, {"goalId", Json::array()}},
       bad("create_memo", "goalId", "invalid type: sequence, expected a string")},
      {"update_memo", {{"uid", "u1"}}, missing("update_memo", "id")},
      {"update_memo", {{"id", "m1"}, {"uid", "u1"}, {"isDone", "true"}},
       bad("update_memo", "isDone", R"(invalid type: string "true", expected a boolean)")},
      {"update_memo", {{"id", "m1"}, {"uid", "u1"}, {"dueDate", 20260501}},
       bad("update_memo", "dueDate", "invalid type: integer `20260501`, expected a string")},
      {"delete_memo", {{"id", "m1"}}, missing("delete_memo", "uid")},
      {"delete_memo", {{"id", 7}, {"uid", "u1"}}, bad("delete_memo", "id", "invalid type: integer `7`, expected a string")},
  });
}

}  // namespace
}  // namespace vantu
