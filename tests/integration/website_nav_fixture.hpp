#pragma once
// The website-navigation commands through the router against one fake cloud on 127.0.0.1 that
// serves the cloud functions ("/fn/{name}"), the REST gateway ("/rest/{table}") and the
// authentication service, with an in-memory credential store and a settable clock.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "fakes/auth_fixture.hpp"
#include "fakes/command_harness.hpp"

namespace vantu::testing {

class WebsiteNavFixture : public AuthFixture {
 protected:
  static inline const std::string kRestKey = "eyJ" + std::string(120, 'k');

  void SetUp() override {
    AuthFixture::SetUp();
    env.set("CLOUDBASE_FUNCTION_BASE_URL", server.base_url() + "/fn/");
    env.set("CLOUDBASE_REST_BASE_URL", server.base_url() + "/rest");
    env.set("CLOUDBASE_APIKEY", kRestKey);
    env.unset("CLOUDBASE_API_KEY");
    env.unset("CLOUDBASE_HTTP_ACCESS_TOKEN");
  }

  CommandResult run(const std::string& name, Json args = Json::object()) {
    return invoke(name, std::move(args), ctx).result;
  }

  // The answer as compact JSON, or the error text behind "error: ".
  std::string outcome(const std::string& name, Json args = Json::object()) {
    auto answer = run(name, std::move(args));
    return answer ? answer->dump() : "error: " + answer.error();
  }

  // A reply of a cloud function and what the command answers to it: the answer as compact JSON,
  // or "error: " and the decoder's detail of the refusal.
  struct ReplyCase {
    std::string reply;
    std::string outcome;
  };
  void expect_replies(const std::string& function, const std::string& command, const Json& args,
                      std::span<const ReplyCase> cases) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.reply);
      server.answer("/fn/" + function, Reply::text(200, c.reply, "application/json"));
      const std::string got = outcome(command, args);
      if (c.outcome.starts_with("error: "))
        EXPECT_EQ(got, "error: 云函数响应反序列化失败 (" + function + "): " + c.outcome.substr(7) + "; body=" + c.reply);
      else
        EXPECT_EQ(got, c.outcome);
    }
  }

  // Everything sent to the cloud functions and the gateway (the authentication service aside).
  std::vector<RecordedRequest> cloud_requests() const {
    std::vector<RecordedRequest> out;
    for (auto& r : server.requests())
      if (!r.path.starts_with("/auth/")) out.push_back(r);
    return out;
  }
};

}  // namespace vantu::testing
