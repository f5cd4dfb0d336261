/*
 * Collects the ".env" files that exist in a fixed order of places, parses each one into key/value
 * entries, and hands every entry to an EnvTarget. A key is set only when the target has no valid
 * UTF-8 value for it, so the existing environment wins over files and earlier files win over later
 * ones. Parsing stops at the first malformed line, and values may be single-quoted, double-quoted
 * with escapes, or unquoted.
 */
#include "lib/env_files.hpp"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

#include "util/text.hpp"

namespace fs = std::filesystem;

namespace vantu {
namespace {

// Larger files are read up to here; a settings file never comes near it.
constexpr std::size_t kMaxEnvFileBytes = 1 << 20;

// The error_code overload turns any filesystem error into "not a file" instead of throwing.
bool is_file(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

// The first regular file `relative` in `start` or one of its ancestors.
std::optional<fs::path> find_upward(const fs::path& start, const fs::path& relative) {
  if (start.empty()) return std::nullopt;
  for (fs::path dir = start;; dir = dir.parent_path()) {
    if (is_file(dir / relative)) return dir / relative;
    // The root is its own parent, which ends the climb. An empty start returns none before the
    // loop begins.
    if (dir == dir.parent_path()) return std::nullopt;
  }
}

// The first key character must be a letter or '_'; later characters may also be digits or '.'.
bool is_key_char(char c, bool first) {
  const bool alpha = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
  return first ? alpha : alpha || (c >= '0' && c <= '9') || c == '.';
}

// Only trailing '\r' is stripped, so lines ending in CRLF parse the same as lines ending in LF.
std::string_view trim_ascii(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Parses a value; none when it is malformed. `rest` is the text after the value on its line(s).
std::optional<std::string> parse_value(std::string_view raw, std::string_view& remaining) {
  raw = trim_ascii(raw);
  // `KEY=` with nothing after it gives an empty value, not a malformed one.
  if (raw.empty()) return std::string();
  const char quote = raw.front();
  if (quote == '"' || quote == '\'') {
    // A quoted value may span lines: look in the rest of the text for the closing quote.
    std::string out;
    std::string_view text = raw.substr(1);
    for (;;) {
      for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == quote) {
          std::string_view after = trim_ascii(text.substr(i + 1));
          // After the closing quote, only white space or a '#' comment may follow. Anything else
          // makes the whole value malformed.
          if (!after.empty() && after.front() != '#') return std::nullopt;
          return out;
        }
        // Escapes are read only inside double quotes, and a backslash before any other character
        // keeps that character. Inside single quotes every byte is literal. For example, `"a\nb" #
        // c` yields a, newline, b.
        if (quote == '"' && c == '\\' && i + 1 < text.size()) {
          const char n = text[++i];
          out += n == 'n' ? '\n' : n == 't' ? '\t' : n == 'r' ? '\r' : n;
          continue;
        }
        out += c;
      }
      // Not closed on this line: take the next line from the remaining text.
      if (remaining.empty()) return std::nullopt;
      const size_t nl = remaining.find('\n');
      text = remaining.substr(0, nl);
      remaining = nl == std::string_view::npos ? std::string_view() : remaining.substr(nl + 1);
      out += '\n';
    }
  }
  // Unquoted: up to an inline comment; inner white space is kept.
  if (auto hash = raw.find(" #"); hash != std::string_view::npos) raw = trim_ascii(raw.substr(0, hash));
  // Any quote character left in an unquoted value counts as malformed.
  if (raw.find_first_of("\"'") != std::string_view::npos) return std::nullopt;
  return std::string(raw);
}

}  // namespace

EnvFileSearch EnvFileSearch::for_this_process() {
  EnvFileSearch search;
  search.project_dir = VANTU_NATIVE_PROJECT_DIR;
  search.project_name = VANTU_NATIVE_PROJECT_NAME;
  std::error_code ec;
  search.working_dir = fs::current_path(ec);
  // Without this /proc link (or if reading it fails), `executable` stays empty and the bundle
  // candidate is skipped.
  auto exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) search.executable = exe;
  return search;
}

// The same file can appear more than once, for example when the working directory is the project
// folder. A second read changes nothing because its keys are already set.
std::vector<fs::path> env_file_candidates(const EnvFileSearch& search) {
  std::vector<fs::path> files;
  if (!search.project_dir.empty() && is_file(search.project_dir / ".env"))
    files.push_back(search.project_dir / ".env");
  if (auto f = find_upward(search.working_dir, ".env")) files.push_back(*f);
  if (!search.project_name.empty())
    if (auto f = find_upward(search.working_dir, fs::path(search.project_name) / ".env"))
      files.push_back(*f);
  if (search.executable) {
    // Two levels above the executable, as inside an application bundle.
    const fs::path parent = search.executable->parent_path();
    // For /X/Contents/MacOS/app, `parent` is /X/Contents/MacOS and the file checked is
    // /X/Contents/Resources/.env.
    if (parent.has_parent_path() && parent != parent.parent_path()) {
      const fs::path bundle = parent.parent_path();
      if (is_file(bundle / "Resources/.env")) files.push_back(bundle / "Resources/.env");
    }
  }
  return files;
}

std::vector<EnvEntry> parse_env_text(std::string_view text) {
  std::vector<EnvEntry> entries;
  std::string_view remaining = text;
  while (!remaining.empty()) {
    const size_t nl = remaining.find('\n');
    std::string_view line = remaining.substr(0, nl);
    remaining = nl == std::string_view::npos ? std::string_view() : remaining.substr(nl + 1);
    line = trim_ascii(line);
    if (line.empty() || line.front() == '#') continue;
    // "export " must be followed by a space, so `exportKEY=1` is read as the key `exportKEY`.
    if (line.starts_with("export ")) line = trim_ascii(line.substr(7));
    const size_t eq = line.find('=');
    // The loop stops rather than skipping the line, which keeps every entry after a malformed one
    // out.
    if (eq == std::string_view::npos) break;  // malformed: the rest of the file is passed over
    const std::string_view key = trim_ascii(line.substr(0, eq));
    bool key_ok = !key.empty();
    for (size_t i = 0; i < key.size() && key_ok; ++i) key_ok = is_key_char(key[i], i == 0);
    if (!key_ok) break;
    auto value = parse_value(line.substr(eq + 1), remaining);
    // Values holding a NUL byte or invalid UTF-8 also end the parse, since they could not be
    // stored as a C-string environment value intact.
    if (!value || value->find('\0') != std::string::npos || !is_valid_utf8(*value)) break;
    entries.push_back({std::string(key), std::move(*value)});
  }
  return entries;
}

void load_env_file(const fs::path& file, EnvTarget& target) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return;
  std::string text;
  // At most kMaxEnvFileBytes are read. `gcount` trims the buffer to what was actually read, and
  // anything beyond that limit is not seen.
  text.resize(kMaxEnvFileBytes);
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<size_t>(in.gcount()));
  for (const auto& entry : parse_env_text(text)) {
    if (!target.has_valid_value(entry.key)) target.set(entry.key, entry.value);
  }
}

void load_env_files(const EnvFileSearch& search, EnvTarget& target) {
  for (const auto& file : env_file_candidates(search)) load_env_file(file, target);
}

bool ProcessEnvTarget::has_valid_value(const std::string& key) const {
  const char* value = std::getenv(key.c_str());
  // An existing value that is not valid UTF-8 counts as absent, so a file entry replaces it.
  return value != nullptr && is_valid_utf8(value);
}

void ProcessEnvTarget::set(const std::string& key, const std::string& value) {
  ::setenv(key.c_str(), value.c_str(), 1);
}

}  // namespace vantu
