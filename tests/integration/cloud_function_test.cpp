// The cloud-function call over real HTTP and HTTPS against a fake cloud on 127.0.0.1: address and
// headers, every failure text in the order the steps can fail, the envelope and the record.
#include <gtest/gtest.h>

#include "cloud/cloud_function.hpp"
#include "fakes/fake_cloud.hpp"
#include "fakes/project_defaults.hpp"
#include "fakes/scoped_env.hpp"

namespace vantu {
namespace {

using testing::FakeCloud;
using testing::RawPeer;
using testing::Reply;
using testing::ScopedEnv;

// The record every call here decodes into: a single string member named "value". Each reply's
// "value" shows which reply or which path produced it, and the record failures in
// FailureTextsOfEveryStep come from this member being required.
struct Echo {
  std::string value;
  static constexpr std::string_view record_name = "Echo";
  static constexpr auto fields() {
    using namespace record;
    // Because "value" is required and must be a string, a reply without it gives "missing field
    // `value`", a number gives "invalid type: integer `3`, expected a string at `value`", and a
    // repeated key gives "duplicate field `value`".
    return std::tuple{required("value", &Echo::value)};
  }
};

// Each test gets its own fake cloud, environment guard and HTTP options. Changes a test makes to
// the environment or the options between calls carry over to every later call in that test.
class CloudFunctionCall : public ::testing::Test {
 protected:
  // The token and base URL are written after the project defaults are loaded, so the calls always
  // see no token and the fake's address. Tests that need a token or another base set it
  // themselves.
  void SetUp() override {
    testing::load_project_defaults();
    env.unset("CLOUDBASE_HTTP_ACCESS_TOKEN");
    env.set("CLOUDBASE_FUNCTION_BASE_URL", cloud.base_url());
    // Twenty seconds leaves room for the 50 MiB reply. The time-out test lowers it to 500 ms for
    // the peers that never finish.
    http.total_timeout = std::chrono::seconds(20);
  }

  // Every call names the function "echoFn", which is why the fake answers on "/echoFn" and every
  // failure text carries "(echoFn)". The default payload serialises to {"uid":"u1"}, the body the
  // address test checks.
  std::expected<Echo, std::string> call(const Json& payload = Json{{"uid", "u1"}}) {
    return call_cloud_function<Echo>(http, "echoFn", payload);
  }

  FakeCloud cloud;
  ScopedEnv env;
  HttpOptions http;
};

// The base URL is trimmed of surrounding blanks, its trailing slashes are dropped, and exactly one
// slash goes before the function name. For example " \t<fake>/fn///  " becomes "<fake>/fn/echoFn",
// and an empty suffix gives "<fake>/echoFn".
TEST_F(CloudFunctionCall, AddressIsTheNormalisedBaseOneSlashAndTheName) {
  struct Case {
    std::string base;  // appended to the fake's address
    std::string path;
  };
  const Case cases[] = {
      {"", "/echoFn"},
      {"/fn", "/fn/echoFn"},
      {"/fn///", "/fn/echoFn"},
      {"/a/b/", "/a/b/echoFn"},
  };
  for (const auto& c : cases) {
    // Each path answers with its own name as "value", so a request that lands on any other
    // registered path comes back with the wrong text and fails the comparison below.
    cloud.answer(c.path, Reply::ok({{"value", c.path}}));
    env.set("CLOUDBASE_FUNCTION_BASE_URL", " \t" + cloud.base_url() + c.base + "  ");
    auto echo = call();
    ASSERT_TRUE(echo) << echo.error();
    EXPECT_EQ(echo->value, c.path);
  }
  // The four cases must make exactly four recorded requests, each a POST of the compact payload
  // with a JSON Content-Type. A header count of one rules out a duplicated header.
  const auto sent = cloud.requests();
  ASSERT_EQ(sent.size(), std::size(cases));
  for (const auto& r : sent) {
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.body, R"({"uid":"u1"})");
    EXPECT_EQ(r.headers.count("Content-Type"), 1u);
    EXPECT_EQ(r.header("Content-Type"), "application/json");
  }
}

// The token is trimmed before use. Unset, empty or blank-only gives no Authorization header at
// all, "  abc.def  " gives "Bearer abc.def", and non-ASCII bytes pass through unchanged.
TEST_F(CloudFunctionCall, BearerHeaderFollowsTheAccessToken) {
  cloud.answer("/echoFn", Reply::ok({{"value", "v"}}));
  struct Case {
    std::optional<std::string> token;
    std::optional<std::string> authorization;
  };
  const Case cases[] = {
      {std::nullopt, std::nullopt},
      {"", std::nullopt},
      {"  \t ", std::nullopt},
      {"  abc.def  ", "Bearer abc.def"},
      {"tok\xC3\xA9n", "Bearer tok\xC3\xA9n"},
  };
  for (const auto& c : cases) {
    // The variable is set or removed on every pass; otherwise a token left from the previous case
    // would still be in force.
    if (c.token) env.set("CLOUDBASE_HTTP_ACCESS_TOKEN", *c.token);
    else env.unset("CLOUDBASE_HTTP_ACCESS_TOKEN");
    ASSERT_TRUE(call());
    // Only the latest request matters here; the fake keeps all of them, one per case.
    const auto last = cloud.requests().back();
    EXPECT_EQ(last.has_header("Authorization"), c.authorization.has_value());
    if (c.authorization) {
      EXPECT_EQ(last.header("Authorization"), *c.authorization);
    }
  }
}

// A token holding a line feed, a carriage return or another control byte is rejected while the
// header is built. All three give one fixed text, and the call stops there.
TEST_F(CloudFunctionCall, ATokenThatCannotBeAHeaderFailsBeforeAnythingIsSent) {
  for (const char* token : {"line\nbreak", "carriage\rreturn", "bell\x07"}) {
    env.set("CLOUDBASE_HTTP_ACCESS_TOKEN", token);
    auto failed = call();
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error(), "无效的访问令牌: failed to parse header value");
  }
  // Checked after all three tokens: none of the calls reached the fake.
  EXPECT_TRUE(cloud.requests().empty());
}

// Texts whose detail comes from the HTTP client or the JSON reader are checked around it.
struct Expect {
  // Start of the failure text; for an exact case, the whole text.
  std::string prefix;
  // End of the failure text; an empty suffix matches any text, since every string ends with "".
  std::string suffix;
};

// The ASSERT returns only from this helper, so after an unexpected success the caller's loop still
// runs its next case. On failure the text is checked at both ends, and the middle, which the HTTP
// client or JSON reader supplies, is left free.
void expect_failure(const std::expected<Echo, std::string>& result, const Expect& e) {
  ASSERT_FALSE(result) << "expected a failure starting " << e.prefix;
  const std::string& text = result.error();
  EXPECT_TRUE(text.starts_with(e.prefix)) << text;
  EXPECT_TRUE(text.ends_with(e.suffix)) << text;
}

// The cases follow the order in which a call can fail: reading the body, the HTTP status, parsing
// JSON, the ok/code/error envelope, then decoding the record. A 599 whose body is a good reply
// still fails, so the status is judged before the body is parsed. Non-UTF-8 body bytes appear as
// U+FFFD in the text.
TEST_F(CloudFunctionCall, FailureTextsOfEveryStep) {
  struct Case {
    std::string name;
    Reply reply;
    Expect expect;
    // False means prefix and suffix are matched separately through expect_failure.
    bool exact = false;
  };
  // Only ok equal to boolean true passes the envelope: the text "true" and the number 1 both fail.
  // A missing or non-string code becomes UNKNOWN, a missing error becomes the generic failure
  // text, and an empty code and error are kept as "[] ". A top-level array or null counts as a
  // failed reply, not a parse error.
  const Case cases[] = {
      {"truncated body", Reply::truncated(R"({"ok":true,"value":"abcdefgh"})"),
       {"读取云函数响应失败 (echoFn): ", ""}},
      {"status 500", Reply::text(500, "boom"),
       {"云函数 HTTP 错误 (echoFn): status=500 Internal Server Error, body=boom", ""}, true},
      {"status 599", Reply::text(599, R"({"ok":true,"value":"v"})"),
       {R"(云函数 HTTP 错误 (echoFn): status=599 <unknown status code>, body={"ok":true,"value":"v"})", ""},
       true},
      {"status 404, body not UTF-8", Reply::text(404, "a\xFF" "b"),
       {"云函数 HTTP 错误 (echoFn): status=404 Not Found, body=a\uFFFD" "b", ""}, true},
      {"empty body", Reply::text(200, ""), {"云函数响应不是合法 JSON (echoFn): ", "; body="}},
      {"not JSON", Reply::text(200, "<html>"),
       {"云函数响应不是合法 JSON (echoFn): parse error at line 1, column 1", "; body=<html>"}},
      {"trailing text", Reply::text(200, R"({"ok":true,"value":"v"} x)"),
       {"云函数响应不是合法 JSON (echoFn): ", R"(; body={"ok":true,"value":"v"} x)"}},
      {"coded", Reply::json({{"ok", false}, {"code", "NEED_LOGIN"}, {"error", "请先登录"}}),
       {"[NEED_LOGIN] 请先登录", ""}, true},
      {"ok missing", Reply::json({{"value", "v"}}), {"[UNKNOWN] 云函数返回失败", ""}, true},
      {"ok as text", Reply::json({{"ok", "true"}, {"value", "v"}}), {"[UNKNOWN] 云函数返回失败", ""}, true},
      {"ok as number", Reply::json({{"ok", 1}, {"error", "e"}}), {"[UNKNOWN] e", ""}, true},
      {"numeric code", Reply::json({{"ok", false}, {"code", 7}, {"error", "msg"}}), {"[UNKNOWN] msg", ""}, true},
      {"empty code and error", Reply::json({{"ok", false}, {"code", ""}, {"error", ""}}), {"[] ", ""}, true},
      {"array reply", Reply::text(200, R"([{"ok":true}])"), {"[UNKNOWN] 云函数返回失败", ""}, true},
      {"null reply", Reply::text(200, "null"), {"[UNKNOWN] 云函数返回失败", ""}, true},
      {"record mismatch", Reply::text(200, R"({"ok":true,"other":1})"),
       {R"(云函数响应反序列化失败 (echoFn): missing field `value`; body={"ok":true,"other":1})", ""}, true},
      {"wrong member type", Reply::text(200, R"({"ok":true,"value":3})"),
       {"云函数响应反序列化失败 (echoFn): invalid type: integer `3`, expected a string at `value`; "
        R"(body={"ok":true,"value":3})", ""}, true},
      {"member given twice", Reply::text(200, R"({"ok":true,"value":"a","value":"b"})"),
       {"云函数响应反序列化失败 (echoFn): duplicate field `value`; "
        R"(body={"ok":true,"value":"a","value":"b"})", ""}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case sets the reply the next call gets on the same path.
    cloud.answer("/echoFn", c.reply);
    auto result = call();
    // For exact cases the whole error text must equal the prefix, and the suffix is unused.
    if (c.exact) {
      ASSERT_FALSE(result);
      EXPECT_EQ(result.error(), c.expect.prefix);
    } else {
      expect_failure(result, c.expect);
    }
  }
}

// Each way the request itself can fail before a usable response shares one request-failure prefix,
// kept apart from the body-read prefix. The cases are a peer that closes, one that answers with a
// non-HTTP line, a refused port, an unsupported scheme and an unparsable URL.
TEST_F(CloudFunctionCall, RequestFailuresKeepTheRequestPrefix) {
  RawPeer closes("");
  RawPeer garbage("SSH-2.0-not-http\r\n\r\n");
  const std::string bases[] = {
      closes.base_url(),
      garbage.base_url(),
      "http://127.0.0.1:1",        // nobody listens
      "ftp://127.0.0.1/files",     // not a scheme the client speaks
      "not a url at all",
  };
  for (const auto& base : bases) {
    env.set("CLOUDBASE_FUNCTION_BASE_URL", base);
    expect_failure(call(), {"云函数请求失败 (echoFn): ", ""});
  }
}

// A reply whose "body" member is a string holding JSON is replaced by that parsed JSON, even when
// the outer reply was already good. A body string that is not JSON leaves the outer reply in
// charge, and a body that is already an object is not touched. The replacement happens at most
// once, so a nested "body" stays wrapped. Decoding failures quote the raw outer text, not the
// unwrapped one.
TEST_F(CloudFunctionCall, TheEnvelopeIsUnwrappedOnce) {
  struct Case {
    std::string name;
    std::string body;
    std::string value;  // the record's value, or the error text
    bool ok;
  };
  const Case cases[] = {
      {"wrapped reply", R"({"statusCode":200,"body":"{\"ok\":true,\"value\":\"inner\"}"})", "inner", true},
      {"body replaces a good outer reply",
       R"({"ok":true,"value":"outer","body":"{\"ok\":true,\"value\":\"inner\"}"})", "inner", true},
      {"body that is a number", R"({"ok":true,"value":"outer","body":"42"})", "[UNKNOWN] 云函数返回失败", false},
      {"body that is a quoted text", R"({"ok":true,"value":"outer","body":"\"x\""})",
       "[UNKNOWN] 云函数返回失败", false},
      {"body that is not JSON keeps the outer reply", R"({"ok":true,"value":"outer","body":"<p>"})",
       "outer", true},
      {"body that is not JSON without ok", R"({"value":"outer","body":"<p>"})", "[UNKNOWN] 云函数返回失败",
       false},
      {"body that is an object is not unwrapped", R"({"body":{"ok":true,"value":"x"}})",
       "[UNKNOWN] 云函数返回失败", false},
      {"only one level", R"({"body":"{\"body\":\"{\\\"ok\\\":true,\\\"value\\\":\\\"deep\\\"}\"}"})",
       "[UNKNOWN] 云函数返回失败", false},
      {"coded failure inside", R"({"ok":true,"body":"{\"ok\":false,\"code\":\"QUOTA\",\"error\":\"超限\"}"})",
       "[QUOTA] 超限", false},
      {"decoding failure shows the raw body", R"({"body":"{\"ok\":true}"})",
       R"(云函数响应反序列化失败 (echoFn): missing field `value`; body={"body":"{\"ok\":true}"})", false},
      {"member twice inside the envelope", R"({"body":"{\"ok\":true,\"value\":\"a\",\"value\":\"b\"}"})",
       R"(云函数响应反序列化失败 (echoFn): duplicate field `value`; body={"body":"{\"ok\":true,\"value\":\"a\",\"value\":\"b\"}"})",
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Every reply carries a JSON content type, so only the body text varies between cases.
    cloud.answer("/echoFn", Reply::text(200, c.body, "application/json"));
    auto result = call();
    if (c.ok) {
      ASSERT_TRUE(result) << result.error();
      EXPECT_EQ(result->value, c.value);
    } else {
      ASSERT_FALSE(result);
      EXPECT_EQ(result.error(), c.value);
    }
  }
}

// 50 × 1024 × 1024 = 52,428,800 bytes of "x" must come back whole as the record's value.
TEST_F(CloudFunctionCall, AFiftyMegabyteReplyIsReadWhole) {
  const std::string big(50 * 1024 * 1024, 'x');
  cloud.answer("/echoFn", Reply::ok({{"value", big}}));
  auto echo = call();
  // Only the first 200 characters of a failure are printed, since the text may embed the whole
  // reply.
  ASSERT_TRUE(echo) << echo.error().substr(0, 200);
  EXPECT_EQ(echo->value.size(), big.size());

  cloud.answer("/echoFn", Reply::text(502, big));
  auto failed = call();
  ASSERT_FALSE(failed);
  const std::string prefix = "云函数 HTTP 错误 (echoFn): status=502 Bad Gateway, body=";
  // The 502 text is the prefix plus all 52,428,800 body bytes, so the body quoted in an HTTP error
  // is not cut short.
  EXPECT_EQ(failed.error().size(), prefix.size() + big.size());
  EXPECT_TRUE(failed.error().starts_with(prefix));
}

TEST_F(CloudFunctionCall, APeerThatNeverAnswersIsBoundedByTheTimeOut) {
  // The total time-out bounds the whole exchange. A peer that never answers fails as a request
  // failure, while one that sends the head and stalls in the body fails as a body-read failure.
  http.total_timeout = std::chrono::milliseconds(500);
  cloud.answer("/echoFn", Reply::hang());
  expect_failure(call(), {"云函数请求失败 (echoFn): ", ""});

  // The head came, the body never finishes: a body-read failure.
  cloud.answer("/echoFn", Reply::stall(R"({"ok":true,"value":"abcdefghijkl"})"));
  expect_failure(call(), {"读取云函数响应失败 (echoFn): ", ""});

  // A slow answer within the bound is fine.
  http.total_timeout = std::chrono::seconds(20);
  // With the bound back at 20 s, a reply delayed by 200 ms succeeds.
  cloud.answer("/echoFn", Reply::ok({{"value", "late"}}).after(std::chrono::milliseconds(200)));
  auto late = call();
  ASSERT_TRUE(late) << late.error();
  EXPECT_EQ(late->value, "late");
}

// This test is not on the fixture because it needs a TLS-speaking fake, so it loads the defaults
// and sets the environment itself.
TEST(CloudFunctionTls, HttpsWorksWithATrustedCertificateAndRefusesAnUntrustedOne) {
  testing::load_project_defaults();
  FakeCloud cloud(FakeCloud::Tls::On);
  ScopedEnv env;
  env.unset("CLOUDBASE_HTTP_ACCESS_TOKEN");
  env.set("CLOUDBASE_FUNCTION_BASE_URL", cloud.base_url());
  cloud.answer("/echoFn", Reply::ok({{"value", "secure"}}));

  HttpOptions trusting;
  // Trusting the fake's CA file lets the HTTPS call succeed.
  trusting.ca_file = cloud.ca_file();
  auto echo = call_cloud_function<Echo>(trusting, "echoFn", Json{{"uid", "u"}});
  ASSERT_TRUE(echo) << echo.error();
  EXPECT_EQ(echo->value, "secure");

  // Default options do not trust the fake's certificate, so the call fails with the
  // request-failure prefix.
  auto refused = call_cloud_function<Echo>(HttpOptions{}, "echoFn", Json{{"uid", "u"}});
  ASSERT_FALSE(refused);
  EXPECT_TRUE(refused.error().starts_with("云函数请求失败 (echoFn): ")) << refused.error();
  // Only the trusted call was recorded; the refused handshake never became a request.
  EXPECT_EQ(cloud.requests().size(), 1u);
}

}  // namespace
}  // namespace vantu
