#pragma once
// The update feed: the endpoints of this platform, the release document they answer, and the
// version order that decides whether a release is newer than the running program.
#include <compare>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantu::services {

// "linux" and the processor architecture ("x86_64", "aarch64", …) of this build.
std::string_view update_target();
std::string_view update_arch();

// The endpoint with "{{target}}" and "{{arch}}" filled in.
std::string fill_endpoint(std::string_view endpoint, std::string_view target, std::string_view arch);

// A semantic version: MAJOR.MINOR.PATCH with an optional pre-release and build part.
struct ReleaseVersion {
  unsigned long long major = 0, minor = 0, patch = 0;
  std::vector<std::string> pre_release;  // dot-separated identifiers; empty for a release
  std::string text;                      // as written

  static std::optional<ReleaseVersion> parse(std::string_view text);
  // Precedence of semantic versioning: the build part does not count.
  std::strong_ordering operator<=>(const ReleaseVersion& other) const;
  bool operator==(const ReleaseVersion& other) const { return (*this <=> other) == 0; }
};

struct ReleaseInfo {
  ReleaseVersion version;
  std::string notes;
  std::string pub_date;
  std::string url;        // the package of this platform
  std::string signature;  // base64 of its minisign signature file
};

// Reads a release document; `platform` is the key of this platform under "platforms"
// ("linux-x86_64"). The error says what is missing.
std::expected<ReleaseInfo, std::string> parse_release_document(std::string_view body, std::string_view platform);

}  // namespace vantu::services
