// The menu model the page builds, its images, and what an activated item does.
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

#include "fakes/builtin_harness.hpp"
#include "fakes/fake_window.hpp"
#include "shell/main_thread.hpp"
#include "shell/services/image_service.hpp"
#include "shell/services/menu_service.hpp"

namespace vantu {
namespace {

using services::MenuNode;

// Records the menu and the choice callback instead of showing anything, so a test picks items by
// calling `choose`. Standard items handed to it are recorded by their text.
class RecordingPresenter final : public services::MenuPresenter {
 public:
  std::shared_ptr<MenuNode> shown;
  services::MenuChoice choose;
  std::vector<std::string> predefined;
  Status popup(ShellWindow&, std::shared_ptr<MenuNode> menu, std::optional<LogicalPosition>,
               services::MenuChoice chosen) override {
    shown = std::move(menu);
    choose = std::move(chosen);
    return {};
  }
  void run_predefined(ShellWindow&, const MenuNode& item) override { predefined.push_back(item.text); }
};

class MenuServiceTest : public ::testing::Test {
 protected:
  // The menu state shares the image service's resource table, so an icon item can find an image by
  // its resource id. The recording presenter replaces real popups.
  void SetUp() override {
    MainThread::instance().reset_for_tests(g_main_context_default());
    ctx.events = &events;
    state->resources = resources;
    state->presenter = presenter;
    services::register_image_service(builtins, resources);
    services::register_menu_service(builtins, state);
  }
  CommandResult call(std::string_view op, Json args = Json::object()) {
    return testing::call_builtin(builtins, op, std::move(args), window, ctx);
  }
  // Creates one menu object and returns its resource id. A failure is reported as a test failure,
  // and 0 is returned in its place.
  uint32_t make(const std::string& kind, Json options = Json::object()) {
    auto made = call("menu|new", {{"kind", kind}, {"options", options}});
    EXPECT_TRUE(made) << kind << " " << options.dump() << ": " << (made ? "" : made.error());
    return made ? (*made)["rid"].get<uint32_t>() : 0;
  }
  // Collects the `id` field of each listed item.
  std::vector<std::string> item_ids(uint32_t rid) {
    std::vector<std::string> out;
    const auto items = call("menu|items", {{"rid", rid}});
    EXPECT_TRUE(items);
    if (items)
      for (const auto& item : *items) out.push_back(item["id"]);
    return out;
  }

  std::shared_ptr<services::ResourceTable> resources = std::make_shared<services::ResourceTable>();
  std::shared_ptr<RecordingPresenter> presenter = std::make_shared<RecordingPresenter>();
  std::shared_ptr<services::MenuState> state = std::make_shared<services::MenuState>();
  testing::FakeWindow window{"main"};
  testing::RecordingEvents events;
  CommandContext ctx;
  BuiltinRegistry builtins;
};

TEST_F(MenuServiceTest, BuildsMenusAndEditsTheirItems) {
  const uint32_t check = make("MenuItem", {{"id", "vantu-check-update"}, {"text", "检查更新"}});
  const uint32_t sep = make("Predefined", {{"item", "Separator"}});
  const uint32_t quit = make("Predefined", {{"item", "Quit"}, {"text", "退出"}});
  const uint32_t app = make("Submenu", {{"id", "app"}, {"text", "Vantu"}, {"items", {check, quit}}});
  // Inserting at position 1 places the separator between the two items already there. The listing
  // gives each item's `rid`, and its `id` where it has one.
  ASSERT_TRUE(call("menu|insert", {{"rid", app}, {"items", {sep}}, {"position", 1}}));
  const auto items = call("menu|items", {{"rid", app}});
  ASSERT_TRUE(items && items->size() == 3);
  EXPECT_EQ((*items)[0]["id"], "vantu-check-update");
  EXPECT_EQ((*items)[1]["rid"], sep);
  EXPECT_EQ((*items)[2]["rid"], quit);

  const uint32_t menu = make("Menu", {{"items", {app}}});
  const uint32_t edit = make("Submenu", {{"id", "edit"}, {"text", "编辑"}});
  ASSERT_TRUE(call("menu|prepend", {{"rid", menu}, {"items", {edit}}}));
  EXPECT_EQ(item_ids(menu), (std::vector<std::string>{"edit", "app"}));

  // `menu|get` searches the submenu's items by id and returns that item's rid and kind, or null
  // when no item matches.
  auto found = call("menu|get", {{"rid", app}, {"id", "vantu-check-update"}});
  EXPECT_EQ((*found)["rid"], check);
  EXPECT_EQ((*found)["kind"], "MenuItem");
  EXPECT_EQ(*call("menu|get", {{"rid", app}, {"id", "nothing"}}), Json(nullptr));

  ASSERT_TRUE(call("menu|set_text", {{"rid", check}, {"text", "✓ 检查更新"}}));
  EXPECT_EQ(*call("menu|text", {{"rid", check}}), Json("✓ 检查更新"));
  ASSERT_TRUE(call("menu|set_enabled", {{"rid", check}, {"enabled", false}}));
  EXPECT_EQ(*call("menu|is_enabled", {{"rid", check}}), Json(false));
  EXPECT_EQ(*call("menu|text", {{"rid", quit}}), Json("退出"));

  // `remove_at` returns the removed item, or null when the position is past the end.
  auto removed = call("menu|remove_at", {{"rid", menu}, {"position", 0}});
  EXPECT_EQ((*removed)["id"], "edit");
  EXPECT_EQ(*call("menu|remove_at", {{"rid", menu}, {"position", 5}}), Json(nullptr));
  ASSERT_TRUE(call("menu|remove", {{"rid", app}, {"item", sep}}));
  EXPECT_EQ(item_ids(app).size(), 2u);

  // Setting the app menu returns the one it replaced: null the first time, then the earlier menu's
  // rid. A submenu is refused.
  EXPECT_EQ(*call("menu|set_as_app_menu", {{"rid", menu}}), Json(nullptr));
  const uint32_t second = make("Menu");
  EXPECT_EQ((*call("menu|set_as_app_menu", {{"rid", second}}))["rid"], menu);
  EXPECT_FALSE(call("menu|set_as_app_menu", {{"rid", app}}));  // a submenu is not a menu bar
}

// Each row must be refused, with its error containing the given text. A submenu may not hold
// itself, directly or through a submenu it already holds. An empty submenu accepts only position
// 0. An icon option needs an Icon item whose rid names an image.
TEST_F(MenuServiceTest, RefusesShapesAMenuCannotHave) {
  const uint32_t sub = make("Submenu", {{"text", "颜色"}});
  const uint32_t inner = make("Submenu", {{"text", "inner"}, {"items", {sub}}});
  const uint32_t item = make("MenuItem", {{"text", "x"}});
  const uint32_t menu = make("Menu");
  struct Case {
    std::string op;
    Json args;
    std::string error;
  };
  const Case cases[] = {
      {"menu|append", {{"rid", sub}, {"items", {inner}}}, "a submenu cannot hold itself"},
      {"menu|append", {{"rid", sub}, {"items", {sub}}}, "a submenu cannot hold itself"},
      {"menu|append", {{"rid", item}, {"items", {sub}}}, "only a menu or a submenu holds items"},
      {"menu|append", {{"rid", sub}, {"items", {menu}}}, "a menu cannot be an item"},
      {"menu|append", {{"rid", sub}, {"items", {999}}}, "no menu or menu item with resource id 999"},
      {"menu|insert", {{"rid", sub}, {"items", {item}}, {"position", 3}}, "position 3 is outside 0 to 0"},
      {"menu|new", {{"kind", "Tray"}}, "unknown menu kind `Tray`"},
      {"menu|new", {{"kind", "Predefined"}, {"options", {{"item", "Hide"}}}}, "unknown standard item `Hide`"},
      {"menu|new", {{"kind", "MenuItem"}, {"options", {{"accelerator", "Cmd+Nope"}}}}, "unknown key `Nope`"},
      {"menu|new", {{"kind", "MenuItem"}, {"options", {{"icon", 1}}}}, "only an icon item has an icon"},
      {"menu|new", {{"kind", "Icon"}, {"options", {{"icon", item}}}}, "no image with resource id"},
      {"menu|is_checked", {{"rid", item}}, "only a check item is checked"},
      {"menu|text", {{"rid", 4242}}, "no menu or menu item with resource id 4242"},
  };
  for (const auto& c : cases) {
    auto result = call(c.op, c.args);
    ASSERT_FALSE(result) << c.op << " " << c.args.dump();
    EXPECT_NE(result.error().find(c.error), std::string::npos) << c.op << " " << c.args.dump() << ": " << result.error();
  }
  // After every refused call, `sub` still has no items, so a failed append adds nothing.
  EXPECT_TRUE(item_ids(sub).empty());
}

// Choosing every shown item: the two enabled items with ids each send one menu event. The disabled
// item sends nothing, the check item flips to checked, and the standard Copy item goes to
// `run_predefined` under its default label.
TEST_F(MenuServiceTest, ActivatedItemsTellThePageFlipChecksAndRunStandardActions) {
  const uint32_t font = make("Check", {{"id", "vantu-font-lg"}, {"text", "大"}, {"checked", false}});
  const uint32_t color = make("MenuItem", {{"id", "vantu-color-blue"}, {"text", "蓝色"}});
  const uint32_t off = make("MenuItem", {{"id", "vantu-browser-edge"}, {"text", "Edge"}, {"enabled", false}});
  const uint32_t copy = make("Predefined", {{"item", "Copy"}});
  const uint32_t menu = make("Menu", {{"items", {font, color, off, copy}}});
  ASSERT_TRUE(call("menu|popup", {{"rid", menu}, {"x", 10}, {"y", 20}}));
  ASSERT_TRUE(presenter->shown);
  for (const auto& item : presenter->shown->items) presenter->choose(item);

  using Events = std::vector<std::pair<std::string, Json>>;
  EXPECT_EQ(events.events(), (Events{{"vantu://menu", {{"id", "vantu-font-lg"}}}, {"vantu://menu", {{"id", "vantu-color-blue"}}}}));
  EXPECT_EQ(*call("menu|is_checked", {{"rid", font}}), Json(true));
  EXPECT_EQ(presenter->predefined, std::vector<std::string>{"复制"});
}

TEST_F(MenuServiceTest, ImagesFromPixelsAndEncodedBytesServeAsIcons) {
  std::vector<int> pixels;
  // 14×14 pixels at four values each give 784 values, and `image|rgba` hands back the same count.
  for (int i = 0; i < 14 * 14; ++i) pixels.insert(pixels.end(), {0xFE, 0xF3, 0xC7, 0xFF});
  auto swatch = call("image|new", {{"rgba", pixels}, {"width", 14}, {"height", 14}});
  ASSERT_TRUE(swatch) << swatch.error();
  EXPECT_EQ(*call("image|size", {{"rid", *swatch}}), (Json{{"width", 14}, {"height", 14}}));
  EXPECT_EQ((*call("image|rgba", {{"rid", *swatch}})).size(), 14u * 14 * 4);
  const uint32_t icon = make("Icon", {{"text", "✓ 黄色"}, {"icon", *swatch}});
  ASSERT_TRUE(call("resources|close", {{"rid", *swatch}}));
  // The item keeps its picture after the page lets go of the image.
  EXPECT_TRUE(resources->get<MenuNode>(icon)->icon);
  EXPECT_FALSE(call("image|size", {{"rid", *swatch}}));

  // A 14×13 image needs 14·13·4 = 728 values, and 784 are given, so the error names 728.
  EXPECT_NE(call("image|new", {{"rgba", pixels}, {"width", 14}, {"height", 13}}).error().find("expected 728"),
            std::string::npos);
  // 256 does not fit in a byte, and a zero-sized image is refused as well.
  EXPECT_FALSE(call("image|new", {{"rgba", {1, 2, 3, 256}}, {"width", 1}, {"height", 1}}));
  EXPECT_FALSE(call("image|new", {{"rgba", Json::array()}, {"width", 0}, {"height", 0}}));

  // A 2x1 PNG: one red, one half-transparent blue pixel.
  GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, 2, 1);
  guint8* p = gdk_pixbuf_get_pixels(pixbuf);
  const guint8 source[] = {255, 0, 0, 255, 0, 0, 255, 128};
  std::copy(std::begin(source), std::end(source), p);
  gchar* buffer = nullptr;
  gsize size = 0;
  ASSERT_TRUE(gdk_pixbuf_save_to_buffer(pixbuf, &buffer, &size, "png", nullptr, nullptr));
  // `gchar` may be signed, so bytes above 127 can arrive negative. Masking with 0xFF gives the 0
  // to 255 values the service accepts.
  std::vector<int> png(buffer, buffer + size);
  for (auto& b : png) b &= 0xFF;
  g_free(buffer);
  g_object_unref(pixbuf);
  // Decoding returns the exact eight source values, including the alpha of 128 on the blue pixel.
  auto decoded = call("image|from_bytes", {{"bytes", png}});
  ASSERT_TRUE(decoded) << decoded.error();
  EXPECT_EQ(*call("image|rgba", {{"rid", *decoded}}), Json(std::vector<int>(std::begin(source), std::end(source))));
  // Three bytes are not a readable image, so the error says so.
  EXPECT_NE(call("image|from_bytes", {{"bytes", {1, 2, 3}}}).error().find("unreadable image"), std::string::npos);
}

}  // namespace
}  // namespace vantu
