// recommend_resources through the router against a fake cloud: what each argument becomes in
// the payload (Unicode lower-casing, the limit's bounds, members only when kept) and the answer's
// records with their defaults.
#include <gtest/gtest.h>

#include "fakes/cloud_command_test.hpp"
#include "fakes/stderr_lines.hpp"

namespace vantu {
namespace {

using testing::CloudCommandTest;
using testing::expect_answer;
using testing::Reply;

// Fixes the command name so each case passes only its arguments.
class RecommendResources : public CloudCommandTest {
 protected:
  CommandResult run(Json args) { return CloudCommandTest::run("recommend_resources", std::move(args)); }
};

// The answer for a reply that carries only ok: no items, empty mode, cacheHit false and every hint
// null; answers always list their members in this order.
constexpr std::string_view kEmptyAnswer =
    R"({"items":[],"mode":"","cacheHit":false,"profileFingerprint":null,"emptyHint":null,)"
    R"("profileDeferredHint":null,"invalidated":null})";

// The fixed reply makes every answer kEmptyAnswer, so only the payload differs between cases.
TEST_F(RecommendResources, SendsOnlyWhatIsKept) {
  cloud.answer("/recommendResources", Reply::ok());
  struct Case {
    std::string name;
    Json args;
    std::string payload;
  };
  // uid is trimmed of Unicode spaces as well (ideographic, no-break) and left out when nothing
  // remains; kind is trimmed and lower-cased and kept only as tools or websites, so full-width
  // TOOLS, whose lower case is still full-width, is dropped; action is trimmed and lower-cased,
  // non-ASCII letters included, and dropped when blank.
  const Case cases[] = {
      {"no arguments", Json::object(), "{}"},
      {"uid of spaces, unknown kind, empty action", Json{{"uid", " \u3000 "}, {"kind", "people"}, {"action", "  "}},
       "{}"},
      {"uid trimmed, Tools lower-cased, limit 0", Json{{"uid", " u1 "}, {"kind", " Tools "}, {"limit", 0}},
       R"({"uid":"u1","kind":"tools","limit":1})"},
      {"capitals and Unicode space around websites, negative limit",
       Json{{"kind", "\u3000WEBSITES\u00a0"}, {"limit", -5}}, R"({"kind":"websites","limit":1})"},
      {"full-width letters lower-case to full-width ones: no kind",
       Json{{"kind", "\uff34\uff2f\uff2f\uff2c\uff33"}, {"limit", INT32_MIN}}, R"({"limit":1})"},
      {"an empty kind is left out, limit 50 is 20", Json{{"kind", ""}, {"limit", 50}}, R"({"limit":20})"},
      {"action trimmed and fully lower-cased", Json{{"action", " INVALIDATE "}, {"limit", 7}},
       R"({"limit":7,"action":"invalidate"})"},
      {"non-ASCII capitals are lower-cased too", Json{{"action", "ÄNDERN"}}, R"({"action":"ändern"})"},
      {"everything, in payload order, whatever the argument order",
       Json{{"tools", {{{"id", "t1"}}, 2}},
            {"action", "refresh"},
            {"limit", 3},
            {"goals", {{"title", "跑步"}, {"kr", {1, 2}}}},
            {"topics", Json::array()},
            {"occupations", {"developer", " 设计 "}},
            {"kind", "tools"},
            {"uid", "u1"}},
       R"({"uid":"u1","kind":"tools","occupations":["developer"," 设计 "],"topics":[],)"
       R"("goals":{"title":"跑步","kr":[1,2]},"limit":3,"action":"refresh","tools":[{"id":"t1"},2]})"},
      {"null goals and tools are left out", Json{{"goals", nullptr}, {"tools", nullptr}, {"uid", "u1"}},
       R"({"uid":"u1"})"},
      {"goals as a string is forwarded", Json{{"goals", "x"}}, R"({"goals":"x"})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto answer = run(c.args);
    ASSERT_TRUE(answer) << answer.error();
    EXPECT_EQ(answer->dump(), kEmptyAnswer);
    EXPECT_EQ(cloud.requests().back().body, c.payload);
  }
}

// 4294967296 is one past the largest 32-bit unsigned value, too big for i32, and 3.5 is not an
// integer; each refusal writes no stderr line, and afterwards no request at all has reached the
// cloud.
TEST_F(RecommendResources, ArgumentErrorsSendNothingAndWriteNothing) {
  cloud.answer("/recommendResources", Reply::ok());
  struct Case {
    Json args;
    std::string error;
  };
  const Case cases[] = {
      {Json{{"limit", 3.5}},
       "invalid args `limit` for command `recommend_resources`: invalid type: floating point `3.5`, expected i32"},
      {Json{{"limit", 4294967296LL}},
       "invalid args `limit` for command `recommend_resources`: invalid value: integer `4294967296`, expected i32"},
      {Json{{"kind", 1}},
       "invalid args `kind` for command `recommend_resources`: invalid type: integer `1`, expected a string"},
      {Json{{"occupations", "dev"}},
       "invalid args `occupations` for command `recommend_resources`: invalid type: string \"dev\", expected a "
       "sequence"},
      {Json{{"uid", "u1"}, {"action", true}},
       "invalid args `action` for command `recommend_resources`: invalid type: boolean `true`, expected a string"},
  };
  for (const auto& c : cases) {
    testing::StderrLines lines;
    auto answer = run(c.args);
    ASSERT_FALSE(answer);
    EXPECT_EQ(answer.error(), c.error);
    EXPECT_TRUE(lines.take().empty());
  }
  EXPECT_TRUE(cloud.requests().empty());
}

TEST_F(RecommendResources, AnswersTheRecordsWithDefaults) {
  struct Case {
    std::string name;
    std::string reply;
    std::string answer;  // compact JSON, or the error text
    bool ok;
  };
  // Items keep only id, score, reason, name, url, icon, description and category, in that order;
  // reason defaults to empty and the others to null, id is required, and an integer score such as
  // 3 comes back as 3.0; mode may be missing but not null, and cache_hit is not read as cacheHit.
  const Case cases[] = {
      {"empty reply", R"({"ok":true})", std::string(kEmptyAnswer), true},
      {"snake_case cache flag ignored", R"({"ok":true,"cache_hit":true})", std::string(kEmptyAnswer), true},
      {"full reply with items in another member order",
       R"({"invalidated":true,"profileDeferredHint":"d","emptyHint":"e","profileFingerprint":"fp","cacheHit":true,)"
       R"("mode":"ai","ok":true,"items":[{"category":"c","description":"x","icon":"i","url":"https://a.b",)"
       R"("name":"A","reason":"r","score":0.75,"id":"t1","more":1},{"id":"t2","score":3}]})",
       R"({"items":[{"id":"t1","score":0.75,"reason":"r","name":"A","url":"https://a.b","icon":"i",)"
       R"("description":"x","category":"c"},{"id":"t2","score":3.0,"reason":"","name":null,"url":null,)"
       R"("icon":null,"description":null,"category":null}],"mode":"ai","cacheHit":true,"profileFingerprint":"fp",)"
       R"("emptyHint":"e","profileDeferredHint":"d","invalidated":true})",
       true},
      {"item without id", R"({"ok":true,"items":[{"score":1}]})",
       R"(云函数响应反序列化失败 (recommendResources): missing field `id` at `items[0]`; body={"ok":true,"items":[{"score":1}]})",
       false},
      {"null mode", R"({"ok":true,"mode":null})",
       R"(云函数响应反序列化失败 (recommendResources): invalid type: null, expected a string at `mode`; body={"ok":true,"mode":null})",
       false},
      {"score as text", R"({"ok":true,"items":[{"id":"a","score":"1"}]})",
       "云函数响应反序列化失败 (recommendResources): invalid type: string \"1\", expected f64 at "
       R"(`items[0].score`; body={"ok":true,"items":[{"id":"a","score":"1"}]})",
       false},
      {"coded failure", R"({"ok":false,"code":"NEED_LOGIN","error":"请先登录"})", "[NEED_LOGIN] 请先登录", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Every body comes with status 200, so even the coded failure is a good HTTP reply that is
    // turned into "[CODE] message" text.
    cloud.answer("/recommendResources", Reply::text(200, c.reply, "application/json"));
    // Collects stderr for this round: neither a parse failure nor a coded failure may write a
    // line.
    testing::StderrLines lines;
    auto answer = run(Json{{"uid", "u1"}});
    expect_answer(answer, c.ok, c.answer);
    EXPECT_TRUE(lines.take().empty());
  }
}

}  // namespace
}  // namespace vantu
