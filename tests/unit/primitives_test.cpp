// The geometry diagnostic line and the level primitives.
#include <gtest/gtest.h>

#include "commands/window/primitives.hpp"
#include "fakes/fake_window.hpp"
#include "shell/main_thread.hpp"

namespace vantu {
namespace {

using ::testing::internal::CaptureStderr;
using ::testing::internal::GetCapturedStderr;

// At scale 2 the physical 932x152 at (-10000,-10000) halves to 466x76 at (-5000,-5000); the
// off-screen position adds the second, hint line.
TEST(Geometry, ParkedWindowAtScaleTwoGetsTheHint) {
  testing::FakeWindow window;
  window.scale = 2.0;
  window.position = {-10000, -10000};
  window.size = {932, 152};
  EXPECT_EQ(format_window_geometry(window, "create(屏外隐藏)"),
            "[window] create(屏外隐藏) visible=false outer_pos_px=Some((-10000, -10000)) "
            "outer_size_px=Some((932, 152)) logical_pos=Some((-5000.0, -5000.0)) "
            "logical_size=Some((466.0, 76.0)) scale=2\n"
            "[window] 提示：屏外/隐藏 logical=(-5000.0,-5000.0) size=(466.0x76.0)");
}

// When the getters fail, visible reads as false, the size prints as None and the scale falls back
// to 1. That makes the logical position equal the physical one. No hint line follows.
TEST(Geometry, UnreadableValuesFallBackToTheirDefaults) {
  testing::FakeWindow window;
  window.visible = true;
  window.position = {12, 40};
  window.getter_failures["scale_factor"] = "gone";
  window.getter_failures["outer_size"] = "gone";
  window.getter_failures["is_visible"] = "gone";
  EXPECT_EQ(format_window_geometry(window, "s"),
            "[window] s visible=false outer_pos_px=Some((12, 40)) outer_size_px=None "
            "logical_pos=Some((12.0, 40.0)) logical_size=None scale=1");
}

// A zero width brings the hint even though the position (100,100) is on screen.
TEST(Geometry, CollapsedWindowGetsTheHint) {
  testing::FakeWindow window;
  window.position = {100, 100};
  window.size = {0, 76};
  EXPECT_NE(format_window_geometry(window, "s").find("提示：屏外/隐藏 logical=(100.0,100.0) size=(0.0x76.0)"),
            std::string::npos);
}

// Reading the level with no native window quietly gives nullopt. Setting it prints one line and
// leaves the level at 0. Making the window transparent prints nothing and records no call.
TEST(Levels, MissingNativeWindowIsReportedOnlyWhenSetting) {
  MainThread::instance().reset_for_tests(g_main_context_default());
  testing::FakeWindow window;
  window.native = false;
  CaptureStderr();
  EXPECT_EQ(window_level(window), std::nullopt);
  EXPECT_EQ(GetCapturedStderr(), "");
  CaptureStderr();
  set_window_level(window, 5);
  EXPECT_EQ(GetCapturedStderr(), "[window] 改层级时 ns_window 不可用\n");
  EXPECT_EQ(window.level, 0);
  CaptureStderr();
  make_window_transparent(window);
  EXPECT_EQ(GetCapturedStderr(), "");
  EXPECT_TRUE(window.calls().empty());
}

}  // namespace
}  // namespace vantu
