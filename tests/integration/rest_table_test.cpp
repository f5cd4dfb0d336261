// The REST table read against a fake gateway on 127.0.0.1: the request byte for byte, the key's
// order and checks, and the failure texts.
#include <gtest/gtest.h>

#include "cloud/rest_table.hpp"
#include "config/settings.hpp"
#include "fakes/fake_cloud.hpp"
#include "fakes/project_defaults.hpp"
#include "fakes/scoped_env.hpp"

namespace vantu {
namespace {

using testing::FakeCloud;
using testing::RawPeer;
using testing::Reply;
using testing::ScopedEnv;

// Each element of the reply array decodes into this row. id must be present. level falls back to 1
// when the key is absent. parent_id may be missing or null. The first test checks all three: the
// row {"id":"b"} gets level 1 and no parent, and the extra key "x" in the other row does not make
// the read fail.
struct CategoryRow {
  std::string id;
  int32_t level = 1;
  std::optional<std::string> parent_id;
  static constexpr std::string_view record_name = "CategoryRow";
  static constexpr auto fields() {
    using namespace record;
    using R = CategoryRow;
    return std::tuple{required("id", &R::id), defaulted("level", &R::level, [] { return 1; }),
                      optional("parent_id", &R::parent_id)};
  }
};

// Key that SetUp puts in the first key variable; the header checks compare the Authorization value
// against "Bearer " followed by this key.
const std::string kKey = "eyJ" + std::string(120, 'k');

class RestTableRead : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::load_project_defaults();
    // The base URL ends in a doubled slash, yet the expected target is
    // /v1/rdb/rest/website_categories, so the read joins base and table without an empty path
    // segment.
    env.set("CLOUDBASE_REST_BASE_URL", gateway.base_url() + "/v1/rdb/rest//");
    env.set("CLOUDBASE_APIKEY", kKey);
    // Clearing the second key variable means only the first one can supply the key unless a case
    // sets the second.
    env.unset("CLOUDBASE_API_KEY");
    env.unset("CLOUDBASE_ENV_ID");
  }

  std::expected<std::vector<CategoryRow>, std::string> read(std::string_view table = "website_categories",
                                                            const QueryPairs& query = {}) {
    // Every test reads through this helper with the fixture's default HTTP options and decodes
    // rows as CategoryRow.
    return rest_get<CategoryRow>(http, table, query);
  }

  FakeCloud gateway;
  ScopedEnv env;
  HttpOptions http;
};

TEST_F(RestTableRead, SendsTheQueryAndHeadersByteForByte) {
  gateway.answer("/v1/rdb/rest/website_categories",
                 Reply::text(200, R"([{"id":"a","level":2,"parent_id":null,"x":1},{"id":"b"}])"));
  // The table is passed with spaces and a leading "/public/". The expected target drops both, and
  // the Accept-Profile header carries "public", so the read trims the name and sends the leading
  // schema as a header.
  auto rows = read(" /public/website_categories ",
                   {{"select", "id,parent_id,level"},
                    {"audit_status", "eq.approved"},
                    {"order", "level.asc,sort_order.asc, id.asc"},
                    {"name", "a&b=c 中"},
                    {"limit", "200"}});
  ASSERT_TRUE(rows) << rows.error();
  ASSERT_EQ(rows->size(), 2u);
  EXPECT_EQ((*rows)[0].level, 2);
  EXPECT_EQ((*rows)[1].level, 1);
  EXPECT_FALSE((*rows)[1].parent_id);

  const auto sent = gateway.requests();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].method, "GET");
  // Pairs keep the order they were given in and are form-encoded. A comma becomes %2C, a space
  // becomes +, & and = are escaped, and the non-ASCII character goes as its UTF-8 bytes, each
  // percent-encoded.
  EXPECT_EQ(sent[0].target,
            "/v1/rdb/rest/website_categories?select=id%2Cparent_id%2Clevel&audit_status=eq.approved"
            "&order=level.asc%2Csort_order.asc%2C+id.asc&name=a%26b%3Dc+%E4%B8%AD&limit=200");
  EXPECT_EQ(sent[0].header("Authorization"), "Bearer " + kKey);
  EXPECT_EQ(sent[0].header("Accept"), "application/json");
  EXPECT_EQ(sent[0].header("Accept-Profile"), "public");
  EXPECT_TRUE(sent[0].body.empty());
}

TEST_F(RestTableRead, KeysAreTakenInOrderAndChecked) {
  gateway.answer("/v1/rdb/rest/t", Reply::text(200, "[]"));
  const std::string other = "eyJ" + std::string(100, 'o');
  struct Case {
    std::optional<std::string> apikey;
    std::optional<std::string> api_key;
    std::string sent_or_error;  // the bearer key sent, or the failure text
  };
  // Cases follow the lookup order. The first variable wins over the second. A missing first
  // variable falls through to the trimmed second one. Both missing falls back to builtin_default.
  // An empty first variable fails without trying the second. A key with a newline inside fails
  // when the header is built.
  const Case cases[] = {
      {kKey, other, "Bearer " + kKey},
      {std::nullopt, "  " + other + "  ", "Bearer " + other},
      {std::nullopt, std::nullopt, "Bearer " + *builtin_default("CLOUDBASE_API_KEY")},
      {"", other, "缺少环境变量 CLOUDBASE_APIKEY（PostgREST 只读查询需要）"},
      {"eyJ" + std::string(60, 'k') + "\n" + std::string(30, 'k'), std::nullopt,
       "无效的 API Key: failed to parse header value"},
  };
  for (const auto& c : cases) {
    if (c.apikey) env.set("CLOUDBASE_APIKEY", *c.apikey);
    else env.unset("CLOUDBASE_APIKEY");
    if (c.api_key) env.set("CLOUDBASE_API_KEY", *c.api_key);
    else env.unset("CLOUDBASE_API_KEY");
    // The gateway keeps every earlier request, so the count taken before the read lets a failing
    // case prove that no request went out.
    const size_t before = gateway.requests().size();
    auto rows = read("t");
    if (c.sent_or_error.starts_with("Bearer ")) {
      ASSERT_TRUE(rows) << rows.error();
      EXPECT_EQ(gateway.requests().back().header("Authorization"), c.sent_or_error);
    } else {
      ASSERT_FALSE(rows);
      EXPECT_EQ(rows.error(), c.sent_or_error);
      EXPECT_EQ(gateway.requests().size(), before);
    }
  }
}

TEST_F(RestTableRead, FailuresInTheOrderTheStepsRun) {
  // An empty table name fails before any setting is looked at.
  env.set("CLOUDBASE_REST_BASE_URL", "::bad");
  env.set("CLOUDBASE_APIKEY", "");
  // Each of these is left with nothing once slashes, spaces and a leading schema are taken off.
  for (const char* table : {"/", "   ", "public/", "/public/"}) {
    auto rows = read(table);
    ASSERT_FALSE(rows);
    EXPECT_EQ(rows.error(), "PostgREST table 不能为空");
  }
  // The URL is checked before the key.
  auto bad_url = read("t");
  ASSERT_FALSE(bad_url);
  EXPECT_TRUE(bad_url.error().starts_with("PostgREST URL 无效: ")) << bad_url.error();

  env.set("CLOUDBASE_APIKEY", kKey);
  env.set("CLOUDBASE_REST_BASE_URL", gateway.base_url());
  struct Case {
    Reply reply;
    std::string prefix;
    std::string suffix;
  };
  // Each stage has its own text, with the table in parentheses. The stages are: HTTP status with
  // its reason phrase and the body, a body cut off while reading, JSON of the wrong shape, a value
  // of the wrong type with its path such as [1].level, and JSON that does not parse. The body is
  // appended after the decode message.
  const Case cases[] = {
      {Reply::text(401, R"({"message":"JWT expired"})"),
       R"(PostgREST HTTP 错误 (t): status=401 Unauthorized, body={"message":"JWT expired"})", ""},
      {Reply::truncated(R"([{"id":"a"},{"id":"b"}])"), "读取 PostgREST 响应失败 (t): ", ""},
      {Reply::text(200, R"({"id":"a"})"),
       R"(PostgREST 响应反序列化失败 (t): invalid type: map, expected a sequence; body={"id":"a"})", ""},
      {Reply::text(200, R"([{"id":"a"},{"id":"b","level":1.5}])"),
       "PostgREST 响应反序列化失败 (t): invalid type: floating point `1.5`, expected i32 at `[1].level`; "
       R"(body=[{"id":"a"},{"id":"b","level":1.5}])", ""},
      {Reply::text(200, "[{"), "PostgREST 响应反序列化失败 (t): parse error at line 1, column 3", "; body=[{"},
  };
  for (const auto& c : cases) {
    // The base URL is now the bare gateway address, so table t maps to the path /t.
    gateway.answer("/t", c.reply);
    auto rows = read("t");
    ASSERT_FALSE(rows);
    EXPECT_TRUE(rows.error().starts_with(c.prefix)) << rows.error();
    EXPECT_TRUE(rows.error().ends_with(c.suffix)) << rows.error();
  }

  // A peer given no reply bytes makes the read fail at the request stage, before any status or
  // body. The leading slash in "/t" still shows up as table t in the message.
  RawPeer closes("");
  env.set("CLOUDBASE_REST_BASE_URL", closes.base_url());
  auto refused = read("/t");
  ASSERT_FALSE(refused);
  EXPECT_TRUE(refused.error().starts_with("PostgREST 请求失败 (t): ")) << refused.error();
}

TEST_F(RestTableRead, AnEmptyArrayIsAnEmptyList) {
  // Whitespace around an empty array still decodes to a successful empty list.
  gateway.answer("/v1/rdb/rest/website_categories", Reply::text(200, " [ ] "));
  auto rows = read();
  ASSERT_TRUE(rows) << rows.error();
  EXPECT_TRUE(rows->empty());
}

}  // namespace
}  // namespace vantu
