/*
 * Reads settings from the environment and from a JSON defaults file held in one map behind a
 * reader-writer lock. Loading takes the exclusive lock and merges string entries; lookups take the
 * shared lock and return copies.
 */
#include "config/settings.hpp"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <shared_mutex>
#include <system_error>

#include "util/text.hpp"

namespace vantu {
namespace {

struct Defaults {
  std::shared_mutex lock;
  std::map<std::string, std::string, std::less<>> values;
};

Defaults& defaults() {
  static Defaults instance;
  return instance;
}

}  // namespace

std::optional<std::string> env_raw(std::string_view name) {
  const char* value = std::getenv(std::string(name).c_str());
  // A value that is not valid UTF-8 counts as unset.
  if (value == nullptr || !is_valid_utf8(value)) return std::nullopt;
  return std::string(value);
}

std::optional<std::string> env_setting(std::string_view name) {
  auto raw = env_raw(name);
  if (!raw) return std::nullopt;
  std::string_view trimmed = trim_unicode(*raw);
  if (trimmed.empty()) return std::nullopt;
  return std::string(trimmed);
}

std::optional<std::string> builtin_default(std::string_view name) {
  auto& d = defaults();
  std::shared_lock guard(d.lock);
  auto it = d.values.find(name);
  if (it == d.values.end()) return std::nullopt;
  return it->second;
}

bool load_builtin_defaults(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) return false;
  // Parsed without exceptions: malformed JSON gives a discarded value, which is not an object, so
  // the load reports failure.
  auto parsed = nlohmann::json::parse(in, nullptr, false);
  if (!parsed.is_object()) return false;
  auto& d = defaults();
  std::unique_lock guard(d.lock);
  for (const auto& [key, value] : parsed.items())
    if (value.is_string()) d.values[key] = value.get<std::string>();
  return true;
}

std::filesystem::path default_defaults_file() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  // Without a readable executable link, the bare name resolves against the working directory.
  if (ec) return "defaults.json";
  return exe.parent_path() / "defaults.json";
}

}  // namespace vantu
