/*
 * Implements the updater. check asks each configured endpoint in turn for this platform's release
 * document, and when the release is newer than the running version it stores it as the single
 * pending update under a fresh id. download fetches that update's package and keeps it only after
 * its minisign signature verifies against the configured public key. install then moves the kept
 * package out and replaces the program's file with it. All three share the pending update under
 * one mutex, so the calls go check, then download, then install, each naming the id check
 * returned; register_updater_service exposes them as page commands run as runtime tasks.
 */
#include "shell/services/updater.hpp"

#include <sys/stat.h>

#include <fmt/format.h>

#include "cloud/http_client.hpp"
#include "lib/args.hpp"
#include "lib/runtime.hpp"
#include "platform/minisign.hpp"
#include "platform/pending_file.hpp"
#include "util/base64.hpp"
#include "util/try.hpp"

namespace vantu::services {
namespace {

// The page words a failure by what its text contains (network, signature, HTTP status,
// placeholder), so each text below names its kind and nothing else: no URLs, no paths.
constexpr std::string_view kNotConfigured = "the update feed is not configured (placeholder endpoint or public key)";

// Only the scheme is checked. One endpoint failing it makes check report the feed as not
// configured before any request is sent.
bool is_web_address(std::string_view url) { return url.starts_with("https://") || url.starts_with("http://"); }

std::string describe_failure(const HttpFailure& failure) { return "network error: " + failure.description; }

// Strips spaces, tabs, CR and LF at both ends, so a key or signature stored with a trailing
// newline is decoded without it. Input that is all whitespace gives an empty string.
std::string trim_ascii(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  // find_last_not_of cannot return npos here, because a non-space character exists: for "  ab\n",
  // first is 2 and the last is 3, so the length is 2.
  return std::string(text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1));
}

// A text that is not base64 and a decoded file that is not a minisign public key both give the
// same not-configured text, which the page reads as a placeholder setup.
std::expected<MinisignPublicKey, std::string> configured_key(const std::string& public_key) {
  auto file = base64_decode(trim_ascii(public_key));
  if (!file) return std::unexpected(std::string(kNotConfigured));
  auto key = parse_minisign_public_key(*file);
  if (!key) return std::unexpected(std::string(kNotConfigured));
  return *key;
}

std::expected<void, std::string> verify_package(const std::string& package, const ReleaseInfo& release,
                                                const MinisignPublicKey& key) {
  // The signature field carries the whole signature file in base64. It is decoded first, then
  // verify_minisign checks the package bytes against it and the key, and its error text is
  // prefixed so the page words it as a signature failure.
  auto signature_file = base64_decode(trim_ascii(release.signature));
  if (!signature_file) return std::unexpected(std::string("signature verification failed: the signature is not base64"));
  if (auto verified = verify_minisign(package, *signature_file, key); !verified)
    return std::unexpected("signature verification failed: " + verified.error());
  return {};
}

}  // namespace

std::expected<std::optional<AvailableUpdate>, std::string> Updater::check() {
  if (settings_.endpoints.empty()) return std::unexpected(std::string(kNotConfigured));
  for (const auto& endpoint : settings_.endpoints)
    if (!is_web_address(endpoint)) return std::unexpected(std::string(kNotConfigured));
  // The key is parsed here only so that a bad key fails before any request; download parses it
  // again.
  VANTU_TRY_VOID(configured_key(settings_.public_key));
  auto current = ReleaseVersion::parse(settings_.current_version);
  if (!current) return std::unexpected(fmt::format("the running version {:?} is not a version", settings_.current_version));

  // The key looked up under "platforms" in the document, e.g. "linux-x86_64".
  const std::string platform = fmt::format("{}-{}", update_target(), update_arch());
  std::vector<std::string> reasons;
  for (const auto& endpoint : settings_.endpoints) {
    HttpRequest request;
    request.url = fill_endpoint(endpoint, update_target(), update_arch());
    request.headers = {{"Accept", "application/json"}};
    auto response = http_send(request, HttpOptions{settings_.connect_timeout, settings_.feed_timeout, std::nullopt});
    if (!response) {
      reasons.push_back(describe_failure(response.error()));
      continue;
    }
    // A 204 answer, like a release that is not newer, ends the search at once as no update. Later
    // endpoints are tried only after a network error, a status outside 200–299, or a document that
    // does not parse.
    if (response->status == 204) return std::nullopt;
    if (response->status < 200 || response->status > 299) {
      reasons.push_back(fmt::format("HTTP {}", response->status));
      continue;
    }
    auto release = parse_release_document(response->body, platform);
    if (!release) {
      reasons.push_back(release.error());
      continue;
    }
    // Versions that compare equal are not newer: the build part is ignored, so running 1.2.0
    // against a feed offering 1.2.0+b2 gives no update.
    if (release->version <= *current) return std::nullopt;

    // The lock guards next_id_ and pending_ against a concurrent download or install. Each new
    // finding replaces the pending update, so ids handed out before it no longer match.
    std::lock_guard guard(lock_);
    auto found = std::make_shared<Pending>();
    found->update = AvailableUpdate{next_id_++, settings_.current_version, std::move(*release)};
    pending_ = found;
    return found->update;
  }
  std::string joined;
  // Reasons are joined in endpoint order, e.g. "network error: …; HTTP 500".
  for (const auto& reason : reasons) joined += (joined.empty() ? "" : "; ") + reason;
  return std::unexpected("no update endpoint delivered a release document: " + joined);
}

// Hands out the shared Pending itself, so download and install keep working on the update they
// named even if a later check swaps pending_.
std::expected<std::shared_ptr<Updater::Pending>, std::string> Updater::pending(uint64_t id) {
  std::lock_guard guard(lock_);
  if (!pending_ || pending_->update.id != id) return std::unexpected(fmt::format("no pending update with id {}", id));
  return pending_;
}

std::expected<void, std::string> Updater::download(uint64_t id) {
  VANTU_TRY(auto found, pending(id));
  VANTU_TRY(MinisignPublicKey key, configured_key(settings_.public_key));
  const ReleaseInfo& release = found->update.release;
  HttpRequest request;
  request.url = release.url;
  // The package uses download_timeout (15 minutes by default) rather than the 30-second feed
  // timeout.
  auto response = http_send(request, HttpOptions{settings_.connect_timeout, settings_.download_timeout, std::nullopt});
  if (!response) return std::unexpected(describe_failure(response.error()));
  if (response->status < 200 || response->status > 299)
    return std::unexpected(fmt::format("download failed: HTTP {}", response->status));
  // The body is stored only after verification, under the lock, so install never finds an
  // unverified package. A failed verification leaves any earlier verified package in place.
  VANTU_TRY_VOID(verify_package(response->body, release, key));
  std::lock_guard guard(lock_);
  found->verified_package = std::move(response->body);
  return {};
}

std::expected<void, std::string> Updater::install(uint64_t id) {
  VANTU_TRY(auto found, pending(id));
  std::string package;
  {
    std::lock_guard guard(lock_);
    // The package is moved out and reset under the lock, so one download serves at most one
    // install; a second install needs another download.
    if (!found->verified_package) return std::unexpected(std::string("install failed: the update has not been downloaded"));
    package = std::move(*found->verified_package);
    found->verified_package.reset();
  }
  // Checked again here: nothing that is not newer ever replaces the program.
  auto current = ReleaseVersion::parse(settings_.current_version);
  // A running version that does not parse also refuses the install.
  if (!current || found->update.release.version <= *current)
    return std::unexpected(std::string("install failed: the update is not newer than the running program"));
  if (settings_.executable.empty())
    return std::unexpected(std::string("install failed: the program's own file is unknown"));

  // The new program takes the old one's place in one rename: a start at any moment finds
  // either the whole old file or the whole new one.
  struct stat info {};
  // stat follows links to the real program file. Its mode, masked with 07777 to keep the
  // permission, setuid, setgid and sticky bits, is handed to replace_file for the new file.
  if (::stat(settings_.executable.c_str(), &info) != 0)
    return std::unexpected("install failed: " + std::error_code(errno, std::generic_category()).message());
  if (auto replaced = replace_file(settings_.executable, package, info.st_mode & 07777); !replaced)
    return std::unexpected("install failed: " + replaced.error());
  return {};
}

std::expected<void, std::string> Updater::download_and_install(uint64_t id) {
  // Stops at the first failure, so a package that fails verification never reaches install.
  VANTU_TRY_VOID(download(id));
  return install(id);
}

UpdaterSettings updater_settings(const std::vector<std::string>& endpoints, const std::string& public_key,
                                 const std::string& current_version, const std::filesystem::path& executable) {
  UpdaterSettings settings;
  settings.endpoints = endpoints;
  settings.public_key = public_key;
  settings.current_version = current_version;
  settings.executable = executable;
  return settings;
}

// Each command copies its arguments and responder into a task spawned on the runtime. The registry
// is captured by reference only for use during registration.
void register_updater_service(BuiltinRegistry& registry, std::shared_ptr<Updater> updater) {
  // Every operation waits on the network or the disk: it runs off the main thread.
  auto add_task = [&registry, updater](std::string operation,
                                       std::function<CommandResult(Updater&, const Args&)> body) {
    registry.add(operation, [updater, operation, body](BuiltinCall call, Responder responder) {
      spawn_task([updater, operation, body, args = call.args, responder = std::move(responder)]() mutable {
        Args reader(operation, args);
        responder.respond(body(*updater, reader));
      });
    });
  };
  // Adapts a member that takes an id into a command: rid is required and must not be negative,
  // then it is cast to uint64_t. A success answers null.
  auto with_rid = [](std::expected<void, std::string> (Updater::*op)(uint64_t)) {
    return [op](Updater& updater, const Args& args) -> CommandResult {
      VANTU_TRY(auto rid, args.option_i64("rid"));
      if (!rid) return std::unexpected(args.missing("rid"));
      if (*rid < 0) return std::unexpected(args.invalid("rid", fmt::format("invalid value: {}, expected a resource id", *rid)));
      VANTU_TRY_VOID((updater.*op)(static_cast<uint64_t>(*rid)));
      return Json(nullptr);
    };
  };

  // Answers null when nothing is newer; otherwise answers the rid that the later commands must
  // pass, with the versions, date and notes.
  add_task("updater|check", [](Updater& updater, const Args&) -> CommandResult {
    VANTU_TRY(auto found, updater.check());
    if (!found) return Json(nullptr);
    return Json{{"rid", found->id},
                {"currentVersion", found->current_version},
                {"version", found->release.version.text},
                {"date", found->release.pub_date},
                {"body", found->release.notes}};
  });
  add_task("updater|download", with_rid(&Updater::download));
  add_task("updater|install", with_rid(&Updater::install));
  add_task("updater|download_and_install", with_rid(&Updater::download_and_install));
}

}  // namespace vantu::services
