#pragma once
// The ".env" files read at start: which files, in which order, and how they are read.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantu {

// Where the candidates are looked for; `for_this_process` fills it from the build and the process.
struct EnvFileSearch {
  std::filesystem::path project_dir;   // absolute path of the native project at build time
  std::string project_name;            // that folder's name
  std::filesystem::path working_dir;
  std::optional<std::filesystem::path> executable;

  static EnvFileSearch for_this_process();
};

// The candidate files that exist, in the order they are read (earlier files win).
std::vector<std::filesystem::path> env_file_candidates(const EnvFileSearch& search);

// Receives the entries of a file; only keys without a valid value are set.
class EnvTarget {
 public:
  virtual ~EnvTarget() = default;
  virtual bool has_valid_value(const std::string& key) const = 0;
  virtual void set(const std::string& key, const std::string& value) = 0;
};

// The process environment; written only while the process is single-threaded.
class ProcessEnvTarget final : public EnvTarget {
 public:
  bool has_valid_value(const std::string& key) const override;
  void set(const std::string& key, const std::string& value) override;
};

struct EnvEntry {
  std::string key;
  std::string value;
};

// Parses the entries of a file up to its first malformed line (the rest is passed over).
std::vector<EnvEntry> parse_env_text(std::string_view text);

// Reads one file into the target; a missing or unreadable file is passed over.
void load_env_file(const std::filesystem::path& file, EnvTarget& target);

// Every candidate, in order.
void load_env_files(const EnvFileSearch& search, EnvTarget& target);

}  // namespace vantu
