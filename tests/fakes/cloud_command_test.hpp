#pragma once
// The ground of the cloud command tests: a fake cloud on 127.0.0.1 as the function base, no
// gateway token, the commands run through the router, and tables checking the exact bytes sent
// and answered.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "fakes/command_harness.hpp"
#include "fakes/fake_cloud.hpp"
#include "fakes/project_defaults.hpp"
#include "fakes/scoped_env.hpp"

namespace vantu::testing {

// A successful reply made of `members` (JSON text without the braces).
inline std::string ok_reply(const std::string& members) { return R"({"ok":true,)" + members + "}"; }

// The decode failure of `function` for the reply ok_reply(members).
inline std::string decode_error(const std::string& function, const std::string& members, const std::string& detail) {
  return "云函数响应反序列化失败 (" + function + "): " + detail + "; body=" + ok_reply(members);
}

// The bridge's texts for a mistyped and a missing argument.
inline std::string bad_arg(const std::string& command, const std::string& key, const std::string& detail) {
  return "invalid args `" + key + "` for command `" + command + "`: " + detail;
}
inline std::string missing_arg(const std::string& command, const std::string& key) {
  return bad_arg(command, key, "command " + command + " missing required key " + key);
}

// An answer as compact JSON text, or the error text when the command failed.
inline void expect_answer(const CommandResult& answer, bool ok, const std::string& expected) {
  if (ok) {
    ASSERT_TRUE(answer) << answer.error();
    EXPECT_EQ(answer->dump(), expected);
  } else {
    ASSERT_FALSE(answer) << answer->dump();
    EXPECT_EQ(answer.error(), expected);
  }
}

class CloudCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    load_project_defaults();
    env.unset("CLOUDBASE_HTTP_ACCESS_TOKEN");
    env.set("CLOUDBASE_FUNCTION_BASE_URL", cloud.base_url());
  }

  CommandResult run(const std::string& name, Json args) { return invoke(name, std::move(args), ctx).result; }

  // A row of an answer table: the cloud's reply and what the page gets, compact JSON text when
  // `ok`, else the error text.
  struct AnswerCase {
    std::string name;
    std::string reply;
    std::string expected;
    bool ok;
  };

  // Answers `path` with each case's reply in turn and checks what the command answers.
  void expect_answers(const std::string& command, const Json& args, const std::string& path,
                      std::initializer_list<AnswerCase> cases) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      cloud.answer(path, Reply::text(200, c.reply, "application/json"));
      expect_answer(run(command, args), c.ok, c.expected);
    }
  }

  // A row of a payload table: the page's arguments and the exact request body they become.
  struct PayloadCase {
    std::string command;
    Json args;
    std::string path;
    std::string payload;
  };

  // Runs each case against a cloud that answers `replies[path]` and checks the bytes sent.
  void expect_payloads(std::initializer_list<std::pair<std::string, Json>> replies,
                       std::initializer_list<PayloadCase> cases) {
    for (const auto& [path, reply] : replies) cloud.answer(path, Reply::ok(reply));
    for (const auto& c : cases) {
      SCOPED_TRACE(c.command + " " + c.args.dump());
      const auto before = cloud.requests().size();
      auto answer = run(c.command, c.args);
      ASSERT_TRUE(answer) << answer.error();
      const auto sent = cloud.requests();
      ASSERT_EQ(sent.size(), before + 1);
      EXPECT_EQ(sent.back().path, c.path);
      EXPECT_EQ(sent.back().body, c.payload);
    }
  }

  // A row of an error table: arguments the command refuses before sending anything.
  struct RefusalCase {
    std::string command;
    Json args;
    std::string error;
  };

  void expect_refusals(std::initializer_list<RefusalCase> cases) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.command + " " + c.args.dump());
      auto answer = run(c.command, c.args);
      ASSERT_FALSE(answer) << answer->dump();
      EXPECT_EQ(answer.error(), c.error);
    }
    EXPECT_TRUE(cloud.requests().empty());
  }

  FakeCloud cloud;
  ScopedEnv env;
  CommandContext ctx;
};

}  // namespace vantu::testing
