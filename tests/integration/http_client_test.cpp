// The HTTP wrapper's own guards: header values that could split a request are refused before
// anything is sent, whatever the caller checked.
#include <gtest/gtest.h>

#include "cloud/http_client.hpp"
#include "fakes/fake_cloud.hpp"

namespace vantu {
namespace {

using testing::FakeCloud;
using testing::Reply;

// Each malformed header goes through http_send alone, and each must fail at the Send stage with
// the same description, so no variant slips through on a different path.
TEST(HttpClient, RefusesHeadersThatCouldSplitTheRequest) {
  FakeCloud server;
  server.answer("/x", Reply::text(200, "fine"));
  const HttpHeader bad[] = {
      {"X-Token", "a\r\nX-Injected: 1"},
      {"X-Token", "a\nb"},
      {"X-Token", std::string("a\0b", 3)},
      {"X-Token", "a\x7F"},
      {"Bad Name", "v"},
      {"X:Y", "v"},
      {"", "v"},
  };
  for (const auto& header : bad) {
    HttpRequest request{"POST", server.base_url() + "/x", {header}, "{}"};
    auto response = http_send(request, HttpOptions{});
    ASSERT_FALSE(response);
    EXPECT_EQ(response.error().stage, HttpFailure::Stage::Send);
    EXPECT_EQ(response.error().description, "failed to parse header value");
  }
  // An empty request log shows that every refusal happened before any request reached the fake
  // server.
  EXPECT_TRUE(server.requests().empty());

  // Tab and non-ASCII UTF-8 bytes must pass, unlike the CR, LF, NUL and DEL refused above, and
  // must arrive at the server byte for byte.
  HttpRequest good{"GET", server.base_url() + "/x", {{"X-Token", "tab\tand \xE4\xB8\xAD"}}, std::nullopt};
  auto response = http_send_text(good, HttpOptions{}, "x", {"send", "read"});
  ASSERT_TRUE(response) << response.error();
  EXPECT_EQ(response->text, "fine");
  EXPECT_EQ(server.requests().at(0).header("X-Token"), "tab\tand \xE4\xB8\xAD");
}

TEST(HttpClient, BearerValuesNeverEchoTheCredential) {
  EXPECT_EQ(bearer_value("abc", "无效的访问令牌"), "Bearer abc");
  // The error is the caller's message plus the parse failure, with no part of the rejected token.
  EXPECT_EQ(bearer_value("se\ncret", "无效的访问令牌").error(), "无效的访问令牌: failed to parse header value");
}

}  // namespace
}  // namespace vantu
