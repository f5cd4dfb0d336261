// toggle_bookmark, get_bookmarks, upsert_website_recent and list_website_recents through the
// router against a fake cloud: payloads and queries byte for byte, the records' aliases and
// defaults, the open-count mapping, the row count and the diagnostic lines.
#include <gtest/gtest.h>

#include "fakes/stderr_lines.hpp"
#include "website_nav_fixture.hpp"

namespace vantu {
namespace {

using testing::Reply;
using testing::StderrLines;
using Lines = std::vector<std::string>;

// The REST table read by list_website_recents.
constexpr std::string_view kRecentsPath = "/rest/website_recents";

class WebsiteBookmarksRecents : public testing::WebsiteNavFixture {
 protected:
  // The exact query expected for a recents page: the selected columns with commas encoded as %2C,
  // the uid filter, newest first, and the page size. uid is inserted as given, so callers pass the
  // already encoded form.
  std::string recents_target(const std::string& uid, int limit) const {
    return std::string(kRecentsPath) +
           "?select=id%2Cuid%2Cwebsite_id%2Curl%2Cname%2Cicon%2Ccategory%2Clast_opened_at%2Copen_count"
           "&uid=eq." + uid + "&order=last_opened_at.desc&limit=" + std::to_string(limit);
  }
};

// A site with only url and name given, as it is sent: null websiteId and category, empty icon and
// empty occupations, always in this member order.
constexpr std::string_view kBareSite =
    R"({"websiteId":null,"url":"https://a.cn","name":"A","icon":"","category":null,"occupations":[]})";

// Both commands forward uid untouched, even when it is empty or padded, and rewrite the website
// into the six members in a fixed order. Unknown members such as extra are dropped, and values are
// not trimmed.
TEST_F(WebsiteBookmarksRecents, SitesAreSentWithAllSixMembersAndTheUidAsGiven) {
  server.answer("/fn/toggleBookmark", Reply::ok({{"action", "removed"}}));
  server.answer("/fn/upsertWebsiteRecent", Reply::ok());
  struct Case {
    Json args;
    std::string payload;
  };
  const Case cases[] = {
      {Json{{"uid", "u1"}, {"website", {{"url", "https://a.cn"}, {"name", "A"}}}},
       R"({"uid":"u1","website":)" + std::string(kBareSite) + "}"},
      {Json{{"uid", ""},
            {"website", {{"url", "https://a.cn"}, {"name", "A"}, {"websiteId", nullptr}, {"category", nullptr}}}},
       R"({"uid":"","website":)" + std::string(kBareSite) + "}"},
      {Json{{"website",
             {{"occupations", {"developer", "设计"}}, {"extra", 1}, {"category", "l3-ai"}, {"icon", " i.png "},
              {"name", " 站点 "}, {"url", " HTTPS://A.cn/x "}, {"websiteId", "w1"}}},
            {"uid", " u1 "}},
       R"({"uid":" u1 ","website":{"websiteId":"w1","url":" HTTPS://A.cn/x ","name":" 站点 ","icon":" i.png ",)"
       R"("category":"l3-ai","occupations":["developer","设计"]}})"},
  };
  // Both commands go through the same three cases, and each call must send exactly the payload
  // above.
  for (const auto& command : {"toggle_bookmark", "upsert_website_recent"}) {
    for (const auto& c : cases) {
      ASSERT_TRUE(run(command, c.args));
      EXPECT_EQ(cloud_requests().back().body, c.payload);
    }
  }
  // Three calls per command reach their own function, so no case was answered without a request.
  EXPECT_EQ(server.requests_to("/fn/toggleBookmark").size(), 3u);
  EXPECT_EQ(server.requests_to("/fn/upsertWebsiteRecent").size(), 3u);
}

TEST_F(WebsiteBookmarksRecents, RepliesAnswerTheirRecordsWithAliasesAndDefaults) {
  // A bookmark in snake_case with an extra member: website_id and created_at are accepted as
  // aliases, and x is dropped.
  const std::string bookmark_snake =
      R"({"id":"b1","uid":"u1","website_id":"w1","url":"https://a.cn","name":"A","created_at":"2026-01-02T03:04:05Z","x":1})";
  // The same bookmark as answered: camelCase names, with icon, category and occupations defaulted
  // to empty, null and empty.
  const std::string bookmark_answer =
      R"({"id":"b1","uid":"u1","websiteId":"w1","url":"https://a.cn","name":"A","icon":"","category":null,)"
      R"("occupations":[],"createdAt":"2026-01-02T03:04:05Z"})";
  // Already in camelCase but in reverse order; the answer puts members back in record order.
  const std::string bookmark_full =
      R"({"createdAt":"t","occupations":["o"],"category":"c","icon":"i","name":"N","url":"u","websiteId":null,"uid":"u1","id":"b2"})";
  struct Case {
    std::string command;
    std::string function;
    std::string reply;
    std::string outcome;
  };
  const Json site = {{"url", "https://a.cn"}, {"name", "A"}};
  // Among the failures: missing items or createdAt, both createdAt and created_at in one record (a
  // duplicate), a null icon and a fractional trimmed all fail with the whole body quoted. ok:false
  // answers "[code] message". A missing bookmark becomes null, missing upsert members become null,
  // and a reply wrapped as a JSON string in body is unwrapped.
  const Case cases[] = {
      {"get_bookmarks", "getBookmarks", R"({"ok":true,"items":[)" + bookmark_snake + "," + bookmark_full + "]}",
       R"({"items":[)" + bookmark_answer +
           R"(,{"id":"b2","uid":"u1","websiteId":null,"url":"u","name":"N","icon":"i","category":"c",)"
           R"("occupations":["o"],"createdAt":"t"}]})"},
      {"get_bookmarks", "getBookmarks", R"({"ok":true,"items":[]})", R"({"items":[]})"},
      {"get_bookmarks", "getBookmarks", R"({"ok":true})",
       R"(error: 云函数响应反序列化失败 (getBookmarks): missing field `items`; body={"ok":true})"},
      {"get_bookmarks", "getBookmarks", R"({"ok":true,"items":[{"id":"b","uid":"u","url":"u","name":"n"}]})",
       "error: 云函数响应反序列化失败 (getBookmarks): missing field `createdAt` at `items[0]`; body="
       R"({"ok":true,"items":[{"id":"b","uid":"u","url":"u","name":"n"}]})"},
      {"get_bookmarks", "getBookmarks",
       R"({"ok":true,"items":[{"id":"b","uid":"u","url":"u","name":"n","createdAt":"t","created_at":"t"}]})",
       "error: 云函数响应反序列化失败 (getBookmarks): duplicate field `createdAt` at `items[0]`; body="
       R"({"ok":true,"items":[{"id":"b","uid":"u","url":"u","name":"n","createdAt":"t","created_at":"t"}]})"},
      {"get_bookmarks", "getBookmarks",
       R"({"ok":true,"items":[{"id":"b","uid":"u","url":"u","name":"n","createdAt":"t","icon":null}]})",
       "error: 云函数响应反序列化失败 (getBookmarks): invalid type: null, expected a string at `items[0].icon`; body="
       R"({"ok":true,"items":[{"id":"b","uid":"u","url":"u","name":"n","createdAt":"t","icon":null}]})"},
      {"get_bookmarks", "getBookmarks", R"({"ok":false,"code":"NEED_LOGIN","error":"请先登录"})",
       "error: [NEED_LOGIN] 请先登录"},
      {"toggle_bookmark", "toggleBookmark", R"({"ok":true,"action":"removed"})",
       R"({"action":"removed","bookmark":null})"},
      {"toggle_bookmark", "toggleBookmark", R"({"ok":true,"action":"removed","bookmark":null})",
       R"({"action":"removed","bookmark":null})"},
      {"toggle_bookmark", "toggleBookmark", R"({"ok":true,"action":"added","bookmark":)" + bookmark_snake + "}",
       R"({"action":"added","bookmark":)" + bookmark_answer + "}"},
      {"toggle_bookmark", "toggleBookmark", R"({"ok":true,"bookmark":null})",
       R"(error: 云函数响应反序列化失败 (toggleBookmark): missing field `action`; body={"ok":true,"bookmark":null})"},
      {"upsert_website_recent", "upsertWebsiteRecent", R"({"ok":true})",
       R"({"ok":true,"action":null,"trimmed":null,"skipped":null})"},
      {"upsert_website_recent", "upsertWebsiteRecent",
       R"({"skipped":false,"trimmed":3,"action":"updated","ok":true,"extra":{}})",
       R"({"ok":true,"action":"updated","trimmed":3,"skipped":false})"},
      {"upsert_website_recent", "upsertWebsiteRecent", R"({"ok":true,"trimmed":2.5})",
       "error: 云函数响应反序列化失败 (upsertWebsiteRecent): invalid type: floating point `2.5`, expected i32 at "
       R"(`trimmed`; body={"ok":true,"trimmed":2.5})"},
      {"upsert_website_recent", "upsertWebsiteRecent", R"({"body":"{\"ok\":true,\"action\":\"inserted\"}"})",
       R"({"ok":true,"action":"inserted","trimmed":null,"skipped":null})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply);
    // Each case replaces the reply for its function before running.
    server.answer("/fn/" + c.function, Reply::text(200, c.reply, "application/json"));
    Json args = {{"uid", "u1"}};
    // get_bookmarks takes only uid; the other two commands also need a website.
    if (c.command != "get_bookmarks") args["website"] = site;
    EXPECT_EQ(outcome(c.command, args), c.outcome);
  }
  // Every getBookmarks request sent just the uid.
  for (const auto& r : server.requests_to("/fn/getBookmarks")) EXPECT_EQ(r.body, R"({"uid":"u1"})");
}

TEST_F(WebsiteBookmarksRecents, ArgumentErrorsComeFromTheBridgeAndSendNothing) {
  struct Case {
    std::string command;
    Json args;
    std::string error;
  };
  const Json site = {{"url", "https://a.cn"}, {"name", "A"}};
  // Argument checking happens before any request, and each error names the first failing argument:
  // a wrong type, a missing key, a missing name, a null icon or website, a string instead of a
  // list, a fraction, or 4294967296, which is out of i32 range. The last case shows that a missing
  // uid is reported ahead of the bad maxCount.
  const Case cases[] = {
      {"get_bookmarks", Json{{"uid", 5}},
       "invalid args `uid` for command `get_bookmarks`: invalid type: integer `5`, expected a string"},
      {"toggle_bookmark", Json{{"website", site}},
       "invalid args `uid` for command `toggle_bookmark`: command toggle_bookmark missing required key uid"},
      {"toggle_bookmark", Json{{"uid", "u1"}},
       "invalid args `website` for command `toggle_bookmark`: command toggle_bookmark missing required key website"},
      {"toggle_bookmark", Json{{"uid", "u1"}, {"website", {{"url", "https://a.cn"}}}},
       "invalid args `website` for command `toggle_bookmark`: missing field `name`"},
      {"upsert_website_recent", Json{{"uid", "u1"}, {"website", {{"url", "u"}, {"name", "A"}, {"icon", nullptr}}}},
       "invalid args `website` for command `upsert_website_recent`: invalid type: null, expected a string at `icon`"},
      {"upsert_website_recent", Json{{"uid", "u1"}, {"website", nullptr}},
       "invalid args `website` for command `upsert_website_recent`: invalid type: null, expected struct "
       "BookmarkWebsiteInput"},
      {"toggle_bookmark", Json{{"uid", "u1"}, {"website", {{"url", "u"}, {"name", "A"}, {"occupations", "dev"}}}},
       "invalid args `website` for command `toggle_bookmark`: invalid type: string \"dev\", expected a sequence at "
       "`occupations`"},
      {"toggle_bookmark", Json{{"uid", nullptr}, {"website", {{"name", "A"}}}},
       "invalid args `uid` for command `toggle_bookmark`: invalid type: null, expected a string"},
      {"list_website_recents", Json{{"uid", "u1"}, {"maxCount", 2.5}},
       "invalid args `maxCount` for command `list_website_recents`: invalid type: floating point `2.5`, expected i32"},
      {"list_website_recents", Json{{"uid", "u1"}, {"maxCount", 4294967296}},
       "invalid args `maxCount` for command `list_website_recents`: invalid value: integer `4294967296`, expected i32"},
      {"list_website_recents", Json{{"maxCount", "x"}},
       "invalid args `uid` for command `list_website_recents`: command list_website_recents missing required key uid"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(outcome(c.command, c.args), "error: " + c.error);
  }
  // None of these cases sent anything to the server.
  EXPECT_TRUE(server.requests().empty());
}

// The uid is trimmed, tabs included. maxCount defaults to 20 when absent or null and is clamped
// into 1..100, so 0 and -7 give 1 and 500 gives 100. In the query, the space becomes + and &
// becomes %26.
TEST_F(WebsiteBookmarksRecents, RecentsReadOnePageForTheTrimmedUid) {
  server.answer(std::string(kRecentsPath), Reply::json(Json::array()));
  struct Case {
    Json args;
    std::string uid;
    int limit;
  };
  const Case cases[] = {
      {Json{{"uid", "u1"}}, "u1", 20},
      {Json{{"uid", " u1\t"}, {"maxCount", nullptr}}, "u1", 20},
      {Json{{"uid", "u1"}, {"maxCount", 0}}, "u1", 1},
      {Json{{"uid", "u1"}, {"maxCount", -7}}, "u1", 1},
      {Json{{"uid", "u1"}, {"maxCount", 500}}, "u1", 100},
      {Json{{"uid", "u1"}, {"maxCount", 100}}, "u1", 100},
      {Json{{"uid", "u1"}, {"maxCount", 37}}, "u1", 37},
      {Json{{"uid", "a b&c"}, {"maxCount", 1}}, "a+b%26c", 1},
  };
  for (const auto& c : cases) {
    StderrLines log;
    EXPECT_EQ(outcome("list_website_recents", c.args), R"({"items":[]})");
    EXPECT_EQ(cloud_requests().back().target, recents_target(c.uid, c.limit));
    // The log line shows the trimmed uid as it was given, not its encoded form.
    const std::string shown_uid = c.uid == "a+b%26c" ? "a b&c" : c.uid;
    EXPECT_EQ(log.take(), (Lines{"[list_website_recents] ok uid=" + shown_uid +
                                 " max_count=" + std::to_string(c.limit) + " rows=0"}));
  }
  // A blank uid answers at once: no request, no line.
  const auto sent = cloud_requests().size();
  // An empty uid, spaces, or an ideographic space with a newline are all blank after trimming.
  for (const auto& uid : {"", "  ", "\u3000\n"}) {
    StderrLines log;
    EXPECT_EQ(outcome("list_website_recents", {{"uid", uid}, {"maxCount", 5}}), R"({"items":[]})");
    EXPECT_TRUE(log.take().empty());
  }
  EXPECT_EQ(cloud_requests().size(), sent);
}

// Integer counts are clamped into the i32 range, so 4294967297 gives 2147483647. Strings must be
// an optional sign and digits that fit, with no spaces. Every other value, including 7.0, 1e3,
// null, a list and a missing column, reads as 1.
TEST_F(WebsiteBookmarksRecents, OpenCountsAreReadAsCounts) {
  struct Case {
    std::string column;  // the row's open_count member, or empty for none
    int32_t count;
  };
  const Case cases[] = {
      {R"("open_count":7)", 7},
      {R"("open_count":"7")", 7},
      {R"("open_count":"+7")", 7},
      {R"("open_count":"-7")", -7},
      {R"("open_count":-2)", -2},
      {R"("open_count":0)", 0},
      {R"("open_count":"7 ")", 1},
      {R"("open_count":" 7")", 1},
      {R"("open_count":"abc")", 1},
      {R"("open_count":"")", 1},
      {R"("open_count":"+-7")", 1},
      {R"("open_count":"99999999999")", 1},
      {R"("open_count":7.0)", 1},
      {R"("open_count":1e3)", 1},
      {R"("open_count":null)", 1},
      {R"("open_count":true)", 1},
      {R"("open_count":[7])", 1},
      {R"("open_count":{"n":7})", 1},
      {"", 1},
      {R"("open_count":2147483647)", 2147483647},
      {R"("open_count":-2147483648)", -2147483648},
      {R"("open_count":4294967297)", 2147483647},
      {R"("open_count":-4294967297)", -2147483648},
      {R"("open_count":9223372036854775807)", 2147483647},
      {R"("open_count":18446744073709551615)", 2147483647},
  };
  // One row per case, with ids r0, r1 and so on, so the answer's items line up with cases by
  // index.
  std::string body = "[";
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    if (i > 0) body += ",";
    body += R"({"id":"r)" + std::to_string(i) + R"(","uid":"u1","url":"https://a.cn","last_opened_at":"t")";
    if (!cases[i].column.empty()) body += "," + cases[i].column;
    body += "}";
  }
  body += "]";
  server.answer(std::string(kRecentsPath), Reply::text(200, body));
  // maxCount 100 is the largest page, which leaves room for all 25 rows.
  auto answer = run("list_website_recents", {{"uid", "u1"}, {"maxCount", 100}});
  ASSERT_TRUE(answer) << answer.error();
  const auto& items = (*answer)["items"];
  ASSERT_EQ(items.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(items[i]["openCount"], cases[i].count) << cases[i].column;
}

// Rows come back in the order the gateway sent them, and snake_case columns become camelCase. A
// missing name or icon becomes empty, a missing category becomes null, openCount defaults to 1,
// and the extra x is dropped.
TEST_F(WebsiteBookmarksRecents, RecentRowsAnswerInTheGatewaysOrderOrFailWithTheLine) {
  server.answer(std::string(kRecentsPath),
                Reply::text(200, R"([{"open_count":3,"last_opened_at":"2026-03-01T10:00:00+08:00","category":"c",)"
                                 R"("icon":"i","name":"N","url":"https://b.cn","website_id":"w","uid":"u1","id":"r2","x":0},)"
                                 R"({"id":"r1","uid":"u1","url":"https://a.cn","last_opened_at":"t","website_id":null}])"));
  {
    StderrLines log;
    EXPECT_EQ(outcome("list_website_recents", {{"uid", "u1"}}),
              R"({"items":[{"id":"r2","uid":"u1","websiteId":"w","url":"https://b.cn","name":"N","icon":"i",)"
              R"("category":"c","lastOpenedAt":"2026-03-01T10:00:00+08:00","openCount":3},)"
              R"({"id":"r1","uid":"u1","websiteId":null,"url":"https://a.cn","name":"","icon":"","category":null,)"
              R"("lastOpenedAt":"t","openCount":1}]})");
    // The default page size of 20 and the actual row count appear in the log line.
    EXPECT_EQ(log.take(), Lines{"[list_website_recents] ok uid=u1 max_count=20 rows=2"});
  }
  struct Case {
    std::string row;
    std::string detail;
  };
  const Case cases[] = {
      {R"({"id":"r","uid":"u1","url":"u"})", "missing field `last_opened_at` at `[0]`"},
      {R"({"id":"r","uid":"u1","url":"u","last_opened_at":"t","name":null})",
       "invalid type: null, expected a string at `[0].name`"},
      {R"({"id":"r","uid":"u1","url":null,"last_opened_at":"t"})", "invalid type: null, expected a string at `[0].url`"},
      {R"({"id":"r","uid":"u1","url":"u","last_opened_at":"t","open_count":1,"open_count":2})",
       "duplicate field `open_count` at `[0]`"},
  };
  for (const auto& c : cases) {
    // A valid first row puts the faulty row at index 1, so the detail's path must say [1].
    const std::string body = R"([{"id":"ok","uid":"u1","url":"u","last_opened_at":"t"},)" + c.row + "]";
    server.answer(std::string(kRecentsPath), Reply::text(200, body));
    StderrLines log;
    // The case detail is written for index 0; the first [0] is replaced with [1] to match where
    // the row now sits.
    const std::string error =
        "PostgREST 响应反序列化失败 (website_recents): " +
        std::string(c.detail).replace(c.detail.find("[0]"), 3, "[1]") + "; body=" + body;
    // The padded uid is trimmed, and the same text goes both to the answer and to the log line.
    EXPECT_EQ(outcome("list_website_recents", {{"uid", " u1 "}}), "error: " + error);
    EXPECT_EQ(log.take(), Lines{"[list_website_recents] rest_get 失败 uid=u1: " + error});
  }

  // A non-2xx reply gives the HTTP error text with its status and the raw body.
  server.answer(std::string(kRecentsPath), Reply::text(401, R"({"message":"JWT expired"})"));
  StderrLines log;
  const std::string error = R"(PostgREST HTTP 错误 (website_recents): status=401 Unauthorized, body={"message":"JWT expired"})";
  EXPECT_EQ(outcome("list_website_recents", {{"uid", "u1"}}), "error: " + error);
  EXPECT_EQ(log.take(), Lines{"[list_website_recents] rest_get 失败 uid=u1: " + error});
}

TEST_F(WebsiteBookmarksRecents, HugeAndSilentRepliesEndInTheCloudClientsTexts) {
  // 50 MB in a bookmark that lacks its date: refused as a whole.
  const std::string name(50u << 20, 'x');
  server.answer("/fn/getBookmarks",
                Reply::text(200, R"({"ok":true,"items":[{"id":"b","uid":"u","url":"u","name":")" + name + "\"}]}",
                            "application/json"));
  const std::string refused = outcome("get_bookmarks", {{"uid", "u1"}});
  EXPECT_TRUE(refused.starts_with("error: 云函数响应反序列化失败 (getBookmarks): missing field `createdAt` at "
                                  R"(`items[0]`; body={"ok":true,"items":[{"id":"b","uid":"u","url":"u","name":"xxx)"))
      << refused.substr(0, 200);
  EXPECT_TRUE(refused.ends_with("xxx\"}]}"));

  // A half-second total limit against a function that never answers ends in the request-failure
  // text rather than a hang.
  ctx.http.total_timeout = std::chrono::milliseconds(500);
  server.answer("/fn/toggleBookmark", Reply::hang());
  const std::string silent = outcome("toggle_bookmark", {{"uid", "u1"}, {"website", {{"url", "u"}, {"name", "n"}}}});
  EXPECT_TRUE(silent.starts_with("error: 云函数请求失败 (toggleBookmark): ")) << silent;
}

}  // namespace
}  // namespace vantu
