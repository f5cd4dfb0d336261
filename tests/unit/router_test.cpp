// The command table, the name matching and the fixed answers.
#include <gtest/gtest.h>

#include <set>

#include "fakes/command_harness.hpp"
#include "fakes/fake_window.hpp"
#include "shell/main_thread.hpp"

namespace vantu {
namespace {

using testing::invoke;

// Each test runs against a fake window host and an empty list of browser roots in the command
// context.
class RouterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MainThread::instance().reset_for_tests(g_main_context_default());
    ctx.windows = &host;
    ctx.browser_roots = std::vector<std::filesystem::path>{};
  }
  testing::FakeWindowHost host;
  CommandContext ctx;
};

// Names are counted in a set, so a name listed twice in the table would drop the total below 54.
TEST_F(RouterTest, TableHoldsTheFiftyFourNamesWithEightOnTheMainThread) {
  std::set<std::string_view> names;
  int main_thread = 0;
  for (const auto& spec : command_table()) {
    names.insert(spec.name);
    if (spec.runs == Runs::MainThread) ++main_thread;
  }
  EXPECT_EQ(names.size(), 54u);
  EXPECT_EQ(main_thread, 8);
  // These eight names are exactly the ones expected to run on the main thread.
  for (auto name : {"window_float", "window_clear_float_guard", "window_rest", "window_steal_focus",
                    "window_ready_show", "window_is_foreground", "list_installed_browsers",
                    "start_voice_input"})
    EXPECT_EQ(find_command(name)->runs, Runs::MainThread) << name;
}

// Matching is exact: case, surrounding spaces, prefixes and longer names all miss. The name is
// inserted verbatim, so " window_float" gives two spaces in the text. An unmatched name is
// reported as not handled.
TEST_F(RouterTest, DeclinesNamesThatAreNotExact) {
  struct Case {
    std::string name;
    std::string text;
  };
  const Case cases[] = {
      {"Window_float", "Command Window_float not found"},
      {" window_float", "Command  window_float not found"},
      {"window_float ", "Command window_float  not found"},
      {"window_floa", "Command window_floa not found"},
      {"a_name_of_twenty_five_ch", "Command a_name_of_twenty_five_ch not found"},
      {"window_clear_float_guardX", "Command window_clear_float_guardX not found"},
      {"", "Command  not found"},
      {"ping", "Command ping not found"},
  };
  for (const auto& c : cases) {
    auto answer = invoke(c.name, Json::object(), ctx);
    EXPECT_FALSE(answer.handled) << c.name;
    EXPECT_EQ(answer.result.error(), c.text);
  }
}

// Answers are compared as compact JSON, so member order counts; extra arguments are ignored, and
// the mode is echoed without trimming.
TEST_F(RouterTest, FixedAnswers) {
  struct Case {
    std::string name;
    Json args;
    std::string answer;  // compact JSON, member order included
  };
  const Case cases[] = {
      {"settings_ping", Json::object(), R"("pong")"},
      {"settings_ping", Json{{"extra", 1}}, R"("pong")"},
      {"window_set_mode", Json{{"mode", "  compact "}}, R"("  compact ")"},
      {"proxy_get_usage", Json::object(), R"({"usedBytes":0,"quotaBytes":0,"status":"offline"})"},
      {"ai_search_internal", Json{{"query", "天气"}}, R"({"query":"天气","results":[]})"},
      {"ai_search_external", Json{{"query", "q"}, {"engine", "e"}},
       R"({"engine":"e","query":"q","results":[]})"},
      {"memo_list", Json::object(), "[]"},
      {"content_list_news", Json::object(), "[]"},
      {"content_list_websites", Json{{"anything", nullptr}}, "[]"},
  };
  for (const auto& c : cases) {
    auto answer = invoke(c.name, c.args, ctx);
    ASSERT_TRUE(answer.result.has_value()) << c.name << ": " << answer.result.error();
    EXPECT_EQ(answer.result->dump(), c.answer) << c.name;
  }
}

// Argument errors name the key and the command, then give either the missing-key text or the type
// mismatch in the same wording the record reader uses.
TEST_F(RouterTest, ArgumentErrorsUseTheBridgeTexts) {
  struct Case {
    std::string name;
    Json args;
    std::string error;
  };
  const Case cases[] = {
      {"window_set_mode", Json::object(),
       "invalid args `mode` for command `window_set_mode`: command window_set_mode missing required key mode"},
      {"window_set_mode", Json{{"mode", nullptr}},
       "invalid args `mode` for command `window_set_mode`: invalid type: null, expected a string"},
      {"window_set_mode", Json{{"mode", 5}},
       "invalid args `mode` for command `window_set_mode`: invalid type: integer `5`, expected a string"},
      {"ai_search_external", Json::object(),
       "invalid args `query` for command `ai_search_external`: command ai_search_external missing required key query"},
      {"ai_search_external", Json{{"query", "q"}},
       "invalid args `engine` for command `ai_search_external`: command ai_search_external missing required key engine"},
  };
  for (const auto& c : cases) {
    auto answer = invoke(c.name, c.args, ctx);
    ASSERT_FALSE(answer.result.has_value()) << c.name;
    EXPECT_EQ(answer.result.error(), c.error);
  }
}

// All 200 invocations are dispatched before any answer is read. Each responder fills its own
// promise, so the answers must match by index.
TEST_F(RouterTest, TasksAnswerEveryCallEvenWhenInvokedAgainBeforeTheFirstAnswer) {
  std::vector<std::future<CommandResult>> answers;
  for (int i = 0; i < 200; ++i) {
    auto reply = std::make_shared<std::promise<CommandResult>>();
    answers.push_back(reply->get_future());
    Invocation inv{"window_set_mode", Json{{"mode", std::to_string(i)}},
                   Responder([reply](CommandResult r) { reply->set_value(std::move(r)); })};
    // The dispatcher must accept each invocation even while earlier ones are still unanswered.
    ASSERT_TRUE(invoke_dispatcher(inv, ctx));
  }
  // get() waits for each answer; answer i must carry the mode string i it was given.
  for (int i = 0; i < 200; ++i) EXPECT_EQ(answers[i].get()->get<std::string>(), std::to_string(i));
}

}  // namespace
}  // namespace vantu
