// The bridge's message handling: envelopes, refusals, and any input getting exactly one answer.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <random>

#include "fakes/fake_threads.hpp"
#include "fakes/fake_clock.hpp"
#include "fakes/fake_credential_store.hpp"
#include "fakes/scoped_env.hpp"
#include "fakes/temp_dir.hpp"
#include "fakes/fake_window.hpp"
#include "lib/router.hpp"
#include "shell/bridge_dispatch.hpp"
#include "shell/main_thread.hpp"

namespace vantu {
namespace {

// Allows exactly one operation, and only from the window labelled main at the local origin. knows
// is false for every name, so window|set_always_on_top is registered but refused.
class AllowList final : public CapabilityCheck {
 public:
  bool allows(std::string_view op, std::string_view label, std::string_view origin) const override {
    return op == "window|inner_size" && label == "main" && origin == "vantu://localhost";
  }
  bool knows(std::string_view) const override { return false; }
};

class BridgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MainThread::instance().reset_for_tests(g_main_context_default());
    host.main = &window;
    ctx.windows = &host;
    ctx.clock = &clock;
    ctx.sleeper = &sleeper;
    ctx.browser_roots = std::vector<std::filesystem::path>{};
    // The handler answers with the calling window's outer width, so the expected number comes from
    // whatever FakeWindow reports.
    builtins.add("window|inner_size", [](BuiltinCall call, Responder r) {
      r.respond(Json{{"width", call.window.outer_size()->width}});
    });
    builtins.add("window|set_always_on_top", [](BuiltinCall, Responder r) { r.respond(Json(nullptr)); });
  }
  // Sends one raw message and waits for its envelope text.
  std::string send(const std::string& message, ShellWindow* from = nullptr,
                   const std::string& origin = "vantu://localhost") {
    // send blocks on the future until the responder fires. A responder that never fires would hang
    // here, and a second call would throw from set_value.
    std::promise<std::string> reply;
    auto envelope = reply.get_future();
    dispatch_bridge_message(message, from ? *from : window, origin,
                            BridgeServices{ctx, builtins, capabilities},
                            Responder([&](CommandResult r) { reply.set_value(reply_envelope(r)); }));
    return envelope.get();
  }
  testing::FakeWindow window;
  testing::FakeWindowHost host;
  testing::FakeClock clock;
  testing::FakeSleeper sleeper{&clock};
  CommandContext ctx;
  BuiltinRegistry builtins;
  AllowList capabilities;
};

TEST_F(BridgeTest, EnvelopesCarryTheValueOrTheErrorStringItself) {
  struct Case {
    std::string message, envelope;
  };
  const Case cases[] = {
      {R"({"cmd":"settings_ping","args":{}})", R"({"ok":true,"value":"pong"})"},
      {R"({"cmd":"settings_ping"})", R"({"ok":true,"value":"pong"})"},
      {R"({"cmd":"settings_ping","args":null})", R"({"ok":true,"value":"pong"})"},
      {R"({"cmd":"nope","args":{}})", R"({"ok":false,"error":"Command nope not found"})"},
      {R"({"cmd":"window_set_mode","args":{"mode":"\u4e2d"}})", R"({"ok":true,"value":"\u4e2d"})"},
      {R"(not json)", R"({"ok":false,"error":"invalid bridge message"})"},
      {R"({"args":{}})", R"({"ok":false,"error":"invalid bridge message"})"},
      {R"({"cmd":7})", R"({"ok":false,"error":"invalid bridge message"})"},
      {R"([1,2])", R"({"ok":false,"error":"invalid bridge message"})"},
  };
  for (const auto& c : cases) EXPECT_EQ(send(c.message), c.envelope) << c.message;
}

TEST_F(BridgeTest, BuiltInOperationsAreCheckedBeforeTheyRun) {
  EXPECT_EQ(send(R"({"cmd":"window|inner_size"})"), R"({"ok":true,"value":{"width":466}})");
  EXPECT_EQ(send(R"({"cmd":"window|set_always_on_top","args":{"alwaysOnTop":true}})"),
            R"({"ok":false,"error":"window|set_always_on_top not allowed on window \"main\""})");
  testing::FakeWindow other("settings");
  EXPECT_EQ(send(R"({"cmd":"window|inner_size"})", &other),
            R"({"ok":false,"error":"window|inner_size not allowed on window \"settings\""})");
  EXPECT_EQ(send(R"({"cmd":"window|inner_size"})", nullptr, "http://127.0.0.1"),
            R"({"ok":false,"error":"window|inner_size not allowed on window \"main\""})");
  // A name that is neither registered nor known gets "not found" rather than a refusal, even
  // though allows would reject it.
  EXPECT_EQ(send(R"({"cmd":"fs|read_file"})"), R"({"ok":false,"error":"Command fs|read_file not found"})");
}

// The value under x opens 100000 arrays before closing them. The dispatcher refuses it with the
// nesting message instead of parsing that deep.
TEST_F(BridgeTest, NestingBeyondAnyRealArgumentIsRefused) {
  std::string deep = R"({"cmd":"settings_ping","args":{"x":)" + std::string(100000, '[') +
                     std::string(100000, ']') + "}}";
  EXPECT_EQ(send(deep), R"({"ok":false,"error":"invalid bridge message: nested too deeply"})");
  // Brackets inside strings do not count.
  EXPECT_EQ(send(R"({"cmd":"window_set_mode","args":{"mode":")" + std::string(500, '[') + R"("}})"),
            R"({"ok":true,"value":")" + std::string(500, '[') + R"("})");
}

// Random JSON of every kind: wrong types, nulls, huge strings, deep nesting, unknown keys.
Json random_value(std::mt19937& rng, int depth) {
  // Once depth passes 40, only the scalar kinds 0 to 6 can be drawn, so recursion ends within
  // about 41 levels. Kind 2 spans the signed 32-bit range, kind 3 shifts into the high bits of a
  // 64-bit unsigned value, and kind 4 makes fractions. One string in three is 100000 characters
  // long.
  std::uniform_int_distribution<int> kind(0, depth > 40 ? 6 : 9);
  switch (kind(rng)) {
    case 0: return nullptr;
    case 1: return rng() % 2 == 0;
    case 2: return static_cast<int64_t>(rng()) - (1LL << 31);
    case 3: return static_cast<uint64_t>(rng()) << 33;
    case 4: return std::ldexp(static_cast<double>(rng()), -20);
    case 5: return std::string(rng() % 3 == 0 ? 100000 : rng() % 40, static_cast<char>('a' + rng() % 26));
    case 6: {
      std::string bytes;  // arbitrary bytes, valid UTF-8 or not
      for (int i = rng() % 12; i > 0; --i) bytes.push_back(static_cast<char>(rng()));
      return Json(bytes);
    }
    case 7: {
      Json array = Json::array();
      for (int i = rng() % 4; i > 0; --i) array.push_back(random_value(rng, depth + 1));
      return array;
    }
    default: {
      Json object = Json::object();
      // Keys come from only nine names, so repeats overwrite earlier entries and objects end up
      // with at most four keys.
      for (int i = rng() % 5; i > 0; --i) object["k" + std::to_string(rng() % 9)] = random_value(rng, depth + 1);
      return object;
    }
  }
}

TEST_F(BridgeTest, TenThousandRandomCallsEachGetExactlyOneAnswer) {
  // Every cloud address points at a closed port on this machine: calls fail fast, never leave it.
  // Sessions and device ids live in a fake store and a throw-away home.
  testing::TempDir home;
  // HOME points at the temporary folder so sessions and device ids are written there and removed
  // with it.
  testing::ScopedEnv env;
  env.set("HOME", home.path().string());
  for (const char* name : {"CLOUDBASE_FUNCTION_BASE_URL", "CLOUDBASE_REST_BASE_URL", "CLOUDBASE_AUTH_BASE_URL"})
    env.set(name, "http://127.0.0.1:9");
  testing::FakeCredentialStore store;
  ctx.credentials = &store;
  // The focus steps' retry threads finish before the window they look at goes away.
  testing::JoinedThreads threads;
  ctx.threads = &threads;
  // Random arguments use the commands' real argument names, so values of the wrong type reach the
  // handlers' own checks.
  static const char* kKeys[] = {"uid", "mode", "query", "engine", "id", "text", "url", "action",
                                "offset", "kind", "messages", "website", "limit", "textHash"};
  std::mt19937 rng(20261213);
  std::vector<std::string_view> names;
  // Every command in the table is drawn, plus one unknown name and one granted builtin.
  for (const auto& spec : command_table()) names.push_back(spec.name);
  names.push_back("unknown_command");
  names.push_back("window|inner_size");

  constexpr int kCalls = 10000;
  std::atomic<int> answers{0}, duplicates{0};
  std::vector<std::promise<void>> done(kCalls);
  std::vector<std::future<void>> waits;
  for (auto& p : done) waits.push_back(p.get_future());

  for (int i = 0; i < kCalls; ++i) {
    Json args = Json::object();
    for (int k = rng() % 5; k > 0; --k) args[kKeys[rng() % std::size(kKeys)]] = random_value(rng, 0);
    Json message{{"cmd", std::string(names[rng() % names.size()])}, {"args", args}};
    // About one message in fifty replaces args with any random value, often not an object.
    if (rng() % 50 == 0) message["args"] = random_value(rng, 0);  // not an object at all
    // The replace handler turns invalid UTF-8 from kind 6 into replacement characters, so dump
    // does not throw.
    const std::string text = message.dump(-1, ' ', false, Json::error_handler_t::replace);
    // One flag per message, held by shared pointer so the responder keeps it after the loop moves
    // on. exchange returns true only from the second answer onward.
    auto answered = std::make_shared<std::atomic<bool>>(false);
    dispatch_bridge_message(text, window, "vantu://localhost", BridgeServices{ctx, builtins, capabilities},
                            Responder([&, i, answered](CommandResult r) {
                              (void)reply_envelope(r);  // every answer must serialise
                              if (answered->exchange(true)) ++duplicates;
                              ++answers;
                              done[i].set_value();
                            }));
  }
  // Each call has up to 60 seconds to answer, so a call that never answers fails the test instead
  // of hanging it.
  for (auto& w : waits) ASSERT_EQ(w.wait_for(std::chrono::seconds(60)), std::future_status::ready);
  EXPECT_EQ(answers.load(), kCalls);
  EXPECT_EQ(duplicates.load(), 0);
  // join_all is given a callback that runs one non-blocking iteration of the default GLib main
  // context while it waits.
  threads.join_all([] { g_main_context_iteration(nullptr, FALSE); });
}

}  // namespace
}  // namespace vantu
