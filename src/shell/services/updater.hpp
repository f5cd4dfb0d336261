#pragma once
// The built-in updater service: asks the update feed for a release newer than the running
// program, downloads its package, verifies the package's minisign signature against the
// configured public key, and only then installs it by replacing the program's file.
#include <chrono>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "shell/builtins.hpp"
#include "shell/services/update_feed.hpp"

namespace vantu::services {

struct UpdaterSettings {
  std::vector<std::string> endpoints;  // tried in order; "{{target}}" and "{{arch}}" are filled in
  std::string public_key;              // base64 of a minisign public-key file
  std::string current_version;
  std::filesystem::path executable;    // the file an install replaces
  // A hung endpoint must not hold up the check (nor every later one).
  std::chrono::milliseconds connect_timeout{std::chrono::seconds(10)};
  std::chrono::milliseconds feed_timeout{std::chrono::seconds(30)};
  std::chrono::milliseconds download_timeout{std::chrono::minutes(15)};
};

struct AvailableUpdate {
  uint64_t id = 0;
  std::string current_version;
  ReleaseInfo release;
};

class Updater {
 public:
  explicit Updater(UpdaterSettings settings) : settings_(std::move(settings)) {}

  // A release strictly newer than the running program, or none. The update found becomes the
  // one that download and install act on.
  std::expected<std::optional<AvailableUpdate>, std::string> check();
  // Fetches the package and verifies its signature; an unverified package is dropped.
  std::expected<void, std::string> download(uint64_t id);
  // Replaces the program's file with the verified package.
  std::expected<void, std::string> install(uint64_t id);
  std::expected<void, std::string> download_and_install(uint64_t id);

 private:
  struct Pending {
    AvailableUpdate update;
    std::optional<std::string> verified_package;
  };
  std::expected<std::shared_ptr<Pending>, std::string> pending(uint64_t id);

  UpdaterSettings settings_;
  std::mutex lock_;
  uint64_t next_id_ = 1;
  std::shared_ptr<Pending> pending_;
};

// The settings of this program: the configured feed, its version and its own file.
UpdaterSettings updater_settings(const std::vector<std::string>& endpoints, const std::string& public_key,
                                 const std::string& current_version, const std::filesystem::path& executable);

// "updater|check" answers null or {rid, currentVersion, version, date, body}; "updater|download",
// "updater|install" and "updater|download_and_install" take {rid} and answer null. Each runs as
// a task of the asynchronous runtime.
void register_updater_service(BuiltinRegistry& registry, std::shared_ptr<Updater> updater);

}  // namespace vantu::services
