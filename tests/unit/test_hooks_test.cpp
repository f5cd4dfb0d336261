// The whole-app tests' command file: a command call, a probe or a query of the page, nothing else.
#include "shell/test_hooks.hpp"

#include <gtest/gtest.h>

namespace vantu {
namespace {

TEST(TestHookCommandFile, CallsACommandOrRunsAProbe) {
  EXPECT_EQ(test_hook_call_script(R"({"cmd":"window_float"})"),
            R"(window.__vantuTestHook && window.__vantuTestHook.call("window_float",{});)");
  EXPECT_EQ(test_hook_call_script(R"({"probe":"rect","args":{"selector":"button","text":"提取文本"}})"),
            R"(window.__vantuTestHook && window.__vantuTestHook.probe("rect",{"selector":"button","text":"\u63d0\u53d6\u6587\u672c"});)");
  // Names reach the script only as JSON strings.
  EXPECT_EQ(test_hook_call_script(R"({"probe":"x\");alert(1);//"})"),
            R"(window.__vantuTestHook && window.__vantuTestHook.probe("x\");alert(1);//",{});)");
  EXPECT_EQ(test_hook_call_script(R"({"query":"[aria-live] \"x"})"),
            R"(window.__vantuTestHook && window.__vantuTestHook.query("[aria-live] \"x");)");
}

TEST(TestHookCommandFile, RefusesAnythingElse) {
  for (const char* text : {"", "[]", "not json", R"({"cmd":1})", R"({"cmd":"a","probe":"b"})",
                           R"({"probe":"rect","args":[]})", R"({"args":{}})"})
    EXPECT_FALSE(test_hook_call_script(text)) << text;
}

}  // namespace
}  // namespace vantu
