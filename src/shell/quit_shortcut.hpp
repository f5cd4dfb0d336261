#pragma once
// The standard Quit item's shortcut on this desktop: Ctrl+Q.
#include <gtk/gtk.h>

#include <functional>

namespace vantu {

inline constexpr guint kQuitKey = GDK_KEY_q;
inline constexpr GdkModifierType kQuitModifiers = GDK_CONTROL_MASK;

// Ctrl+Q in `window` runs `quit`. A window accelerator: it comes before the page, so it works
// wherever the page's focus is, and reaches the window only while it has the keyboard focus.
void install_quit_shortcut(GtkWindow* window, std::function<void()> quit);

}  // namespace vantu
