/*
 * Reads an update feed. It fills the target and architecture into an endpoint template and parses
 * a JSON release document into a ReleaseInfo. It also parses semantic-version strings and orders
 * them, so a release can be compared with another version. parse_release_document takes the
 * version from "version", falling back to "name". It takes the package url and signature from the
 * platform's entry under "platforms", or from the document itself when "platforms" is absent or
 * not an object.
 */
#include "shell/services/update_feed.hpp"

#include <fmt/format.h>

#include <charconv>

#include "lib/command.hpp"

namespace vantu::services {
namespace {

bool is_numeric(std::string_view s) {
  // The empty string is not numeric, which keeps empty version parts out.
  return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
}

std::optional<unsigned long long> parse_number(std::string_view s) {
  // No leading zeros, as semantic versioning requires.
  if (!is_numeric(s) || (s.size() > 1 && s[0] == '0')) return std::nullopt;
  unsigned long long value = 0;
  // from_chars fails on a value above unsigned long long's range, so an oversized part makes the
  // whole version unparsable rather than wrapping.
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

// Empty parts are kept so that callers can refuse them. Example: "1..2" gives "1", "", "2", and ""
// gives a single empty part.
std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    const size_t end = text.find(separator, start);
    // When no separator is left, end - start wraps to a huge count and substr takes the rest of
    // the text.
    parts.push_back(text.substr(start, end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

bool is_identifier(std::string_view s) {
  return !s.empty() &&
         s.find_first_not_of("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz-") == std::string_view::npos;
}

std::optional<std::string> string_member(const Json& object, std::string_view key) {
  auto it = object.find(key);
  // A missing key and a non-string value both give none, so callers treat a wrongly typed member
  // as absent.
  if (it == object.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

}  // namespace

std::string_view update_target() { return "linux"; }

std::string_view update_arch() {
#if defined(__x86_64__)
  return "x86_64";
#elif defined(__aarch64__)
  return "aarch64";
#elif defined(__i386__)
  return "i686";
#elif defined(__arm__)
  return "armv7";
#else
  return "unknown";
#endif
}

std::string fill_endpoint(std::string_view endpoint, std::string_view target, std::string_view arch) {
  std::string out(endpoint);
  // Example: "/{{target}}/{{arch}}/latest" with linux and x86_64 becomes "/linux/x86_64/latest".
  // Each search resumes after the inserted value, so text inside the value is never replaced
  // again.
  for (auto [placeholder, value] : {std::pair{std::string_view("{{target}}"), target}, {"{{arch}}", arch}}) {
    for (size_t at = out.find(placeholder); at != std::string::npos; at = out.find(placeholder, at + value.size()))
      out.replace(at, placeholder.size(), value);
  }
  return out;
}

std::optional<ReleaseVersion> ReleaseVersion::parse(std::string_view text) {
  ReleaseVersion version;
  version.text = std::string(text);
  std::string_view rest = text;
  // Build metadata after '+' is split off first because it may itself contain '-', which would
  // otherwise be read as the start of the pre-release. Its identifiers are checked but not kept,
  // so they play no part in ordering.
  if (const size_t plus = rest.find('+'); plus != std::string_view::npos) {
    for (auto part : split(rest.substr(plus + 1), '.'))
      if (!is_identifier(part)) return std::nullopt;
    rest = rest.substr(0, plus);
  }
  // Only the first dash starts the pre-release. Example: "1.0.0-rc-1.2" has the pre-release
  // identifiers "rc-1" and "2".
  if (const size_t dash = rest.find('-'); dash != std::string_view::npos) {
    for (auto part : split(rest.substr(dash + 1), '.')) {
      // A numeric identifier with a leading zero such as "01" is refused, but "0" alone is
      // accepted.
      if (!is_identifier(part) || (is_numeric(part) && !parse_number(part))) return std::nullopt;
      version.pre_release.emplace_back(part);
    }
    rest = rest.substr(0, dash);
  }
  const auto core = split(rest, '.');
  if (core.size() != 3) return std::nullopt;
  auto major = parse_number(core[0]), minor = parse_number(core[1]), patch = parse_number(core[2]);
  if (!major || !minor || !patch) return std::nullopt;
  version.major = *major;
  version.minor = *minor;
  version.patch = *patch;
  return version;
}

std::strong_ordering ReleaseVersion::operator<=>(const ReleaseVersion& other) const {
  // Major, minor and patch decide first and are compared as numbers, so 1.10.0 is above 1.9.0.
  if (auto c = std::tie(major, minor, patch) <=> std::tie(other.major, other.minor, other.patch); c != 0) return c;
  // A pre-release comes before the release itself.
  if (pre_release.empty() != other.pre_release.empty())
    return pre_release.empty() ? std::strong_ordering::greater : std::strong_ordering::less;
  // Example: 2.0.0-rc.2 is below 2.0.0-rc.10 because 2 < 10 is compared numerically, and 2.0.0-7
  // is below 2.0.0-alpha because a numeric identifier ranks below a non-numeric one.
  for (size_t i = 0; i < std::min(pre_release.size(), other.pre_release.size()); ++i) {
    const auto& a = pre_release[i];
    const auto& b = other.pre_release[i];
    const bool a_num = is_numeric(a), b_num = is_numeric(b);
    std::strong_ordering c = std::strong_ordering::equal;
    // For versions made by parse, every numeric identifier has already passed parse_number, so
    // both dereferences have values.
    if (a_num && b_num) c = *parse_number(a) <=> *parse_number(b);
    else if (a_num != b_num) c = a_num ? std::strong_ordering::less : std::strong_ordering::greater;
    else c = a <=> b;
    if (c != 0) return c;
  }
  // When all shared identifiers are equal, the longer list ranks higher, so 1.0.0-rc is below
  // 1.0.0-rc.1.
  return pre_release.size() <=> other.pre_release.size();
}

std::expected<ReleaseInfo, std::string> parse_release_document(std::string_view body, std::string_view platform) {
  // Parsed without exceptions: malformed JSON comes back as a discarded value, which is checked
  // next.
  Json document = Json::parse(body, nullptr, false);
  if (document.is_discarded() || !document.is_object())
    return std::unexpected(std::string("the release document is not a JSON object"));

  auto version_text = string_member(document, "version");
  if (!version_text) version_text = string_member(document, "name");
  if (!version_text) return std::unexpected(std::string("the release document has no version"));
  auto version = ReleaseVersion::parse(*version_text);
  if (!version) return std::unexpected(fmt::format("the release version {:?} is not a version", *version_text));

  ReleaseInfo info;
  info.version = std::move(*version);
  // notes and pub_date are optional and default to empty.
  info.notes = string_member(document, "notes").value_or("");
  info.pub_date = string_member(document, "pub_date").value_or("");

  const Json* package = &document;
  // A "platforms" object that lacks this platform is an error and does not fall back to the
  // top-level url.
  if (auto platforms = document.find("platforms"); platforms != document.end() && platforms->is_object()) {
    auto entry = platforms->find(platform);
    if (entry == platforms->end() || !entry->is_object())
      return std::unexpected(fmt::format("the release has no package for {}", platform));
    package = &*entry;
  }
  auto url = string_member(*package, "url");
  auto signature = string_member(*package, "signature");
  // An empty url or signature counts as missing and gets the same message as a missing platform
  // entry.
  if (!url || url->empty() || !signature || signature->empty())
    return std::unexpected(fmt::format("the release has no package for {}", platform));
  info.url = std::move(*url);
  info.signature = std::move(*signature);
  return info;
}

}  // namespace vantu::services
