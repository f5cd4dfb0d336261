// Addresses, keys and headers of the cloud calls, worked out from the environment and the
// built-in values before anything is sent.
#include <gtest/gtest.h>

#include "cloud/base_url.hpp"
#include "cloud/cloud_function.hpp"
#include "cloud/http_status.hpp"
#include "cloud/rest_table.hpp"
#include "config/settings.hpp"
#include "fakes/project_defaults.hpp"
#include "fakes/scoped_env.hpp"

namespace vantu {
namespace {

using testing::ScopedEnv;

// Project defaults are loaded, and every cloud variable is unset. Each test therefore starts from
// the built-in values, and ScopedEnv restores the environment afterwards.
class CloudConfig : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::load_project_defaults();
    for (const char* name : {"CLOUDBASE_FUNCTION_BASE_URL", "CLOUDBASE_HTTP_ACCESS_TOKEN",
                             "CLOUDBASE_REST_BASE_URL", "CLOUDBASE_ENV_ID", "CLOUDBASE_APIKEY",
                             "CLOUDBASE_API_KEY"})
      env.unset(name);
  }
  ScopedEnv env;
};

// Both values are trimmed of whitespace, including ideographic and no-break spaces, and lose
// trailing slashes. The configured value wins if anything is left of it; otherwise the fallback is
// used. For example, "///" trims to nothing, so the result is nullopt when there is no fallback.
TEST_F(CloudConfig, NormalizeBaseUrl) {
  using O = std::optional<std::string_view>;
  struct Case {
    O configured;
    O fallback;
    std::optional<std::string> result;
  };
  const Case cases[] = {
      {"https://a.example/fn", {}, "https://a.example/fn"},
      {"  https://a.example/fn///  ", {}, "https://a.example/fn"},
      {"\u3000https://a.example/\u00A0", {}, "https://a.example"},
      {"   ", {}, std::nullopt},
      {"///", {}, std::nullopt},
      {"", "  fallback/ ", "fallback"},
      {"//", "fallback", "fallback"},
      {{}, "  ", std::nullopt},
      {{}, {}, std::nullopt},
      {"kept", "fallback", "kept"},
  };
  for (const auto& c : cases) EXPECT_EQ(normalize_base_url(c.configured, c.fallback), c.result);
}

TEST_F(CloudConfig, FunctionBaseUrlFallsBackToTheBuiltInOne) {
  const std::string builtin = *builtin_default("CLOUDBASE_FUNCTION_BASE_URL");
  EXPECT_EQ(cloud_function_base_url(), builtin);
  env.set("CLOUDBASE_FUNCTION_BASE_URL", " / ");
  EXPECT_EQ(cloud_function_base_url(), builtin);
  env.set("CLOUDBASE_FUNCTION_BASE_URL", "http://127.0.0.1:9/base//");
  EXPECT_EQ(cloud_function_base_url(), "http://127.0.0.1:9/base");
  // A value that is not valid UTF-8 is treated as unset, and the built-in value is used.
  env.set("CLOUDBASE_FUNCTION_BASE_URL", "http://\xFF");  // not UTF-8: unset
  EXPECT_EQ(cloud_function_base_url(), builtin);
}

// With no token, only the JSON content type is sent. A blank token is ignored. A token is trimmed
// at both ends but keeps its inner space. Control characters and DEL are refused with one fixed
// message.
TEST_F(CloudConfig, DefaultHeadersCarryTheTrimmedTokenOrRefuseIt) {
  auto headers = cloud_default_headers();
  ASSERT_TRUE(headers);
  EXPECT_EQ(*headers, (HttpHeaders{{"Content-Type", "application/json"}}));

  env.set("CLOUDBASE_HTTP_ACCESS_TOKEN", " \t ");
  EXPECT_EQ(cloud_default_headers()->size(), 1u);

  env.set("CLOUDBASE_HTTP_ACCESS_TOKEN", "  tok en  ");
  EXPECT_EQ(*cloud_default_headers(),
            (HttpHeaders{{"Content-Type", "application/json"}, {"Authorization", "Bearer tok en"}}));

  env.set("CLOUDBASE_HTTP_ACCESS_TOKEN", "tok\xC3\xA9");  // bytes above 0x7F are fine
  EXPECT_TRUE(cloud_default_headers());

  for (const char* bad : {"a\nb", "a\rb", "a\x01" "b", "a\x7F" "b"}) {
    env.set("CLOUDBASE_HTTP_ACCESS_TOKEN", bad);
    auto refused = cloud_default_headers();
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(), "无效的访问令牌: failed to parse header value");
  }
}

TEST_F(CloudConfig, StatusIsWrittenWithItsReasonPhrase) {
  EXPECT_EQ(status_with_reason(404), "404 Not Found");
  EXPECT_EQ(status_with_reason(500), "500 Internal Server Error");
  EXPECT_EQ(status_with_reason(401), "401 Unauthorized");
  // A code with no known reason phrase gets a fixed placeholder after the number.
  EXPECT_EQ(status_with_reason(599), "599 <unknown status code>");
  EXPECT_EQ(status_with_reason(302), "302 Found");
}

// Whitespace, leading slashes and any number of "public/" prefixes are stripped. "publicity" is
// kept because only the prefix with its slash counts.
TEST_F(CloudConfig, TableNamesAreNormalised) {
  const std::pair<std::string, std::string> cases[] = {
      {"website_categories", "website_categories"},
      {"  website_categories \n", "website_categories"},
      {"///website_categories", "website_categories"},
      {"public/website_categories", "website_categories"},
      {"/public/public/website_categories", "website_categories"},
      {"public/", ""},
      {"/", ""},
      {"   ", ""},
      {"publicity", "publicity"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(normalize_table_name(in), out) << in;
}

// Spaces become plus signs. Only letters, digits and *-._ stay unescaped, so the tilde is escaped.
// UTF-8 bytes become uppercase percent escapes, and an empty list gives an empty string.
TEST_F(CloudConfig, QueryPairsAreFormEncoded) {
  EXPECT_EQ(form_urlencode({{"select", "id,name"}, {"order", "level.asc, id.desc"}, {"limit", "200"}}),
            "select=id%2Cname&order=level.asc%2C+id.desc&limit=200");
  EXPECT_EQ(form_urlencode({{"a b", "*-._~!'()&=+/"}, {"中", "é"}}),
            "a+b=*-._%7E%21%27%28%29%26%3D%2B%2F&%E4%B8%AD=%C3%A9");
  EXPECT_EQ(form_urlencode({}), "");
}

// The address is built from the trimmed env id and the built-in gateway domain, and a blank id
// falls back to the built-in one. CLOUDBASE_REST_BASE_URL, once set, overrides both after
// normalising.
TEST_F(CloudConfig, RestBaseUrl) {
  const std::string domain = *builtin_default("CLOUDBASE_GATEWAY_DOMAIN");
  const std::string env_id = *builtin_default("CLOUDBASE_ENV_ID");
  EXPECT_EQ(rest_base_url(), "https://" + env_id + "." + domain + "/v1/rdb/rest");
  env.set("CLOUDBASE_ENV_ID", "  my-env  ");
  EXPECT_EQ(rest_base_url(), "https://my-env." + domain + "/v1/rdb/rest");
  env.set("CLOUDBASE_ENV_ID", "   ");
  EXPECT_EQ(rest_base_url(), "https://" + env_id + "." + domain + "/v1/rdb/rest");
  env.set("CLOUDBASE_REST_BASE_URL", " http://127.0.0.1:1/rest/// ");
  EXPECT_EQ(rest_base_url(), "http://127.0.0.1:1/rest");
}

// CLOUDBASE_APIKEY is used whenever it is set, even when blank, then CLOUDBASE_API_KEY trimmed,
// then the built-in key. An eyJ key of 80 characters passes, while 79 characters, or 85 without
// the prefix, fail with a hint.
TEST_F(CloudConfig, RestApiKeyOrderAndChecks) {
  const std::string good80 = "eyJ" + std::string(77, 'x');
  const std::string good_other = "eyJ" + std::string(90, 'y');
  const std::string hint_prefix = "CLOUDBASE_APIKEY 看起来不是云开发 API Key（当前长度 ";
  auto hint = [&](size_t length) {
    return hint_prefix + std::to_string(length) +
           "，应以 eyJ 开头的长 JWT）。请从云函数 searchWebsites 环境变量复制 CLOUDBASE_APIKEY，"
           "不要填腾讯云子账号 SecretId/SecretKey。改完后须完全退出并重启 make run。";
  };

  // The built-in key when neither variable is set.
  EXPECT_EQ(*rest_api_key(), *builtin_default("CLOUDBASE_API_KEY"));
  // CLOUDBASE_API_KEY when CLOUDBASE_APIKEY is unset, trimmed.
  env.set("CLOUDBASE_API_KEY", "  " + good_other + "\n");
  EXPECT_EQ(*rest_api_key(), good_other);
  // CLOUDBASE_APIKEY wins, even when it is blank.
  env.set("CLOUDBASE_APIKEY", good80);
  EXPECT_EQ(*rest_api_key(), good80);
  env.set("CLOUDBASE_APIKEY", "  ");
  EXPECT_EQ(rest_api_key().error(), "缺少环境变量 CLOUDBASE_APIKEY（PostgREST 只读查询需要）");
  env.set("CLOUDBASE_APIKEY", "eyJ" + std::string(76, 'x'));
  EXPECT_EQ(rest_api_key().error(), hint(79));
  env.set("CLOUDBASE_APIKEY", std::string(85, 'x'));
  EXPECT_EQ(rest_api_key().error(), hint(85));
  env.set("CLOUDBASE_APIKEY", "AKIDsecret");
  const std::string refused = rest_api_key().error();
  EXPECT_EQ(refused, hint(10));
  // The refusal reports only the key's length and never repeats the key itself.
  EXPECT_EQ(refused.find("AKIDsecret"), std::string::npos);
}

}  // namespace
}  // namespace vantu
