#pragma once
// Tests read the built-in deployment values from the checkout's defaults file.
#include "config/settings.hpp"

namespace vantu::testing {

inline void load_project_defaults() {
  load_builtin_defaults(VANTU_NATIVE_PROJECT_DIR "/config/defaults.json");
}

}  // namespace vantu::testing
