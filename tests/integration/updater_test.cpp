// The updater against a feed on loopback: endpoints in order, 204, versions, signatures, and the
// program's file replaced only by a verified, newer package.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <future>

#include "config/settings.hpp"
#include "fakes/fake_cloud.hpp"
#include "fakes/fake_window.hpp"
#include "fakes/minisign_signer.hpp"
#include "fakes/project_defaults.hpp"
#include "fakes/temp_dir.hpp"
#include "fakes/test_files.hpp"
#include "platform/minisign.hpp"
#include "platform/process_runner.hpp"
#include "shell/services/updater.hpp"
#include "util/base64.hpp"

namespace vantu::services {
namespace {

using testing::FakeCloud;
using testing::MinisignSigner;
using testing::Reply;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// The two feed documents in the order the updater asks for them; the platform path is the first
// endpoint template with target and arch filled in as linux and x86_64.
constexpr std::string_view kPlatformPath = "/vantu/updates/linux/x86_64/latest.json";
constexpr std::string_view kCommonPath = "/vantu/updates/latest.json";

class UpdaterTest : public ::testing::Test {
 protected:
  // Each test starts with an executable old program in a fresh folder and settings that point both
  // endpoints at the loopback feed.
  void SetUp() override {
    program = folder.path() / "vantudesk";
    testing::write_file(program, std::string(kOldProgram));
    ::chmod(program.c_str(), 0755);
    // The order matters: the platform template is tried first and the common document second.
    settings.endpoints = {feed.base_url() + "/vantu/updates/{{target}}/{{arch}}/latest.json",
                          feed.base_url() + "/vantu/updates/latest.json"};
    // The public key setting is the base64 of the signer's whole public key file.
    settings.public_key = testing::base64_encode(signer.public_key_file());
    // 0.2.6 is the baseline that every published version is compared against.
    settings.current_version = "0.2.6";
    settings.executable = program;
    settings.connect_timeout = std::chrono::seconds(2);
    settings.feed_timeout = std::chrono::seconds(2);
    settings.download_timeout = std::chrono::seconds(10);
  }

  // A release of `version` whose package is `package`, signed by `by` (default: the configured key).
  Json release(const std::string& version, const std::string& package_path, const std::string& signature) {
    return {{"version", version},
            {"notes", "fixes"},
            {"pub_date", "2026-12-01T08:00:00Z"},
            {"platforms",
             {{"darwin-aarch64", {{"url", feed.base_url() + "/mac.tar.gz"}, {"signature", "c2ln"}}},
              {"linux-x86_64", {{"url", feed.base_url() + package_path}, {"signature", signature}}}}}};
  }
  std::string signed_by(const MinisignSigner& key, const std::string& bytes) {
    return testing::base64_encode(key.sign(bytes));
  }
  // Serves the package at /vantudesk-<version> and a release document at feed_path whose signature
  // covers exactly those bytes, made with key when given and the fixture's signer otherwise.
  void publish(std::string_view feed_path, const std::string& version, const std::string& package,
               const MinisignSigner* key = nullptr) {
    feed.answer("/vantudesk-" + version, Reply::text(200, package, "application/octet-stream"));
    feed.answer(std::string(feed_path),
                Reply::json(release(version, "/vantudesk-" + version, signed_by(key ? *key : signer, package))));
  }
  // Only requests for release documents are kept, in arrival order, so package downloads don't
  // disturb the endpoint-order checks.
  std::vector<std::string> feed_paths() const {
    std::vector<std::string> out;
    for (const auto& r : feed.requests())
      if (r.path.ends_with("latest.json")) out.push_back(r.path);
    return out;
  }

  static constexpr std::string_view kOldProgram = "\x7f" "ELF the running program";
  // The new program is roughly 50 KB, so the download and the file comparison cover more than a
  // trivial payload.
  const std::string new_program = "\x7f" "ELF the new program " + std::string(50000, 'n');

  FakeCloud feed;
  MinisignSigner signer;
  testing::TempDir folder;
  std::filesystem::path program;
  UpdaterSettings settings;
};

// A 500 from the platform document is not final; the updater moves on to the common document and
// offers its release.
TEST_F(UpdaterTest, AskTheCommonEndpointWhenThePlatformOneFails) {
  feed.answer(std::string(kPlatformPath), Reply::text(500, "oops"));
  publish(kCommonPath, "0.3.0", new_program);
  Updater updater(settings);
  auto found = updater.check();
  ASSERT_TRUE(found) << found.error();
  ASSERT_TRUE(*found);
  EXPECT_EQ((*found)->release.version.text, "0.3.0");
  EXPECT_EQ((*found)->current_version, "0.2.6");
  EXPECT_EQ((*found)->release.notes, "fixes");
  EXPECT_THAT(feed_paths(), ElementsAre(kPlatformPath, kCommonPath));
  // The first feed request asks for JSON through its Accept header.
  EXPECT_EQ(feed.requests()[0].header("Accept"), "application/json");
}

// A 204 from the platform document ends the check with no update, even though the common document
// offers 9.9.9, which is never fetched.
TEST_F(UpdaterTest, NoContentMeansNoUpdateAndTheNextEndpointIsNotAsked) {
  feed.answer(std::string(kPlatformPath), Reply::text(204, ""));
  publish(kCommonPath, "9.9.9", new_program);
  Updater updater(settings);
  auto found = updater.check();
  ASSERT_TRUE(found) << found.error();
  EXPECT_FALSE(*found);
  EXPECT_THAT(feed_paths(), ElementsAre(kPlatformPath));
}

TEST_F(UpdaterTest, OnlyAStrictlyNewerVersionIsOffered) {
  // Equal, older, pre-release and build-metadata variants of 0.2.6; none of them counts as
  // strictly newer, so each check answers with no update.
  for (const char* version : {"0.2.6", "0.2.5", "0.1.9", "0.2.6-rc.1", "0.2.6+build.2"}) {
    publish(kPlatformPath, version, new_program);
    Updater updater(settings);
    auto found = updater.check();
    ASSERT_TRUE(found) << version << ": " << found.error();
    EXPECT_FALSE(*found) << version;
    // Nothing was offered, so nothing can be installed.
    EXPECT_FALSE(updater.download_and_install(1)) << version;
  }
  EXPECT_EQ(testing::read_file(program), kOldProgram);
  // Declining 0.2.5 means its package is never downloaded.
  EXPECT_TRUE(feed.requests_to("/vantudesk-0.2.5").empty());
}

// The download only stages the package; the program file changes only on install.
TEST_F(UpdaterTest, ASignedPackageReplacesTheProgramInOneRename) {
  publish(kPlatformPath, "0.3.0", new_program);
  Updater updater(settings);
  auto found = updater.check();
  ASSERT_TRUE(found && *found);
  // Installing before the download installs nothing.
  EXPECT_THAT(updater.install((*found)->id).error(), HasSubstr("has not been downloaded"));

  ASSERT_TRUE(updater.download((*found)->id));
  EXPECT_EQ(testing::read_file(program), kOldProgram);  // nothing is written by the download
  auto installed = updater.install((*found)->id);
  ASSERT_TRUE(installed) << installed.error();
  EXPECT_EQ(testing::read_file(program), new_program);
  // The replaced file keeps the 0755 mode of the old one.
  struct stat info {};
  ASSERT_EQ(::stat(program.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0755u);
  // Only the program remains in the folder after install, so no staged or temporary file is left
  // next to it.
  EXPECT_THAT(testing::folder_names(folder.path()), ElementsAre("vantudesk"));
  // The verified package is used once.
  EXPECT_FALSE(updater.install((*found)->id));
}

// A second signer whose key differs from the configured one; its signatures must not verify.
TEST_F(UpdaterTest, TamperedOrForeignPackagesAreNeverInstalled) {
  MinisignSigner stranger({0xC8, 0x24, 0x21, 0x96, 0x17, 0xAB, 0xCD, 0xF3});
  struct Case {
    std::string name;
    std::function<void()> publish;
  };
  const Case cases[] = {
      {"tampered package",
       [&] {
         // The served package has one extra byte after signing, so the signature no longer matches
         // the bytes.
         feed.answer("/vantudesk-0.3.0", Reply::text(200, new_program + "!", "application/octet-stream"));
         feed.answer(std::string(kPlatformPath),
                     Reply::json(release("0.3.0", "/vantudesk-0.3.0", signed_by(signer, new_program))));
       }},
      {"another key", [&] { publish(kPlatformPath, "0.3.0", new_program, &stranger); }},
      {"signature not base64",
       [&] {
         feed.answer("/vantudesk-0.3.0", Reply::text(200, new_program, "application/octet-stream"));
         // A signature that is not valid base64 at all.
         feed.answer(std::string(kPlatformPath), Reply::json(release("0.3.0", "/vantudesk-0.3.0", "%%%")));
       }},
  };
  for (const auto& c : cases) {
    c.publish();
    Updater updater(settings);
    auto found = updater.check();
    // Each case still passes the check, since signatures are only checked when the package is
    // downloaded and installed.
    ASSERT_TRUE(found && *found) << c.name;
    auto outcome = updater.download_and_install((*found)->id);
    ASSERT_FALSE(outcome) << c.name;
    // The page words every one of these as "更新包校验失败，已取消安装".
    EXPECT_THAT(outcome.error(), HasSubstr("signature verification failed")) << c.name;
    EXPECT_EQ(testing::read_file(program), kOldProgram) << c.name;
    EXPECT_FALSE(updater.install((*found)->id)) << c.name;
  }
}

// The platform endpoint never answers; with a 300 ms feed limit the updater gives up on it and
// still finds the release on the common endpoint.
TEST_F(UpdaterTest, AHungEndpointIsGivenUpAfterItsTimeOut) {
  feed.answer(std::string(kPlatformPath), Reply::hang());
  publish(kCommonPath, "0.3.0", new_program);
  // Set before the Updater is constructed, which is the object whose check this test times.
  settings.feed_timeout = std::chrono::milliseconds(300);
  Updater updater(settings);
  auto found = updater.check();
  ASSERT_TRUE(found) << found.error();
  ASSERT_TRUE(*found);
  EXPECT_THAT(feed_paths(), ElementsAre(kPlatformPath, kCommonPath));
}

// Each failed check must name the kind of failure, and the absent words make sure it isn't
// reported as another kind.
TEST_F(UpdaterTest, FailuresNameTheirKindForThePage) {
  struct Case {
    std::string name;
    std::function<void(UpdaterSettings&)> setup;
    std::string contains;
    std::vector<std::string> absent;
  };
  const Case cases[] = {
      {"both endpoints 404", [&](UpdaterSettings&) {}, "HTTP 404; HTTP 404", {"network", "fetch", "sign"}},
      {"unreachable",
       [&](UpdaterSettings& s) { s.endpoints = {"http://127.0.0.1:1/vantu/updates/latest.json"}; },
       "network error",
       {"sign"}},
      {"invalid document",
       [&](UpdaterSettings&) { feed.answer(std::string(kPlatformPath), Reply::text(200, "<html>")); },
       "the release document is not a JSON object",
       {"sign", "network"}},
      {"no host configured",
       [&](UpdaterSettings& s) { s.endpoints = {"/vantu/updates/latest.json"}; },
       "placeholder",
       {"sign", "network"}},
      {"no public key", [&](UpdaterSettings& s) { s.public_key = ""; }, "placeholder", {"sign", "network"}},
  };
  for (const auto& c : cases) {
    // Each case works on a copy, so one case's setup never leaks into the next.
    UpdaterSettings s = settings;
    c.setup(s);
    Updater updater(s);
    auto found = updater.check();
    ASSERT_FALSE(found) << c.name;
    EXPECT_THAT(found.error(), HasSubstr(c.contains)) << c.name;
    for (const auto& word : c.absent) EXPECT_THAT(found.error(), Not(HasSubstr(word))) << c.name;
  }
}

TEST_F(UpdaterTest, APackageSignedByTheReferenceProgramIsAccepted) {
  const auto pub = folder.path() / "key.pub", sec = folder.path() / "key.sec", file = folder.path() / "package";
  ProcessRunner& runner = system_process_runner();
  ASSERT_TRUE(runner.run("minisign", {"-G", "-W", "-p", pub.string(), "-s", sec.string()})->success());
  testing::write_file(file, new_program);
  ASSERT_TRUE(runner.run("minisign", {"-S", "-s", sec.string(), "-m", file.string()})->success());
  settings.public_key = testing::base64_encode(testing::read_file(pub));
  feed.answer("/pkg", Reply::text(200, new_program, "application/octet-stream"));
  feed.answer(std::string(kPlatformPath),
              Reply::json(release("1.0.0", "/pkg", testing::base64_encode(testing::read_file(file.string() + ".minisig")))));
  // The key files and the signed copy are deleted before the updater runs, so it can only use the
  // configured key and the feed.
  std::filesystem::remove(file);
  std::filesystem::remove(file.string() + ".minisig");
  std::filesystem::remove(pub);
  std::filesystem::remove(sec);

  Updater updater(settings);
  auto found = updater.check();
  ASSERT_TRUE(found && *found);
  auto installed = updater.download_and_install((*found)->id);
  ASSERT_TRUE(installed) << installed.error();
  EXPECT_EQ(testing::read_file(program), new_program);
}

// The shipped default key must decode from base64 and parse as a minisign public key.
TEST_F(UpdaterTest, TheBuiltInPublicKeyIsAMinisignKey) {
  testing::load_project_defaults();
  auto text = base64_decode(builtin_default("UPDATE_PUBLIC_KEY").value_or(""));
  ASSERT_TRUE(text);
  EXPECT_TRUE(parse_minisign_public_key(*text));
}

// The operations as the page calls them.
CommandResult call(BuiltinRegistry& registry, const std::string& op, Json args) {
  testing::FakeWindow window;
  CommandContext ctx;
  std::promise<CommandResult> answer;
  auto future = answer.get_future();
  (*registry.find(op))(BuiltinCall{args, window, ctx},
                       Responder([&answer](CommandResult r) { answer.set_value(std::move(r)); }));
  if (future.wait_for(std::chrono::seconds(30)) != std::future_status::ready)
    return std::unexpected(std::string("test: no answer"));
  return future.get();
}

// The check answer carries version, currentVersion, date, body and the rid that the later
// operations must pass back.
TEST_F(UpdaterTest, TheServiceAnswersThePageAndRefusesStaleIds) {
  publish(kPlatformPath, "0.3.0", new_program);
  BuiltinRegistry registry;
  register_updater_service(registry, std::make_shared<Updater>(settings));

  auto found = call(registry, "updater|check", Json::object());
  ASSERT_TRUE(found) << found.error();
  EXPECT_EQ((*found)["version"], "0.3.0");
  EXPECT_EQ((*found)["currentVersion"], "0.2.6");
  EXPECT_EQ((*found)["date"], "2026-12-01T08:00:00Z");
  EXPECT_EQ((*found)["body"], "fixes");
  const Json rid = (*found)["rid"];

  // rid + 1 names no pending update, and a call without rid is rejected with an error that names
  // the missing argument.
  auto stale = call(registry, "updater|download_and_install", {{"rid", rid.get<int>() + 1}});
  ASSERT_FALSE(stale);
  EXPECT_THAT(stale.error(), HasSubstr("no pending update"));
  auto missing = call(registry, "updater|download", Json::object());
  ASSERT_FALSE(missing);
  EXPECT_THAT(missing.error(), HasSubstr("rid"));

  ASSERT_TRUE(call(registry, "updater|download", {{"rid", rid}}));
  auto installed = call(registry, "updater|install", {{"rid", rid}});
  ASSERT_TRUE(installed) << installed.error();
  // A successful install answers null, and the program file now holds the new bytes.
  EXPECT_TRUE(installed->is_null());
  EXPECT_EQ(testing::read_file(program), new_program);

  // Once the feed answers 204, the check answers null instead of a release.
  feed.answer(std::string(kPlatformPath), Reply::text(204, ""));
  auto none = call(registry, "updater|check", Json::object());
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->is_null());
}

}  // namespace
}  // namespace vantu::services
