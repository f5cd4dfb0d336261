// The five news commands through the router against a fake cloud: payloads byte for byte, the
// records' aliases, defaults and refusals, the answers member by member, and the detail line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/cloud_command_test.hpp"
#include "fakes/stderr_lines.hpp"

namespace vantu {
namespace {

using testing::CloudCommandTest;
using testing::expect_answer;
using testing::Reply;
using testing::StderrLines;

// The three members a news item needs: the rows below fail without url, without title, or with a
// null id.
constexpr std::string_view kItem = R"({"id":"n1","title":"T","url":"https://e.x/1"})";

// kItem answered: all 29 members in order, the absent ones null and `occupations` empty.
constexpr std::string_view kItemAnswer =
    R"({"id":"n1","title":"T","titleZh":null,"titleEn":null,"summary":null,"summaryZh":null,)"
    R"("summaryEn":null,"url":"https://e.x/1","publishedAt":null,"category":null,"sourceName":null,)"
    R"("region":null,"globalWeight":null,"content":null,"contentZh":null,"contentEn":null,)"
    R"("sourceLang":null,"imageUrl":null,"occupations":[],"aiExplanation":null,"ttsUrl":null,)"
    R"("ttsTextHash":null,"editionDate":null,"editions":null,"isHeadline":null,"bucket":null,)"
    R"("relevanceScore":null,"matchedGoalIds":null,"matchedGoalTitles":null})";

// An empty explanation object as answered: what, why, soWhatNext and promptVersion are null, every
// list is empty and every other text is an empty string, all in a fixed order.
constexpr std::string_view kEmptyExplanation =
    R"({"what":null,"why":null,"soWhatNext":null,"openQuestions":[],"implications":[],)"
    R"("matchedGoals":[],"watch":[],"irrelevanceNote":"","promptVersion":null,"facts":"",)"
    R"("background":"","details":"","model":"","reading":[]})";

// Splices members into an object text by dropping its last character and appending the extra
// before a new brace. For example, with("{\"a\":1}", "\"b\":2") gives {"a":1,"b":2}. item must end
// in "}" and extra must not be empty, or the result is not JSON; the speech-member loop checks for
// an empty extra first.
std::string with(std::string_view item, std::string_view extra) {
  std::string out(item);
  out.pop_back();
  return out + "," + std::string(extra) + "}";
}

// An ok reply listing one item, with the item text inserted as is.
std::string list_reply(const std::string& item) { return R"({"ok":true,"items":[)" + item + "]}"; }

// A reply of exactly this text.
Reply json_reply(std::string body) { return Reply::text(200, std::move(body), "application/json"); }

// Adds last_body, which reads the newest request and so needs at least one request sent before it
// is called.
class NewsCommands : public CloudCommandTest {
 protected:
  std::string last_body() const { return cloud.requests().back().body; }
};

// limit is 80 when absent or null and clamped into 1..100, so 0 and -5 send 1 and 250 sends 100.
// edition is trimmed (U+3000 and tab included), lower-cased and kept for morning and evening; noon
// and "" leave it out. Texts blank after trimming, such as a region of spaces and NBSP, are left
// out, while an empty occupations list and skipRelated false are sent. region, uid and editionDate
// are trimmed but topics entries are not, and the body keeps one order whatever the argument
// order.
TEST_F(NewsCommands, GetNewsNormalisesItsArgumentsIntoThePayload) {
  // One reply serves every case, so the answers are all the same and only the body differs.
  cloud.answer("/getNews", json_reply(list_reply(std::string(kItem))));
  struct Case {
    std::string name;
    Json args;
    std::string payload;
  };
  const Case cases[] = {
      {"nothing given", Json::object(), R"({"limit":80})"},
      {"nulls count as absent",
       Json{{"region", nullptr}, {"limit", nullptr}, {"edition", nullptr}, {"uid", nullptr},
            {"occupations", nullptr}, {"skipRelated", nullptr}},
       R"({"limit":80})"},
      {"limit 0", Json{{"limit", 0}}, R"({"limit":1})"},
      {"limit -5", Json{{"limit", -5}}, R"({"limit":1})"},
      {"limit 1", Json{{"limit", 1}}, R"({"limit":1})"},
      {"limit 100", Json{{"limit", 100}}, R"({"limit":100})"},
      {"limit 250", Json{{"limit", 250}}, R"({"limit":100})"},
      {"edition in capitals with blanks", Json{{"edition", " \u3000EVENING\t"}},
       R"({"limit":80,"edition":"evening"})"},
      {"edition Morning", Json{{"edition", "Morning"}}, R"({"limit":80,"edition":"morning"})"},
      {"edition of another word", Json{{"edition", "noon"}}, R"({"limit":80})"},
      {"edition empty", Json{{"edition", ""}}, R"({"limit":80})"},
      {"blank texts and an empty list", Json{{"region", " \u00a0 "}, {"uid", ""}, {"editionDate", "  "},
                                             {"occupations", Json::array()}},
       R"({"limit":80,"occupations":[]})"},
      {"skipRelated false is sent", Json{{"skipRelated", false}}, R"({"limit":80,"skipRelated":false})"},
      {"everything, given in another order",
       Json{{"skipRelated", true}, {"topics", {"ai", " x "}}, {"occupations", {"developer"}}, {"uid", " u1 "},
            {"edition", "morning"}, {"editionDate", " 2026-10-16 "}, {"limit", 5}, {"region", " cn "}},
       R"({"region":"cn","limit":5,"editionDate":"2026-10-16","edition":"morning","uid":"u1",)"
       R"("occupations":["developer"],"topics":["ai"," x "],"skipRelated":true})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto answer = run("get_news", c.args);
    ASSERT_TRUE(answer) << answer.error();
    EXPECT_EQ(last_body(), c.payload);
    // The six list-level members missing from the reply are answered null.
    EXPECT_EQ(answer->dump(), R"({"items":[)" + std::string(kItemAnswer) +
                                  R"(],"related":null,"world":null,"relatedMode":null,"relatedEmptyHint":null,)"
                                  R"("relatedPending":null,"profileDeferredHint":null})");
  }
}

// A wrong type is refused as "invalid args `key` for command `name`: detail", and a missing id is
// refused the same way with its own detail. No case reaches the cloud. limit is an i32, so
// 3000000000 is out of range rather than of the wrong type. An id that is blank after trimming
// gets a separate message, but only once every argument has been read.
TEST_F(NewsCommands, WrongArgumentTypesFailBeforeAnyRequest) {
  cloud.answer("/getNews", json_reply(list_reply(std::string(kItem))));
  struct Case {
    std::string command;
    Json args;
    std::string error;
  };
  const Case cases[] = {
      {"get_news", Json{{"limit", 2.5}},
       "invalid args `limit` for command `get_news`: invalid type: floating point `2.5`, expected i32"},
      {"get_news", Json{{"limit", "80"}},
       "invalid args `limit` for command `get_news`: invalid type: string \"80\", expected i32"},
      {"get_news", Json{{"limit", 3000000000LL}},
       "invalid args `limit` for command `get_news`: invalid value: integer `3000000000`, expected i32"},
      {"get_news", Json{{"region", 5}},
       "invalid args `region` for command `get_news`: invalid type: integer `5`, expected a string"},
      {"get_news", Json{{"occupations", {"a", 1}}},
       "invalid args `occupations` for command `get_news`: invalid type: integer `1`, expected a string"},
      {"get_news", Json{{"skipRelated", "yes"}},
       "invalid args `skipRelated` for command `get_news`: invalid type: string \"yes\", expected a boolean"},
      {"get_news_detail", Json{{"editionDate", "2026-10-16"}},
       "invalid args `id` for command `get_news_detail`: command get_news_detail missing required key id"},
      {"get_news_detail", Json{{"id", "n1"}, {"edition", 1}},
       "invalid args `edition` for command `get_news_detail`: invalid type: integer `1`, expected a string"},
      {"get_newspaper_edition", Json{{"editionDate", false}},
       "invalid args `editionDate` for command `get_newspaper_edition`: invalid type: boolean `false`, expected a "
       "string"},
      {"explain_news", Json{{"id", nullptr}},
       "invalid args `id` for command `explain_news`: invalid type: null, expected a string"},
      {"explain_news", Json{{"id", "n1"}, {"occupations", "developer"}},
       "invalid args `occupations` for command `explain_news`: invalid type: string \"developer\", expected a "
       "sequence"},
      {"translate_article", Json::object(),
       "invalid args `id` for command `translate_article`: command translate_article missing required key id"},
      // Arguments are all read before the id is looked at.
      {"explain_news", Json{{"id", " "}, {"uid", 7}},
       "invalid args `uid` for command `explain_news`: invalid type: integer `7`, expected a string"},
      {"get_news_detail", Json{{"id", " "}}, "id 不能为空"},
      {"explain_news", Json{{"id", "\t\u3000"}}, "id 不能为空"},
      {"translate_article", Json{{"id", ""}}, "id 不能为空"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command + " " + c.args.dump());
    auto answer = run(c.command, c.args);
    ASSERT_FALSE(answer);
    EXPECT_EQ(answer.error(), c.error);
  }
  // Checked once after all cases: none of them sent a request.
  EXPECT_TRUE(cloud.requests().empty());
}

// Each row puts one item in a get_news reply. A success must answer all 29 members; a failure must
// give the decode error for the whole reply.
TEST_F(NewsCommands, NewsItemsDecodeByTheirRules) {
  struct Case {
    std::string name;
    std::string item;
    std::string answer;  // the answered item, or the decode error before "; body="
    bool ok;
  };
  const std::string decode = "云函数响应反序列化失败 (getNews): ";
  // kItemAnswer without its closing brace. The integral-score row cuts it at relevanceScore and
  // appends the last three members by hand.
  const std::string answer_prefix(kItemAnswer.substr(0, kItemAnswer.size() - 1));
  // Members that take a snake_case spelling accept either spelling but not both, reported under
  // the camelCase name. titleZh, sourceName and globalWeight take camelCase only, so their snake
  // forms are ignored like unknown members. Optional members accept null except occupations, which
  // must be a list. globalWeight is an i32: a fraction or an exponent form such as 3e9 is a
  // floating-point type error, while 3000000000 is an out-of-range value. A nested aiExplanation
  // follows the same rules with its own defaults.
  const Case cases[] = {
      {"required members only", std::string(kItem), std::string(kItemAnswer), true},
      {"every member, snake_case where accepted",
       R"({"id":"n2","title":"T","titleZh":"标题","title_en":"Title","summary":"s","summaryZh":"摘要",)"
       R"("summary_en":"S","url":"u","publishedAt":"2026-10-16T08:00:00+08:00","category":"ai",)"
       R"("sourceName":"量子位","region":"cn","globalWeight":-7,"content":"c","content_zh":"正文",)"
       R"("content_en":"body","source_lang":"zh","image_url":"i","occupations":["developer"],)"
       R"("aiExplanation":{"what":"w","so_what_next":"n","open_questions":["q"],"facts":"f"},)"
       R"("tts_url":"https://a/x.mp3","tts_text_hash":"abc","edition_date":"2026-10-16",)"
       R"("editions":["morning"],"is_headline":true,"bucket":"world","relevance_score":0.75,)"
       R"("matched_goal_ids":["g1"],"matched_goal_titles":["目标"],"extra":{"ignored":true}})",
       R"({"id":"n2","title":"T","titleZh":"标题","titleEn":"Title","summary":"s","summaryZh":"摘要",)"
       R"("summaryEn":"S","url":"u","publishedAt":"2026-10-16T08:00:00+08:00","category":"ai",)"
       R"("sourceName":"量子位","region":"cn","globalWeight":-7,"content":"c","contentZh":"正文",)"
       R"("contentEn":"body","sourceLang":"zh","imageUrl":"i","occupations":["developer"],)"
       R"("aiExplanation":{"what":"w","why":null,"soWhatNext":"n","openQuestions":["q"],"implications":[],)"
       R"("matchedGoals":[],"watch":[],"irrelevanceNote":"","promptVersion":null,"facts":"f","background":"",)"
       R"("details":"","model":"","reading":[]},"ttsUrl":"https://a/x.mp3","ttsTextHash":"abc",)"
       R"("editionDate":"2026-10-16","editions":["morning"],"isHeadline":true,"bucket":"world",)"
       R"("relevanceScore":0.75,"matchedGoalIds":["g1"],"matchedGoalTitles":["目标"]})",
       true},
      {"nulls in optional members", with(kItem, R"("titleZh":null,"aiExplanation":null,"editions":null)"),
       std::string(kItemAnswer), true},
      {"camelCase-only members under snake_case are ignored",
       with(kItem, R"("title_zh":"x","source_name":"y","global_weight":"z")"), std::string(kItemAnswer), true},
      {"an integral relevance score, answered as a floating-point number", with(kItem, R"("relevanceScore":3)"),
       answer_prefix.substr(0, answer_prefix.find(R"("relevanceScore":null)")) +
           R"("relevanceScore":3.0,"matchedGoalIds":null,"matchedGoalTitles":null})",
       true},
      {"both spellings", with(kItem, R"("titleEn":"a","title_en":"b")"),
       decode + "duplicate field `titleEn` at `items[0]`", false},
      {"a member twice", with(kItem, R"("bucket":"a","bucket":"b")"),
       decode + "duplicate field `bucket` at `items[0]`", false},
      {"occupations null", with(kItem, R"("occupations":null)"),
       decode + "invalid type: null, expected a sequence at `items[0].occupations`", false},
      {"globalWeight with a fraction", with(kItem, R"("globalWeight":1.5)"),
       decode + "invalid type: floating point `1.5`, expected i32 at `items[0].globalWeight`", false},
      {"globalWeight 3e9", with(kItem, R"("globalWeight":3e9)"),
       decode + "invalid type: floating point `3000000000`, expected i32 at `items[0].globalWeight`", false},
      {"globalWeight beyond 32 bits", with(kItem, R"("globalWeight":3000000000)"),
       decode + "invalid value: integer `3000000000`, expected i32 at `items[0].globalWeight`", false},
      {"without url", R"({"id":"n1","title":"T"})", decode + "missing field `url` at `items[0]`", false},
      {"without title", R"({"id":"n1","url":"u"})", decode + "missing field `title` at `items[0]`", false},
      {"null id", R"({"id":null,"title":"T","url":"u"})",
       decode + "invalid type: null, expected a string at `items[0].id`", false},
      {"explanation list null", with(kItem, R"("aiExplanation":{"watch":null})"),
       decode + "invalid type: null, expected a sequence at `items[0].aiExplanation.watch`", false},
      {"explanation twice by two names", with(kItem, R"("aiExplanation":{"soWhatNext":"a","so_what_next":"b"})"),
       decode + "duplicate field `soWhatNext` at `items[0].aiExplanation`", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string reply = list_reply(c.item);
    cloud.answer("/getNews", json_reply(reply));
    auto answer = run("get_news", Json::object());
    if (c.ok) {
      ASSERT_TRUE(answer) << answer.error();
      EXPECT_EQ((*answer)["items"][0].dump(), c.answer);
      // The count catches members added or lost, not only wrong values.
      EXPECT_EQ((*answer)["items"][0].size(), 29u);
    } else {
      ASSERT_FALSE(answer);
      // The error ends with the whole reply after "; body=".
      EXPECT_EQ(answer.error(), c.answer + "; body=" + reply);
    }
  }
}

// List-level members pass through with their snake_case aliases, and duplicates are refused. The
// body-envelope row shows a reply wrapped as a JSON string under body is decoded from that string.
// Items in world are checked like items, with world[0] in the error path.
TEST_F(NewsCommands, GetNewsPassesTheListResultThrough) {
  struct Case {
    std::string name;
    std::string reply;
    std::string answer;  // compact JSON, or the error text
    bool ok;
  };
  const std::string item(kItem);
  const std::string answered(kItemAnswer);
  const Case cases[] = {
      {"every member, snake_case where accepted",
       R"({"ok":true,"items":[],"related":[)" + item + R"(],"world":[],"related_mode":"goals",)"
       R"("related_empty_hint":"h","related_pending":false,"profile_deferred_hint":"p","extra":1})",
       R"({"items":[],"related":[)" + answered + R"(],"world":[],"relatedMode":"goals","relatedEmptyHint":"h",)"
       R"("relatedPending":false,"profileDeferredHint":"p"})",
       true},
      {"a body envelope", R"({"body":"{\"ok\":true,\"items\":[]}"})",
       R"({"items":[],"related":null,"world":null,"relatedMode":null,"relatedEmptyHint":null,)"
       R"("relatedPending":null,"profileDeferredHint":null})",
       true},
      {"without items", R"({"ok":true,"related":[]})",
       R"(云函数响应反序列化失败 (getNews): missing field `items`; body={"ok":true,"related":[]})", false},
      {"both spellings of a list member", R"({"ok":true,"items":[],"relatedMode":"a","related_mode":"b"})",
       "云函数响应反序列化失败 (getNews): duplicate field `relatedMode`; body="
       R"({"ok":true,"items":[],"relatedMode":"a","related_mode":"b"})",
       false},
      {"a bad item in world", R"({"ok":true,"items":[],"world":[{"id":"w"}]})",
       "云函数响应反序列化失败 (getNews): missing field `title` at `world[0]`; body="
       R"({"ok":true,"items":[],"world":[{"id":"w"}]})",
       false},
      {"a coded failure", R"({"ok":false,"code":"RATE_LIMIT","error":"慢一点"})", "[RATE_LIMIT] 慢一点", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    cloud.answer("/getNews", json_reply(c.reply));
    auto answer = run("get_news", Json::object());
    // Compares the compact answer on success and the error text on failure.
    expect_answer(answer, c.ok, c.answer);
  }
  // A 502 is reported with its reason phrase and the raw body.
  cloud.answer("/getNews", Reply::text(502, "bad gateway"));
  auto answer = run("get_news", Json::object());
  ASSERT_FALSE(answer);
  EXPECT_EQ(answer.error(), "云函数 HTTP 错误 (getNews): status=502 Bad Gateway, body=bad gateway");
}

// The payload sends id, then editionDate, then edition, each trimmed and the edition lower-cased.
// A blank date, or an edition other than morning and evening such as weekly, is left out.
TEST_F(NewsCommands, GetNewsDetailSendsTheIdPayloadAndAnswersTheItem) {
  cloud.answer("/getNewsDetail", json_reply(R"({"ok":true,"item":)" + std::string(kItem) + "}"));
  struct Case {
    Json args;
    std::string payload;
  };
  const Case cases[] = {
      {Json{{"id", " n1 "}}, R"({"id":"n1"})"},
      {Json{{"id", "n1"}, {"editionDate", nullptr}, {"edition", nullptr}}, R"({"id":"n1"})"},
      {Json{{"edition", " EVENING "}, {"editionDate", " 2026-10-16 "}, {"id", "n1"}},
       R"({"id":"n1","editionDate":"2026-10-16","edition":"evening"})"},
      {Json{{"id", "n1"}, {"editionDate", " "}, {"edition", "weekly"}}, R"({"id":"n1"})"},
  };
  for (const auto& c : cases) {
    // Captures standard error around the call; take discards the detail line, which the next test
    // checks.
    StderrLines err;
    auto answer = run("get_news_detail", c.args);
    err.take();
    ASSERT_TRUE(answer) << answer.error();
    EXPECT_EQ(last_body(), c.payload);
    EXPECT_EQ(answer->dump(), R"({"item":)" + std::string(kItemAnswer) + "}");
  }

  // A reply without item fails, and the check below shows that no line is written on failure.
  const std::string without_item = R"({"ok":true})";
  cloud.answer("/getNewsDetail", json_reply(without_item));
  StderrLines err;
  auto answer = run("get_news_detail", Json{{"id", "n1"}});
  EXPECT_TRUE(err.take().empty()) << "a failure writes no line";
  ASSERT_FALSE(answer);
  EXPECT_EQ(answer.error(), "云函数响应反序列化失败 (getNewsDetail): missing field `item`; body=" + without_item);
}

// Each successful detail call writes one line with the item's id, ttsUrl and ttsTextHash (either
// spelling). Each value is trimmed, "(empty)" stands for an absent or blank value, and control
// characters are written as JSON escapes.
TEST_F(NewsCommands, GetNewsDetailWritesOneLineWithTheSpeechMembers) {
  // 28 bytes of prefix and 36 letters make exactly 64, the longest address written whole.
  const std::string url64 = "https://cdn.example.com/tts/" + std::string(36, 'a');
  ASSERT_EQ(url64.size(), 64u);
  // "é" takes two bytes; placed at bytes 63 and 64 of the address, the cut falls inside it.
  const std::string split = std::string(63 - 8, 'b') + "https://" + "é" + "tail";
  // Confirms split is long enough for the 63-byte prefix the expected line uses.
  ASSERT_EQ(split.substr(0, 63).size(), 63u);
  struct Case {
    std::string name;
    std::string extra;  // members added to the item
    std::string line;
  };
  // The cut keeps at most 64 bytes of the address, then "…". The 65-byte row, with its surrounding
  // spaces trimmed first, keeps 64. In the split row, byte 64 would fall inside é, so only 63 are
  // kept.
  const Case cases[] = {
      {"neither member", "", "[get_news_detail] id=n1 ttsUrl=(empty) hash=(empty)"},
      {"both blank", R"("ttsUrl":"  ","tts_text_hash":"\t")", "[get_news_detail] id=n1 ttsUrl=(empty) hash=(empty)"},
      {"64 bytes whole", R"("ttsUrl":")" + url64 + R"(","ttsTextHash":" 0123abcd ")",
       "[get_news_detail] id=n1 ttsUrl=" + url64 + " hash=0123abcd"},
      {"65 bytes cut", R"("tts_url":" )" + url64 + R"(Z ")",
       "[get_news_detail] id=n1 ttsUrl=" + url64 + "… hash=(empty)"},
      {"a cut inside a character", R"("ttsUrl":")" + split + R"(")",
       "[get_news_detail] id=n1 ttsUrl=" + split.substr(0, 63) + "… hash=(empty)"},
      {"control characters stay on the line", R"("ttsUrl":"a\nb","ttsTextHash":"h\u0085\u0007")",
       R"([get_news_detail] id=n1 ttsUrl=a\nb hash=h\u0085\u0007)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // with must not get an empty extra, so the first row uses the bare item.
    const std::string item = c.extra.empty() ? std::string(kItem) : with(kItem, c.extra);
    cloud.answer("/getNewsDetail", json_reply(R"({"ok":true,"item":)" + item + "}"));
    StderrLines err;
    auto answer = run("get_news_detail", Json{{"id", "n1"}});
    // Exactly one line per call, compared whole.
    const auto lines = err.take();
    ASSERT_TRUE(answer) << answer.error();
    EXPECT_EQ(lines, std::vector<std::string>{c.line});
  }

  // The id logged is the reply's, not the one asked for.
  cloud.answer("/getNewsDetail", json_reply(R"({"ok":true,"item":{"id":"other\r1","title":"T","url":"u"}})"));
  // The reply's id holds a carriage return, which the line shows escaped as \r, keeping the entry
  // on one line.
  StderrLines err;
  auto answer = run("get_news_detail", Json{{"id", "n1"}});
  ASSERT_TRUE(answer) << answer.error();
  EXPECT_EQ(err.take(), std::vector<std::string>{R"([get_news_detail] id=other\r1 ttsUrl=(empty) hash=(empty))"});
}

// editionDate is trimmed (newline and U+3000 included) and left out when blank, so the first three
// cases send {}. The answer keeps ok and fills delayed with false and requestedDate with "" when
// absent. edition passes through as any JSON value, with its own member order and nulls.
TEST_F(NewsCommands, GetNewspaperEditionPassesTheEditionThrough) {
  cloud.answer("/getNewspaperEdition", json_reply(R"({"ok":true,"edition":null})"));
  struct Args {
    Json args;
    std::string payload;
  };
  const Args payloads[] = {
      {Json::object(), "{}"},
      {Json{{"editionDate", nullptr}}, "{}"},
      {Json{{"editionDate", " \u3000 "}}, "{}"},
      {Json{{"editionDate", " 2026-10-16\n"}}, R"({"editionDate":"2026-10-16"})"},
  };
  for (const auto& p : payloads) {
    auto answer = run("get_newspaper_edition", p.args);
    ASSERT_TRUE(answer) << answer.error();
    EXPECT_EQ(last_body(), p.payload);
    EXPECT_EQ(answer->dump(), R"({"ok":true,"edition":null,"delayed":false,"requestedDate":""})");
  }

  struct Case {
    std::string name;
    std::string reply;
    std::string answer;
    bool ok;
  };
  // requested_date is an accepted spelling, but null is refused for requestedDate and both
  // spellings at once count as a duplicate.
  const Case cases[] = {
      {"an edition document in its own member order",
       R"({"ok":true,"edition":{"z":1,"articles":[{"id":"a","x":null}],"editionDate":"2026-10-16"},)"
       R"("delayed":true,"requested_date":"2026-10-16","extra":0})",
       R"({"ok":true,"edition":{"z":1,"articles":[{"id":"a","x":null}],"editionDate":"2026-10-16"},)"
       R"("delayed":true,"requestedDate":"2026-10-16"})",
       true},
      {"an edition that is not an object", R"({"ok":true,"edition":"text","requestedDate":"d"})",
       R"({"ok":true,"edition":"text","delayed":false,"requestedDate":"d"})", true},
      {"without edition", R"({"ok":true,"delayed":false})",
       R"(云函数响应反序列化失败 (getNewspaperEdition): missing field `edition`; body={"ok":true,"delayed":false})",
       false},
      {"delayed as text", R"({"ok":true,"edition":null,"delayed":"yes"})",
       "云函数响应反序列化失败 (getNewspaperEdition): invalid type: string \"yes\", expected a boolean at "
       R"(`delayed`; body={"ok":true,"edition":null,"delayed":"yes"})",
       false},
      {"requestedDate null", R"({"ok":true,"edition":null,"requestedDate":null})",
       "云函数响应反序列化失败 (getNewspaperEdition): invalid type: null, expected a string at "
       R"(`requestedDate`; body={"ok":true,"edition":null,"requestedDate":null})",
       false},
      {"both spellings of the date", R"({"ok":true,"edition":null,"requestedDate":"a","requested_date":"b"})",
       "云函数响应反序列化失败 (getNewspaperEdition): duplicate field `requestedDate`; body="
       R"({"ok":true,"edition":null,"requestedDate":"a","requested_date":"b"})",
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    cloud.answer("/getNewspaperEdition", json_reply(c.reply));
    auto answer = run("get_newspaper_edition", Json::object());
    expect_answer(answer, c.ok, c.answer);
  }
}

// id and uid are trimmed, and a blank uid is left out. goals are passed as given, even as a plain
// string, and an empty occupations list is sent; the body order is id, uid, goals, occupations.
// Only the explanation is answered: cached is type-checked but not answered, and a null or absent
// explanation gives one fixed message.
TEST_F(NewsCommands, ExplainNewsSendsWhatIsGivenAndAnswersTheExplanation) {
  cloud.answer("/explainNews", json_reply(R"({"ok":true,"explanation":{},"cached":true})"));
  struct Case {
    Json args;
    std::string payload;
  };
  const Case cases[] = {
      {Json{{"id", " n1 "}}, R"({"id":"n1"})"},
      {Json{{"id", "n1"}, {"uid", "  "}, {"goals", nullptr}, {"occupations", nullptr}}, R"({"id":"n1"})"},
      {Json{{"occupations", Json::array()}, {"goals", {{{"id", "g1"}, {"title", "跑步"}}, {{"z", nullptr}}}},
            {"uid", " u1 "}, {"id", "n1"}},
       R"({"id":"n1","uid":"u1","goals":[{"id":"g1","title":"跑步"},{"z":null}],"occupations":[]})"},
      {Json{{"id", "n1"}, {"goals", "text"}}, R"({"id":"n1","goals":"text"})"},
  };
  for (const auto& c : cases) {
    auto answer = run("explain_news", c.args);
    ASSERT_TRUE(answer) << answer.error();
    EXPECT_EQ(last_body(), c.payload);
    EXPECT_EQ(answer->dump(), kEmptyExplanation);
  }

  // The trailing underscore avoids a clash with testing::Reply, brought in by the using
  // declaration.
  struct Reply_ {
    std::string name;
    std::string reply;
    std::string answer;
    bool ok;
  };
  const Reply_ replies[] = {
      {"a full explanation",
       R"({"ok":true,"explanation":{"what":"w","why":"y","soWhatNext":"n","openQuestions":["q"],)"
       R"("implications":["i"],"matchedGoals":["g"],"watch":["x"],"irrelevanceNote":"no","promptVersion":"v3",)"
       R"("facts":"f","background":"b","details":"d","model":"m","reading":["r"]}})",
       R"({"what":"w","why":"y","soWhatNext":"n","openQuestions":["q"],"implications":["i"],)"
       R"("matchedGoals":["g"],"watch":["x"],"irrelevanceNote":"no","promptVersion":"v3","facts":"f",)"
       R"("background":"b","details":"d","model":"m","reading":["r"]})",
       true},
      {"explanation null", R"({"ok":true,"explanation":null})", "解读结果为空", false},
      {"no explanation", R"({"ok":true,"error":"quota"})", "解读结果为空", false},
      {"cached of the wrong type", R"({"ok":true,"explanation":{},"cached":"yes"})",
       "云函数响应反序列化失败 (explainNews): invalid type: string \"yes\", expected a boolean at `cached`; "
       R"(body={"ok":true,"explanation":{},"cached":"yes"})",
       false},
      {"a coded failure", R"({"ok":false,"code":"NEED_LOGIN","error":"请先登录"})", "[NEED_LOGIN] 请先登录", false},
  };
  for (const auto& c : replies) {
    SCOPED_TRACE(c.name);
    cloud.answer("/explainNews", json_reply(c.reply));
    auto answer = run("explain_news", Json{{"id", "n1"}});
    expect_answer(answer, c.ok, c.answer);
  }
}

// The translated text is answered as a JSON string exactly as it came, surrounding blanks
// included. A text that is blank, empty, null or missing gives one fixed message, while a number
// is a decode error.
TEST_F(NewsCommands, TranslateArticleAnswersTheTextAsItCame) {
  struct Case {
    std::string name;
    std::string reply;
    std::string answer;  // the answered JSON, or the error text
    bool ok;
  };
  const Case cases[] = {
      {"surrounding blanks kept", R"({"ok":true,"translated":" 你好\n"})", R"(" 你好\n")", true},
      {"blanks only", R"({"ok":true,"translated":" \n\u3000"})", "翻译结果为空", false},
      {"empty", R"({"ok":true,"translated":""})", "翻译结果为空", false},
      {"null", R"({"ok":true,"translated":null})", "翻译结果为空", false},
      {"missing", R"({"ok":true})", "翻译结果为空", false},
      {"of the wrong type", R"({"ok":true,"translated":5})",
       "云函数响应反序列化失败 (translateArticle): invalid type: integer `5`, expected a string at `translated`; "
       R"(body={"ok":true,"translated":5})",
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    cloud.answer("/translateArticle", json_reply(c.reply));
    // The id is trimmed in every row, so each body is {"id":"n1"} whatever the reply.
    auto answer = run("translate_article", Json{{"id", "\tn1 "}});
    EXPECT_EQ(last_body(), R"({"id":"n1"})");
    expect_answer(answer, c.ok, c.answer);
  }
}

}  // namespace
}  // namespace vantu
