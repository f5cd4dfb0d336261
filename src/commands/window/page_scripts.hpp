#pragma once
// The short scripts the window steps queue in the page: they tell the page about the window's
// focus and put the keyboard focus on the right field.
#include <string>

namespace vantu {

// Sets the page's key-window flag and fires "vantu-foreground" with {focused}.
std::string foreground_script(bool focused);

// Focuses the chat composer, else the hidden key sink, and reports to the console.
const std::string& composer_focus_script();

// Fires "vantu-native-key-ready".
const std::string& key_ready_script();

}  // namespace vantu
