/*
 * Binds Ctrl+Q in one window to a caller's action, through a fresh accelerator group whose closure
 * owns the action and deletes it when the closure goes.
 */
#include "shell/quit_shortcut.hpp"

#include "shell/gobject_ptr.hpp"

namespace vantu {

void install_quit_shortcut(GtkWindow* window, std::function<void()> quit) {
  GObjectPtr<GtkAccelGroup> group(gtk_accel_group_new());
  GClosure* closure = g_cclosure_new(
      G_CALLBACK(+[](GtkAccelGroup*, GObject*, guint, GdkModifierType, gpointer data) -> gboolean {
        (*static_cast<std::function<void()>*>(data))();
        // Returning TRUE marks the key as handled, so it goes no further.
        return TRUE;
      }),
      new std::function<void()>(std::move(quit)),
      [](gpointer data, GClosure*) { delete static_cast<std::function<void()>*>(data); });
  gtk_accel_group_connect(group.get(), kQuitKey, kQuitModifiers, GtkAccelFlags{}, closure);
  gtk_window_add_accel_group(window, group.get());  // the window keeps the group
}

}  // namespace vantu
