// The stored session in its two places: the credential store and the backup file, with their
// log lines, over an in-memory store and a real file in a temporary home folder.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "auth/stored_session.hpp"
#include "fakes/fake_clock.hpp"
#include "fakes/fake_credential_store.hpp"
#include "fakes/scoped_env.hpp"
#include "fakes/stderr_lines.hpp"
#include "fakes/temp_dir.hpp"

namespace vantu {
namespace {

using testing::StderrLines;
namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// Seconds since the epoch. The fake clock works in milliseconds, hence the factor of 1000 in
// SetUp.
constexpr int64_t kNow = 1'700'000'000;

// The access token expires 7200 s (two hours) after kNow, and the refresh window is 2,592,000 s =
// 30 × 86,400 s. The uid can be varied to tell the two storage places apart.
StoredSession sample(std::string uid = "u1") {
  return StoredSession{"acc", "ref", kNow + 7200, kNow + 2'592'000, std::move(uid), "a@b.c"};
}

// Builds the expected compact JSON by hand, in field order and without spaces or escaping. It is
// used only with values that need no escaping.
std::string compact(const StoredSession& s) {
  return "{\"access_token\":\"" + s.access_token + "\",\"refresh_token\":\"" + s.refresh_token +
         "\",\"expires_at\":" + std::to_string(s.expires_at) +
         ",\"refresh_expires_at\":" + std::to_string(s.refresh_expires_at) + ",\"uid\":\"" + s.uid +
         "\",\"email\":\"" + s.email + "\"}";
}

class StoredSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Points HOME at a fresh temporary folder, so the backup file path resolves inside it and
    // nothing outside is touched.
    env.set("HOME", home.path().string());
    clock.set(kNow * 1000);
  }

  // Dereferences without checking, so it is called only while HOME is set.
  fs::path file() const { return *session_file_path(); }
  std::string file_text() const {
    std::ifstream in(file());
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void write_file(const std::string& text) {
    fs::create_directories(file().parent_path());
    std::ofstream(file()) << text;
  }
  // Reads the secret stored under the service and account names that save and load use.
  std::optional<std::string> keychain() const { return store.get("vantudesk", "auth-session"); }
  static unsigned mode(const fs::path& p) {
    struct stat st {};
    ::stat(p.c_str(), &st);
    // Masks to the permission bits only, dropping the file-type bits. The result of stat is not
    // checked.
    return st.st_mode & 07777;
  }

  testing::TempDir home;
  testing::ScopedEnv env;
  testing::FakeCredentialStore store;
  testing::FakeClock clock;
  HttpOptions http;
  AuthContext auth{store, clock, http};
};

TEST_F(StoredSessionTest, SaveWritesTheCompactFormToBothPlacesForTheOwnerOnly) {
  // The quote and non-ASCII characters in the email show the writer's escaping: the quote is
  // escaped, while the non-ASCII text is written as is.
  EXPECT_EQ(file(), home.path() / "Library/Application Support/com.kelmar.vantudesk/auth-session.json");
  StoredSession s = sample();
  s.email = "名\"字@例子.cn";
  StderrLines log;
  ASSERT_TRUE(save_session(auth, s));
  EXPECT_EQ(log.take(), Lines{"[auth] 会话已保存 keychain=true file=true access_exp=1700007200 "
                              "refresh_exp=1702592000"});

  const std::string expected =
      R"({"access_token":"acc","refresh_token":"ref","expires_at":1700007200,"refresh_expires_at":1702592000,)"
      R"("uid":"u1","email":"名\"字@例子.cn"})";
  EXPECT_EQ(file_text(), expected);
  EXPECT_EQ(keychain(), expected);
  // The file is readable by its owner only and its folder is open to its owner only. The single
  // directory entry shows no temporary file remains beside it.
  EXPECT_EQ(mode(file()), 0600u);
  EXPECT_EQ(mode(file().parent_path()), 0700u);
  // Nothing is left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(file().parent_path()), fs::directory_iterator()), 1);
}

TEST_F(StoredSessionTest, AnOlderFileWithWiderPermissionsIsReplacedByAPrivateOne) {
  // A file left with 0644 permissions ends up at 0600 with the new content, so the save does not
  // just reuse the old file's permissions.
  write_file("old");
  fs::permissions(file(), fs::perms(0644));
  ASSERT_TRUE(save_session(auth, sample()));
  EXPECT_EQ(mode(file()), 0600u);
  EXPECT_EQ(file_text(), compact(sample()));
}

TEST_F(StoredSessionTest, SaveSucceedsWhileEitherPlaceWorks) {
  struct Case {
    std::string name;
    std::optional<std::string> fail_open;
    std::optional<std::string> fail_write;
    bool home;
    bool file_blocked;
    Lines log;
    bool ok;
  };
  // Saving succeeds if either place takes the session. Only when there is no HOME for the file and
  // the store refuses the write does it fail, without a "saved" line.
  const Case cases[] = {
      {"store unreachable", "no session bus", std::nullopt, true, false,
       {"[auth] 打开 Keychain 失败（将依赖文件备份）: no session bus",
        "[auth] 会话已保存 keychain=false file=true access_exp=1700007200 refresh_exp=1702592000"},
       true},
      {"store refuses the write", std::nullopt, "collection is locked", true, false,
       {"[auth] 写入 Keychain 失败（将依赖文件备份）: collection is locked",
        "[auth] 会话已保存 keychain=false file=true access_exp=1700007200 refresh_exp=1702592000"},
       true},
      {"file cannot be written", std::nullopt, std::nullopt, true, true,
       {"[auth] 写入会话文件失败: Not a directory",
        "[auth] 会话已保存 keychain=true file=false access_exp=1700007200 refresh_exp=1702592000"},
       true},
      {"no home and the store refuses", std::nullopt, "collection is locked", false, false,
       {"[auth] 写入 Keychain 失败（将依赖文件备份）: collection is locked"}, false},
  };
  // Each case gets its own empty home, and the no-home case then removes HOME entirely.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempDir other_home;
    env.set("HOME", other_home.path().string());
    if (!c.home) env.unset("HOME");
    // With "Library/Application Support" made a regular file, creating the application folder
    // under it fails with ENOTDIR, which is logged as "Not a directory".
    if (c.file_blocked) {
      // A plain file where the application folder's parent should be.
      fs::create_directories(other_home.path() / "Library");
      std::ofstream(other_home.path() / "Library/Application Support") << "x";
    }
    store.fail_open = c.fail_open;
    store.fail_write = c.fail_write;
    StderrLines log;
    auto saved = save_session(auth, sample());
    EXPECT_EQ(log.take(), c.log);
    EXPECT_EQ(saved.has_value(), c.ok);
    if (!c.ok) {
      EXPECT_EQ(saved.error(), "无法持久化登录会话（Keychain 与本地文件均失败）");
    }
  }
}

// When both places hold a session, the store's copy wins and nothing is logged.
TEST_F(StoredSessionTest, LoadPrefersTheStoreAndNeverFallsBackFromABadSecret) {
  write_file(compact(sample("from-file")));
  store.put("vantudesk", "auth-session", compact(sample("from-store")));
  {
    StderrLines log;
    auto loaded = load_session(auth);
    EXPECT_TRUE(log.take().empty());
    ASSERT_TRUE(loaded && *loaded);
    EXPECT_EQ((*loaded)->uid, "from-store");
  }
  const std::pair<std::string, std::string> bad[] = {
      {"not json", "解析 Keychain 会话失败: parse error at line 1, column 2"},
      {"[]", "解析 Keychain 会话失败: invalid type: sequence, expected struct StoredSession"},
      {R"({"access_token":"a","refresh_token":"r","expires_at":"1","uid":"u","email":""})",
       R"(解析 Keychain 会话失败: invalid type: string "1", expected i64 at `expires_at`)"},
      {R"({"access_token":"a","refresh_token":"r","expires_at":1,"uid":"u"})",
       "解析 Keychain 会话失败: missing field `email`"},
  };
  // A secret that cannot be decoded makes the load fail with the decoding error, even though a
  // good backup file exists.
  for (const auto& [secret, error] : bad) {
    store.put("vantudesk", "auth-session", secret);
    auto loaded = load_session(auth);
    ASSERT_FALSE(loaded) << secret;
    EXPECT_TRUE(loaded.error().starts_with(error)) << loaded.error();
  }
}

// A session found only in the file is restored, logged and copied into the store. After the file
// is deleted, the next load still finds the session in the store.
TEST_F(StoredSessionTest, AFileOnlySessionIsCopiedBackIntoTheStore) {
  write_file(compact(sample()));
  StderrLines log;
  auto loaded = load_session(auth);
  EXPECT_EQ(log.take(), Lines{"[auth] 已从文件备份恢复会话"});
  ASSERT_TRUE(loaded && *loaded);
  EXPECT_EQ(record::to_json(**loaded).dump(), compact(sample()));
  EXPECT_EQ(keychain(), compact(sample()));

  fs::remove(file());
  auto again = load_session(auth);
  ASSERT_TRUE(again && *again);
  EXPECT_EQ((*again)->uid, "u1");
}

TEST_F(StoredSessionTest, AStoreThatCannotBeReadFallsBackToTheFile) {
  write_file(compact(sample()));
  // A failing read falls back to the file with a log line. An open failure, in contrast, adds no
  // line of its own.
  store.fail_read = "daemon crashed";
  StderrLines log;
  auto loaded = load_session(auth);
  EXPECT_EQ(log.take(), (Lines{"[auth] 读 Keychain 失败，尝试文件备份: daemon crashed", "[auth] 已从文件备份恢复会话"}));
  ASSERT_TRUE(loaded && *loaded);

  store.fail_read.reset();
  store.fail_open = "no bus";  // an unreachable store is passed over silently
  StderrLines quiet;
  EXPECT_TRUE(load_session(auth));
  EXPECT_EQ(quiet.take(), Lines{"[auth] 已从文件备份恢复会话"});
}

// When nothing is stored, the result is a success holding an empty optional, with no log line. The
// same holds when HOME is unset and no file path can be formed.
TEST_F(StoredSessionTest, NothingStoredIsNoneWithoutALogLine) {
  StderrLines log;
  auto loaded = load_session(auth);
  EXPECT_TRUE(log.take().empty());
  ASSERT_TRUE(loaded);
  EXPECT_FALSE(*loaded);
  env.unset("HOME");
  auto without_home = load_session(auth);
  ASSERT_TRUE(without_home);
  EXPECT_FALSE(*without_home);
}

TEST_F(StoredSessionTest, ABackupFileThatCannotBeReadOrDecoded) {
  struct Case {
    std::string name;
    std::function<void()> prepare;
    std::string error;
  };
  // The error text comes from the read step (a folder in the file's place, or non-UTF-8 bytes) or
  // from the decode step (a missing field). remove_all below clears whatever the previous case
  // left at the path.
  const Case cases[] = {
      {"a folder in its place", [&] { fs::create_directories(file()); }, "读取会话文件失败: Is a directory"},
      {"not UTF-8", [&] { write_file("{\"uid\":\"\xFF\"}"); },
       "读取会话文件失败: stream did not contain valid UTF-8"},
      {"not a record", [&] { write_file(R"({"uid":"u"})"); }, "解析会话文件失败: missing field `access_token`"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(file());
    c.prepare();
    auto loaded = load_session(auth);
    ASSERT_FALSE(loaded);
    EXPECT_EQ(loaded.error(), c.error);
  }
}

TEST_F(StoredSessionTest, ASessionWithoutARefreshWindowGetsThirtyDaysAndIsSaved) {
  // A refresh expiry that is missing, 0 or negative is replaced by now + 30 days = 1,700,000,000 +
  // 2,592,000 = 1,702,592,000. The session is then saved to both places, and the save logs its
  // usual line.
  const std::string legacy[] = {
      R"({"access_token":"a","refresh_token":"r","expires_at":1700000900,"uid":"u","email":"e"})",
      R"({"access_token":"a","refresh_token":"r","expires_at":1700000900,"refresh_expires_at":0,"uid":"u","email":"e"})",
      R"({"access_token":"a","refresh_token":"r","expires_at":1700000900,"refresh_expires_at":-5,"uid":"u","email":"e"})",
  };
  const std::string normalised =
      R"({"access_token":"a","refresh_token":"r","expires_at":1700000900,"refresh_expires_at":1702592000,"uid":"u","email":"e"})";
  for (const auto& text : legacy) {
    store.put("vantudesk", "auth-session", text);
    StderrLines log;
    auto loaded = load_session(auth);
    EXPECT_EQ(log.take(), Lines{"[auth] 会话已保存 keychain=true file=true access_exp=1700000900 "
                                "refresh_exp=1702592000"});
    ASSERT_TRUE(loaded && *loaded);
    EXPECT_EQ((*loaded)->refresh_expires_at, kNow + 2'592'000);
    EXPECT_EQ(keychain(), normalised);
    EXPECT_EQ(file_text(), normalised);
  }
  // A positive window is kept and nothing is written.
  const int writes = store.writes();
  EXPECT_TRUE(load_session(auth));
  EXPECT_EQ(store.writes(), writes);
}

TEST_F(StoredSessionTest, ClearRemovesBothPlacesAndReportsWhatItCouldNotRemove) {
  {
    // Clearing when nothing is stored succeeds without a log line.
    StderrLines log;
    EXPECT_TRUE(clear_session(auth));
    EXPECT_TRUE(log.take().empty());
  }
  ASSERT_TRUE(save_session(auth, sample()));
  EXPECT_TRUE(clear_session(auth));
  EXPECT_FALSE(keychain());
  EXPECT_FALSE(fs::exists(file()));

  ASSERT_TRUE(save_session(auth, sample()));
  // When the store refuses the removal, the file is still deleted. The store's error is logged and
  // returned inside the clear error.
  store.fail_remove = "permission denied by the keyring";
  StderrLines log;
  auto cleared = clear_session(auth);
  EXPECT_EQ(log.take(), Lines{"[auth] 删除 Keychain 会话失败: permission denied by the keyring"});
  ASSERT_FALSE(cleared);
  EXPECT_EQ(cleared.error(), "无法清除本地登录会话: permission denied by the keyring");
  EXPECT_FALSE(fs::exists(file()));
}

}  // namespace
}  // namespace vantu
