#pragma once
// The global shortcuts' key grabs on the X display's root window. Main thread only.
#include <memory>

#include "shell/services/global_shortcut_service.hpp"

namespace vantu::x11 {

// Grabs each shortcut's key for every state of the lock keys and matches the presses in a filter
// on the root window; a key held down is one press until its release. A keyboard change ("keys-changed") grabs the keys it moved the shortcuts to
// before letting go of the old ones, and touches nothing when it moved none: a press never finds
// the key ungrabbed while the shortcut is registered. On another display backend every grab
// fails.
std::shared_ptr<services::ShortcutBackend> make_key_grab_backend();

}  // namespace vantu::x11
