// Exit and restart as the page asks for them; the exec itself is in the integration tests.
#include <gtest/gtest.h>

#include "fakes/builtin_harness.hpp"
#include "fakes/fake_window.hpp"
#include "shell/main_thread.hpp"
#include "shell/services/app_service.hpp"
#include "shell/services/process_service.hpp"

namespace vantu {
namespace {

// Each test registers the process service into `builtins` through use() before calling any op.
class ProcessServiceTest : public ::testing::Test {
 protected:
  void SetUp() override { MainThread::instance().reset_for_tests(g_main_context_default()); }
  // Routes an op name through the registered builtins with the fixture's window and context.
  CommandResult call(std::string_view op, Json args = Json::object()) {
    return testing::call_builtin(builtins, op, std::move(args), window, ctx);
  }
  // The quit callback records each exit code instead of ending a real loop, so the codes can be
  // checked afterwards.
  void use(std::optional<LaunchCommand> command) {
    process = std::make_shared<services::ProcessControl>(std::move(command));
    process->bind_quit([this](int code) { quits.push_back(code); });
    services::register_process_service(builtins, process);
  }

  std::shared_ptr<services::ProcessControl> process;
  std::vector<int> quits;
  testing::FakeWindow window{"main"};
  CommandContext ctx;
  BuiltinRegistry builtins;
};

TEST_F(ProcessServiceTest, ExitEndsTheLoopWithTheCode) {
  use(LaunchCommand{"/bin/true", {"true"}});
  // An explicit code is passed through; with no code, the second call quits with 0.
  ASSERT_TRUE(call("process|exit", {{"code", 3}}));
  ASSERT_TRUE(call("process|exit"));
  EXPECT_EQ(quits, (std::vector<int>{3, 0}));
  EXPECT_FALSE(process->pending_restart());
  // A code given as a string is refused rather than converted.
  EXPECT_FALSE(call("process|exit", {{"code", "3"}}));
}

TEST_F(ProcessServiceTest, RestartEndsTheLoopOnlyWhenThereIsAProgramToStart) {
  // The executable is checked before quitting, so a missing program leaves no quit and no pending
  // restart.
  use(LaunchCommand{"/nonexistent/vantudesk", {"vantudesk"}});
  auto refused = call("process|restart");
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error(), "cannot restart: /nonexistent/vantudesk is not executable");
  EXPECT_TRUE(quits.empty());
  EXPECT_FALSE(process->pending_restart());

  // A fresh registry holds the second ProcessControl, so no op stays bound to the first one.
  builtins = BuiltinRegistry();
  use(LaunchCommand{"/bin/true", {"true", "--flag"}});
  // A successful restart quits with 0 and keeps the full argument list, flag included, as the
  // pending restart.
  ASSERT_TRUE(call("process|restart"));
  EXPECT_EQ(quits, std::vector<int>{0});
  ASSERT_TRUE(process->pending_restart());
  EXPECT_EQ(process->pending_restart()->arguments, (std::vector<std::string>{"true", "--flag"}));
}

TEST(AppService, AnswersTheProgramsIdentity) {
  MainThread::instance().reset_for_tests(g_main_context_default());
  BuiltinRegistry builtins;
  // A default Identity answers version, name and identifier with the built-in values checked
  // below.
  services::register_app_service(builtins, Identity{});
  testing::FakeWindow window{"main"};
  CommandContext ctx;
  auto ask = [&](std::string_view op) { return *testing::call_builtin(builtins, op, Json::object(), window, ctx); };
  EXPECT_EQ(ask("app|version"), Json("0.2.6"));
  EXPECT_EQ(ask("app|name"), Json("Vantu"));
  EXPECT_EQ(ask("app|identifier"), Json("com.kelmar.vantudesk"));
}

// Both the executable path and argv[0] must point at this test binary itself.
TEST(LaunchCommandOfThisProcess, NamesTheRunningExecutable) {
  auto command = current_launch_command();
  ASSERT_TRUE(command);
  EXPECT_TRUE(command->executable.ends_with("process_service_test")) << command->executable;
  ASSERT_FALSE(command->arguments.empty());
  EXPECT_TRUE(command->arguments[0].ends_with("process_service_test")) << command->arguments[0];
}

}  // namespace
}  // namespace vantu
