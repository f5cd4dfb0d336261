#pragma once
// A file replaced whole: the new content goes to a temporary file beside the target and is
// renamed over it, so a reader (or a crash) sees the old file or the new one, never a truncated
// mix. Error texts are the system's own wording.
#include <sys/types.h>

#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vantu {

class PendingFile {
 public:
  // Creates the temporary file in the target's folder. `mode` is the new file's permission bits;
  // none means 0666 less the umask, as for any newly created file.
  static std::expected<PendingFile, std::string> create(const std::filesystem::path& target,
                                                        std::optional<mode_t> mode = std::nullopt);

  PendingFile(PendingFile&& other) noexcept;
  PendingFile& operator=(PendingFile&&) = delete;
  PendingFile(const PendingFile&) = delete;
  ~PendingFile();  // removes the temporary file unless it was committed

  std::expected<void, std::string> write(std::string_view bytes);
  // Flushes the content to disk and renames it over the target.
  std::expected<void, std::string> commit();

  const std::filesystem::path& temporary_path() const { return temp_; }

 private:
  PendingFile(std::filesystem::path target, std::filesystem::path temp, int fd)
      : target_(std::move(target)), temp_(std::move(temp)), fd_(fd) {}

  std::filesystem::path target_, temp_;
  int fd_ = -1;
  bool committed_ = false;
};

// create, write and commit in one step.
std::expected<void, std::string> replace_file(const std::filesystem::path& target, std::string_view bytes,
                                              std::optional<mode_t> mode = std::nullopt);

}  // namespace vantu
