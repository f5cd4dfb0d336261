// list_website_categories through the router against a fake REST gateway: the paging walk
// (offsets, the stop rules, first id wins, no partial list) and the rows as the page gets them.
#include <gtest/gtest.h>

#include <vector>

#include "website_nav_fixture.hpp"

namespace vantu {
namespace {

using testing::Reply;

// Every reply is scripted on this path, while targets() compares whole request targets, query
// included.
constexpr std::string_view kPath = "/rest/website_categories";
// The query each read must carry, commas percent-encoded: eight columns, approved rows only,
// ordered by level, sort order and id, pages of 200; only the offset is appended after it.
constexpr std::string_view kQuery =
    "select=id%2Cparent_id%2Clevel%2Cname%2Cslug%2Ctype%2Cicon%2Csort_order&audit_status=eq.approved"
    "&order=level.asc%2Csort_order.asc%2Cid.asc&limit=200";

// Rows c{first} .. c{first + count - 1}, each with only the required columns.
Json rows(int first, int count, const std::string& name = "n") {
  // Only id and name are set, so every other column takes its default; rows(1, 2, "later") gives
  // c1/later1 and c2/later2.
  Json page = Json::array();
  for (int i = first; i < first + count; ++i)
    page.push_back({{"id", "c" + std::to_string(i)}, {"name", name + std::to_string(i)}});
  return page;
}

class WebsiteCategories : public testing::WebsiteNavFixture {
 protected:
  // Queues the replies after the first, in order; the caller hands the first page to server.answer
  // itself.
  void script(const std::vector<Reply>& pages) {
    for (const auto& page : pages) server.then(std::string(kPath), page);
  }
  // Request targets in the order sent, authentication calls left out; the server keeps them across
  // cases.
  std::vector<std::string> targets() const {
    std::vector<std::string> out;
    for (const auto& r : cloud_requests()) out.push_back(r.target);
    return out;
  }
  // Targets of the first `reads` reads, the i-th at offset i*200: for reads = 3 the offsets are 0,
  // 200 and 400.
  static std::vector<std::string> expected_targets(int reads) {
    std::vector<std::string> out;
    for (int i = 0; i < reads; ++i)
      out.push_back(std::string(kPath) + "?" + std::string(kQuery) + "&offset=" + std::to_string(i * 200));
    return out;
  }
};

TEST_F(WebsiteCategories, PagesAreReadUntilOneAddsNothing) {
  std::vector<Reply> many;  // 27 full pages of distinct rows: only 26 are read
  for (int page = 0; page < 27; ++page) many.push_back(Reply::json(rows(page * 200, 200)));
  struct Case {
    std::string name;
    std::vector<Reply> pages;
    int reads;
    std::vector<std::string> first_ids;  // the first items, in order
    std::size_t items;
  };
  // A short page does not end the walk; only a page adding no new id does, so the gateway ignoring
  // the offset costs a second read that returns c0..c4 again. On a duplicate id the list is c0,
  // c1, c2. The 5,200-row case stops after 26 full pages, though a 27th is scripted.
  const std::vector<Case> cases = {
      {"an empty table", {Reply::json(Json::array())}, 1, {}, 0},
      {"exactly one full page", {Reply::json(rows(0, 200)), Reply::json(Json::array())}, 2, {"c0", "c1"}, 200},
      {"a short page still reads the next",
       {Reply::json(rows(0, 3)), Reply::json(Json::array())}, 2, {"c0", "c1", "c2"}, 3},
      {"a gateway that ignores the offset", {Reply::json(rows(0, 5))}, 2, {"c0", "c1", "c2", "c3", "c4"}, 5},
      {"one id on two pages: the first wins",
       {Reply::json(rows(0, 2)), Reply::json(rows(1, 2, "later")), Reply::json(Json::array())},
       3,
       {"c0", "c1", "c2"},
       3},
      {"more than 5,200 rows", many, 26, {"c0", "c1"}, 5200},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Reply> pages = c.pages;
    // With nothing queued after the first page, later reads get that page again, which the
    // offset-ignoring case relies on.
    server.answer(std::string(kPath), pages.front());
    pages.erase(pages.begin());
    script(pages);
    // Marks where this case's reads begin among all recorded requests.
    const auto before = cloud_requests().size();
    auto answer = run("list_website_categories");
    ASSERT_TRUE(answer) << answer.error();
    const auto& items = (*answer)["items"];
    ASSERT_EQ(items.size(), c.items);
    for (std::size_t i = 0; i < c.first_ids.size(); ++i) EXPECT_EQ(items[i]["id"], c.first_ids[i]);
    // items[1] is c1 in each case with more than one item; it must keep n1, not the later1 of its
    // second page.
    if (c.items > 1) {
      EXPECT_EQ(items[1]["name"], "n1");  // never the later copy
    }
    if (c.items > 0) {
      // Items keep read order without gaps, so the last id is c{items-1}: c2 with the duplicate,
      // c5199 for 5,200 rows.
      EXPECT_EQ(items.back()["id"], "c" + std::to_string(c.items - 1));
    }
    std::vector<std::string> sent = targets();
    sent.erase(sent.begin(), sent.begin() + static_cast<std::ptrdiff_t>(before));
    EXPECT_EQ(sent, expected_targets(c.reads));
  }
  // Checked over the reads of every case: a GET with the REST key as bearer and the public
  // profile.
  for (const auto& r : cloud_requests()) {
    EXPECT_EQ(r.method, "GET");
    EXPECT_EQ(r.header("Authorization"), "Bearer " + kRestKey);
    EXPECT_EQ(r.header("Accept"), "application/json");
    EXPECT_EQ(r.header("Accept-Profile"), "public");
  }
}

TEST_F(WebsiteCategories, AFailureOnAnyPageFailsTheWholeCall) {
  // Two full pages and then a 503: the 400 rows read are not answered, the error names the table
  // and status, and exactly three reads went out.
  server.answer(std::string(kPath), Reply::json(rows(0, 200)));
  script({Reply::json(rows(200, 200)), Reply::text(503, "busy")});
  EXPECT_EQ(outcome("list_website_categories"),
            "error: PostgREST HTTP 错误 (website_categories): status=503 Service Unavailable, body=busy");
  EXPECT_EQ(targets(), expected_targets(3));

  // A bad row on a later page drops the pages before it too.
  server.answer(std::string(kPath), Reply::json(rows(0, 200)));
  // A malformed second page drops the good first page as well; the error gives the decoder's path
  // and the whole body.
  server.then(std::string(kPath), Reply::text(200, R"([{"id":"x","name":"X","icon":null}])"));
  EXPECT_EQ(outcome("list_website_categories"),
            "error: PostgREST 响应反序列化失败 (website_categories): invalid type: null, expected a string at "
            R"(`[0].icon`; body=[{"id":"x","name":"X","icon":null}])");
}

TEST_F(WebsiteCategories, RowsAnswerWithCamelCaseKeysAndTheirDefaults) {
  struct Case {
    std::string row;
    std::string outcome;  // the one item, or the error after "error: PostgREST 响应反序列化失败 (website_categories): "
  };
  // Absent columns default (icon empty, sortOrder 0, type professional, parentId and slug null,
  // level 1), unknown keys such as x are dropped, snake_case answers in camelCase. An explicit
  // null passes only where the default is null; level 0 is kept; a sort_order of 2147483648
  // exceeds i32.
  const Case cases[] = {
      {R"({"id":"a","name":"A"})",
       R"({"id":"a","name":"A","icon":"","sortOrder":0,"type":"professional","parentId":null,"level":1,"slug":null})"},
      {R"({"slug":"s","level":3,"parent_id":"p","type":"life","sort_order":-4,"icon":"i.png","name":"A","id":"a","x":[1]})",
       R"({"id":"a","name":"A","icon":"i.png","sortOrder":-4,"type":"life","parentId":"p","level":3,"slug":"s"})"},
      {R"({"id":"a","name":"A","parent_id":null,"slug":null,"level":0})",
       R"({"id":"a","name":"A","icon":"","sortOrder":0,"type":"professional","parentId":null,"level":0,"slug":null})"},
      {R"({"id":"a","name":"A","icon":null})", "invalid type: null, expected a string at `[0].icon`"},
      {R"({"id":"a","name":"A","type":null})", "invalid type: null, expected a string at `[0].type`"},
      {R"({"id":"a","name":"A","level":null})", "invalid type: null, expected i32 at `[0].level`"},
      {R"({"id":7,"name":"A"})", "invalid type: integer `7`, expected a string at `[0].id`"},
      {R"({"id":"a","name":"A","level":2.5})", "invalid type: floating point `2.5`, expected i32 at `[0].level`"},
      {R"({"id":"a","name":"A","sort_order":2147483648})",
       "invalid value: integer `2147483648`, expected i32 at `[0].sort_order`"},
      {R"({"id":"a"})", "missing field `name` at `[0]`"},
      {R"({"id":"a","name":"A","name":"B"})", "duplicate field `name` at `[0]`"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    const std::string body = "[" + c.row + "]";
    server.answer(std::string(kPath), Reply::text(200, body));
    // An empty second page ends the walk after the scripted row.
    server.then(std::string(kPath), Reply::json(Json::array()));
    const std::string got = outcome("list_website_categories");
    // An outcome starting with a brace is the single expected item; any other is the decoder's
    // detail, followed by the body.
    if (c.outcome.starts_with("{"))
      EXPECT_EQ(got, R"({"items":[)" + c.outcome + "]}");
    else
      EXPECT_EQ(got, "error: PostgREST 响应反序列化失败 (website_categories): " + c.outcome + "; body=" + body);
  }
}

TEST_F(WebsiteCategories, ConfigurationAndTransportFailuresPassThrough) {
  // A five-character key is refused before any request, with its length quoted; the valid key is
  // restored afterwards.
  env.set("CLOUDBASE_APIKEY", "short");
  const std::string bad_key = outcome("list_website_categories");
  EXPECT_TRUE(bad_key.starts_with("error: CLOUDBASE_APIKEY 看起来不是云开发 API Key（当前长度 5，")) << bad_key;
  env.set("CLOUDBASE_APIKEY", kRestKey);

  // A hanging gateway becomes a request failure after the 500 ms timeout; only that one request
  // went out, the refused key having sent none.
  ctx.http.total_timeout = std::chrono::milliseconds(500);
  server.answer(std::string(kPath), Reply::hang());
  const std::string hung = outcome("list_website_categories");
  EXPECT_TRUE(hung.starts_with("error: PostgREST 请求失败 (website_categories): ")) << hung;
  EXPECT_EQ(cloud_requests().size(), 1u);
}

}  // namespace
}  // namespace vantu
