// Pop-up menus of the menu model with GTK, and the native actions of the standard items.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cmath>

#include "shell/gobject_ptr.hpp"
#include "shell/gtk_window.hpp"
#include "shell/quit_shortcut.hpp"
#include "shell/services/menu_service.hpp"

namespace vantu::services {
namespace {

// What a GTK item needs when it is activated; freed with the item.
struct Activation {
  // Holds the node for as long as the GTK item exists, so an activation still has its node after
  // the page has removed it from its menu.
  std::shared_ptr<MenuNode> node;
  // One shared instance per pop-up, used by all its items, those in submenus included.
  std::shared_ptr<MenuChoice> chosen;
};

// Wraps packed RGBA pixels (alpha present, 8 bits per sample, rows width * 4 bytes apart) as a
// pixbuf. g_bytes_new copies the pixels, and the pixbuf and the image widget take their own
// references, so the local holders can drop theirs on return.
GtkWidget* icon_widget(const Image& image) {
  GBytesPtr bytes(g_bytes_new(image.rgba.data(), image.rgba.size()));
  GObjectPtr<GdkPixbuf> pixbuf(gdk_pixbuf_new_from_bytes(bytes.get(), GDK_COLORSPACE_RGB, TRUE, 8,
                                                         static_cast<int>(image.width),
                                                         static_cast<int>(image.height),
                                                         static_cast<int>(image.width * 4)));
  return gtk_image_new_from_pixbuf(pixbuf.get());
}

// Declared ahead because build_item and build_menu call each other for submenus.
GtkWidget* build_menu(const MenuNode& container, const std::shared_ptr<MenuChoice>& chosen);

GtkWidget* build_item(const std::shared_ptr<MenuNode>& node, const std::shared_ptr<MenuChoice>& chosen) {
  // Separators get no label, no sensitivity setting and no activation handler.
  if (node->kind == MenuKind::Predefined && node->predefined == PredefinedItem::Separator)
    return gtk_separator_menu_item_new();
  GtkWidget* item = nullptr;
  if (node->kind == MenuKind::Check) {
    item = gtk_check_menu_item_new_with_label(node->text.c_str());
    gtk_check_menu_item_set_active(GTK_CHECK_MENU_ITEM(item), node->checked);
  } else if (node->kind == MenuKind::Icon && node->icon) {
    item = gtk_menu_item_new();
    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 6);
    gtk_container_add(GTK_CONTAINER(box), icon_widget(*node->icon));
    gtk_container_add(GTK_CONTAINER(box), gtk_label_new(node->text.c_str()));
    gtk_container_add(GTK_CONTAINER(item), box);
  } else {
    item = gtk_menu_item_new_with_label(node->text.c_str());
    // Quit shows the window's shortcut for it beside its text.
    GtkWidget* label = gtk_bin_get_child(GTK_BIN(item));
    // The shortcut is set only when GTK gave the item an accel label as its child.
    if (node->kind == MenuKind::Predefined && node->predefined == PredefinedItem::Quit && GTK_IS_ACCEL_LABEL(label))
      gtk_accel_label_set_accel(GTK_ACCEL_LABEL(label), kQuitKey, kQuitModifiers);
  }
  gtk_widget_set_sensitive(item, node->enabled);
  // A submenu item returns before any handler is connected, so opening it never calls the choice;
  // its children get their own handlers through build_menu.
  if (node->kind == MenuKind::Submenu) {
    gtk_menu_item_set_submenu(GTK_MENU_ITEM(item), build_menu(*node, chosen));
    return item;
  }
  // Freed by the destroy notifier when the signal's closure goes, which happens with the item.
  auto* activation = new Activation{node, chosen};
  g_signal_connect_data(
      item, "activate",
      G_CALLBACK(+[](GtkMenuItem*, gpointer data) {
        auto* a = static_cast<Activation*>(data);
        (*a->chosen)(a->node);
      }),
      activation, [](gpointer data, GClosure*) { delete static_cast<Activation*>(data); }, GConnectFlags{});
  return item;
}

GtkWidget* build_menu(const MenuNode& container, const std::shared_ptr<MenuChoice>& chosen) {
  GtkWidget* menu = gtk_menu_new();
  for (const auto& node : container.items) gtk_menu_shell_append(GTK_MENU_SHELL(menu), build_item(node, chosen));
  // Without show_all the new items stay hidden and the menu pops up empty.
  gtk_widget_show_all(menu);
  return menu;
}

class GtkMenuPresenter final : public MenuPresenter {
 public:
  explicit GtkMenuPresenter(std::function<void()> quit) : quit_(std::move(quit)) {}

  Status popup(ShellWindow& window, std::shared_ptr<MenuNode> menu, std::optional<LogicalPosition> at,
               MenuChoice chosen) override {
    // A window not backed by GTK, not yet realized, or hidden gets an error instead of a menu.
    auto* gtk = dynamic_cast<GtkShellWindow*>(&window);
    GdkWindow* gdk_window = gtk ? gtk_widget_get_window(GTK_WIDGET(gtk->gtk_window())) : nullptr;
    if (!gdk_window || !gtk_widget_get_visible(GTK_WIDGET(gtk->gtk_window())))
      return std::unexpected(std::string("window is not shown"));
    GtkWidget* widget = build_menu(*menu, std::make_shared<MenuChoice>(std::move(chosen)));
    // The new menu is floating; this sink makes the reference ours, and the idle callback below
    // drops it after destroying the widget.
    g_object_ref_sink(widget);
    gtk_menu_attach_to_widget(GTK_MENU(widget), GTK_WIDGET(gtk->gtk_window()), nullptr);
    // The menu goes once it closes; an item's activation comes before that.
    g_signal_connect(widget, "deactivate", G_CALLBACK(+[](GtkMenuShell* shell, gpointer) {
                       // Destruction waits for an idle turn of the main loop, so the menu and the
                       // chosen item's Activation still exist when the item's activate handler
                       // runs.
                       g_idle_add(
                           [](gpointer data) -> gboolean {
                             gtk_widget_destroy(GTK_WIDGET(data));
                             g_object_unref(data);
                             return G_SOURCE_REMOVE;
                           },
                           shell);
                     }),
                     nullptr);
    if (at) {
      // A 1x1 rectangle at the rounded logical point, with both gravities north-west, puts the
      // menu's top-left corner on the point; an x of 10.5 becomes 11.
      const GdkRectangle point{static_cast<int>(std::lround(at->x)), static_cast<int>(std::lround(at->y)), 1, 1};
      gtk_menu_popup_at_rect(GTK_MENU(widget), gdk_window, &point, GDK_GRAVITY_NORTH_WEST, GDK_GRAVITY_NORTH_WEST,
                             nullptr);
    } else {
      // With no position the menu opens at the pointer; a null event lets GTK use the current one.
      gtk_menu_popup_at_pointer(GTK_MENU(widget), nullptr);
    }
    return {};
  }

  void run_predefined(ShellWindow& window, const MenuNode& item) override {
    auto* gtk = dynamic_cast<GtkShellWindow*>(&window);
    WebKitWebView* view = gtk ? gtk->web_view() : nullptr;
    // Editing commands go to the page's web view; with no web view they do nothing.
    auto edit = [view](const char* command) {
      if (view) webkit_web_view_execute_editing_command(view, command);
    };
    switch (item.predefined) {
      case PredefinedItem::Separator: break;
      case PredefinedItem::Undo: edit(WEBKIT_EDITING_COMMAND_UNDO); break;
      case PredefinedItem::Redo: edit(WEBKIT_EDITING_COMMAND_REDO); break;
      case PredefinedItem::Cut: edit(WEBKIT_EDITING_COMMAND_CUT); break;
      case PredefinedItem::Copy: edit(WEBKIT_EDITING_COMMAND_COPY); break;
      case PredefinedItem::Paste: edit(WEBKIT_EDITING_COMMAND_PASTE); break;
      case PredefinedItem::SelectAll: edit(WEBKIT_EDITING_COMMAND_SELECT_ALL); break;
      case PredefinedItem::Quit:
        // Quit acts only through the callback given at construction; an empty callback makes it do
        // nothing.
        if (quit_) quit_();
        break;
      case PredefinedItem::About: {
        GtkWidget* dialog = gtk_about_dialog_new();
        gtk_about_dialog_set_program_name(GTK_ABOUT_DIALOG(dialog), item.about.name.c_str());
        gtk_about_dialog_set_version(GTK_ABOUT_DIALOG(dialog), item.about.version.c_str());
        if (gtk) gtk_window_set_transient_for(GTK_WINDOW(dialog), gtk->gtk_window());
        // Any response, closing the dialog included, destroys it.
        g_signal_connect(dialog, "response", G_CALLBACK(gtk_widget_destroy), nullptr);
        gtk_widget_show(dialog);
        break;
      }
    }
  }

 private:
  std::function<void()> quit_;
};

}  // namespace

// Hands out the GTK presenter behind the MenuPresenter interface, with the callback that Quit
// runs.
std::shared_ptr<MenuPresenter> make_gtk_menu_presenter(std::function<void()> quit) {
  return std::make_shared<GtkMenuPresenter>(std::move(quit));
}

}  // namespace vantu::services
