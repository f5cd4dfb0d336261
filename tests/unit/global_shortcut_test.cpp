// Global shortcuts: the page's key texts, registration bookkeeping and the press event.
#include <gtest/gtest.h>

#include "fakes/builtin_harness.hpp"
#include "fakes/fake_window.hpp"
#include "shell/main_thread.hpp"
#include "shell/services/global_shortcut_service.hpp"

namespace vantu {
namespace {

using services::shortcut_to_accelerator;

// Each row pairs a text from the page with the accelerator the grabber receives, and an empty
// accelerator means the text must be refused. The rows show that names ignore case and spaces
// around `+`. Option becomes Alt and CommandOrControl becomes Control. Modifiers come out in a
// fixed order whatever order they were typed (Shift+Alt gives `<Alt><Shift>`). Key and Digit
// prefixes are dropped. Refused texts are: no key, a modifier alone, a key before a modifier, two
// keys, a function key past F24, accelerator syntax, and an unknown modifier.
TEST(ShortcutText, BecomesTheGrabbersAccelerator) {
  struct Case {
    std::string text;
    std::string accelerator;  // empty: refused
  };
  const Case cases[] = {
      {"Alt+Space", "<Alt>space"},
      {"alt+space", "<Alt>space"},
      {"Option+Space", "<Alt>space"},
      {"Shift+Alt+K", "<Alt><Shift>k"},
      {"CommandOrControl+Shift+KeyV", "<Control><Shift>v"},
      {"Ctrl+Digit1", "<Control>1"},
      {"Super+F12", "<Super>F12"},
      {"F24", "F24"},
      {"Ctrl + PageDown", "<Control>Page_Down"},
      {"Control+,", "<Control>comma"},
      {"Alt+ArrowUp", "<Alt>Up"},
      {"Alt+Enter", "<Alt>Return"},
      {"", ""},
      {"Alt+", ""},
      {"Alt", ""},
      {"Space+Alt", ""},
      {"Alt+Space+K", ""},
      {"Alt+F25", ""},
      {"Alt+<Control>x", ""},
      {"Hyper+A", ""},
  };
  for (const auto& c : cases) {
    auto got = shortcut_to_accelerator(c.text);
    // For a text that must be refused, `value_or` puts any accelerator that was wrongly produced
    // into the failure message. For an accepted text, a refusal shows its error where the
    // accelerator would be.
    if (c.accelerator.empty()) EXPECT_FALSE(got) << c.text << " → " << got.value_or("");
    else EXPECT_EQ(got.value_or("(refused: " + got.error() + ")"), c.accelerator) << c.text;
  }
}

// Stands in for the display's key grab. An accelerator listed in `held_elsewhere` fails the way a
// key owned by another program does. Any other accelerator has its callback stored under it, so a
// test can fire presses by calling that callback directly.
class FakeGrabber final : public services::ShortcutBackend {
 public:
  std::set<std::string> held_elsewhere;
  std::map<std::string, std::function<void(services::KeyState)>> grabbed;
  std::vector<std::string> released;
  Status grab(const std::string& accelerator, std::function<void(services::KeyState)> on_key) override {
    if (held_elsewhere.contains(accelerator)) return std::unexpected(std::string("held by another program"));
    grabbed[accelerator] = std::move(on_key);
    return {};
  }
  // Every release is recorded, which lets a test count how many times the service let go of a key.
  void release(const std::string& accelerator) override {
    grabbed.erase(accelerator);
    released.push_back(accelerator);
  }
};

class ShortcutServiceTest : public ::testing::Test {
 protected:
  // Events sent through `ctx` land in the recorder. The main thread is pointed at the default GLib
  // context before the service is registered.
  void SetUp() override {
    MainThread::instance().reset_for_tests(g_main_context_default());
    ctx.events = &events;
    services::register_global_shortcut_service(builtins, shortcuts);
  }
  // Every operation takes the same `{"shortcut": text}` argument and runs as a builtin against the
  // fake window.
  CommandResult call(std::string_view op, const std::string& shortcut) {
    return testing::call_builtin(builtins, op, Json{{"shortcut", shortcut}}, window, ctx);
  }

  std::shared_ptr<FakeGrabber> grabber = std::make_shared<FakeGrabber>();
  // The grabber is shared with the service, so the test can inspect and trigger exactly what the
  // service grabbed.
  std::shared_ptr<services::GlobalShortcuts> shortcuts = std::make_shared<services::GlobalShortcuts>(grabber);
  testing::FakeWindow window{"main"};
  testing::RecordingEvents events;
  CommandContext ctx;
  BuiltinRegistry builtins;
};

TEST_F(ShortcutServiceTest, RegistersOncePressesReachThePageAndUnregisterReleases) {
  EXPECT_EQ(*call("global_shortcut|is_registered", "Alt+Space"), Json(false));
  ASSERT_TRUE(call("global_shortcut|register", "Alt+Space"));
  // `alt+space` and `ALT+SPACE` turn into the same accelerator `<Alt>space`. The lookup therefore
  // finds the key registered as `Alt+Space`, and a second register of it fails, with the text
  // quoted as given.
  EXPECT_EQ(*call("global_shortcut|is_registered", "alt+space"), Json(true));
  EXPECT_EQ(call("global_shortcut|register", "ALT+SPACE").error(), "ALT+SPACE is already registered");

  // Each press and release is delivered as one event. The event carries the text as first
  // registered, not the accelerator, plus a state of Pressed or Released.
  grabber->grabbed.at("<Alt>space")(services::KeyState::pressed);
  grabber->grabbed.at("<Alt>space")(services::KeyState::released);
  using Events = std::vector<std::pair<std::string, Json>>;
  EXPECT_EQ(events.events(), (Events{{"vantu://global-shortcut", {{"shortcut", "Alt+Space"}, {"state", "Pressed"}}},
                                     {"vantu://global-shortcut", {{"shortcut", "Alt+Space"}, {"state", "Released"}}}}));

  ASSERT_TRUE(call("global_shortcut|unregister", "Alt+Space"));
  ASSERT_TRUE(call("global_shortcut|unregister", "Alt+Space"));  // already gone: nothing to do
  // Two unregisters produced a single release, because the second found nothing registered.
  EXPECT_EQ(grabber->released, std::vector<std::string>{"<Alt>space"});
  EXPECT_EQ(*call("global_shortcut|is_registered", "Alt+Space"), Json(false));
}

// A grab failure is reported as the page's text followed by the grabber's own message, and nothing
// is recorded as registered.
TEST_F(ShortcutServiceTest, AKeyHeldByAnotherProgramIsAnErrorAndStaysUnregistered) {
  grabber->held_elsewhere.insert("<Alt>space");
  auto result = call("global_shortcut|register", "Alt+Space");
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error(), "Alt+Space cannot be registered: held by another program");
  EXPECT_EQ(*call("global_shortcut|is_registered", "Alt+Space"), Json(false));
  // `Nothing` is not a known key, so this text is refused while it is parsed and the grabber is
  // never asked, which leaves `grabbed` empty.
  EXPECT_FALSE(call("global_shortcut|register", "Alt+Nothing"));
  EXPECT_TRUE(grabber->grabbed.empty());
}

}  // namespace
}  // namespace vantu
