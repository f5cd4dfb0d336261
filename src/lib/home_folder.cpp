#include "lib/home_folder.hpp"

#include "config/settings.hpp"

namespace vantu {

std::optional<std::filesystem::path> home_folder() {
  auto home = env_raw("HOME");
  // An empty HOME would turn every path relative to wherever the program was started.
  if (!home || home->empty()) return std::nullopt;
  return std::filesystem::path(*home);
}

}  // namespace vantu
