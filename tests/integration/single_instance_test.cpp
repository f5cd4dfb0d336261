// The process lock and the single-instance socket with real files, real sockets and real
// processes in a temporary folder. Cases about other users run only as root (they switch a child
// process to the "nobody" account).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>

#include "fakes/log_capture.hpp"
#include "lib/process_lock.hpp"
#include "platform/unix_socket.hpp"
#include "shell/single_instance.hpp"

namespace vantu {
namespace {

namespace fs = std::filesystem;
using testing::LogCapture;

// The account id used both as user and as group id whenever a test needs a different owner or a
// different process identity.
constexpr uid_t kNobody = 65534;

class TempDir {
 public:
  // mkdtemp replaces the XXXXXX in place inside the writable buffer and creates the directory with
  // a unique name.
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "vantu-si-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  // Removes the whole tree, including sockets, FIFOs and links that the tests leave behind.
  ~TempDir() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// A child process that runs `body` and reports one byte through a pipe; the parent can wait for
// that byte and for the child's end.
class Child {
 public:
  // After fork the child runs body, writes its one-byte result and then pauses. Anything it took,
  // such as a lock or a listening socket, stays held until the destructor kills it. The parent
  // closes its copy of the write end, so a child that dies early shows up as end of file.
  template <typename F>
  explicit Child(F body) {
    int fds[2];
    if (::pipe(fds) != 0) std::abort();
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(fds[0]);
      const char report = body();
      (void)!::write(fds[1], &report, 1);
      ::pause();  // stays alive (holding what it took) until killed
      ::_exit(0);
    }
    ::close(fds[1]);
    from_child_.reset(fds[0]);
  }
  // SIGKILL followed by waitpid reaps the child, so no ended child is left behind after the test.
  ~Child() {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  // Blocks until the child's byte arrives. It returns '?' when read reaches end of file or fails,
  // for example when the child died before writing.
  char report() {
    char c = 0;
    return ::read(from_child_.get(), &c, 1) == 1 ? c : '?';
  }

 private:
  pid_t pid_ = -1;
  UniqueFd from_child_;
};

// ---- the process lock

TEST(ProcessLock, TakesAFreshLockAsAnEmptyPrivateCloseOnExecFile) {
  TempDir dir;
  const fs::path file = dir.path() / "app.singleton.lock";
  // The second run expects Taken again, so the first run's lock is no longer held once its
  // ProcessLock leaves scope at the end of the iteration.
  for (int run = 0; run < 2; ++run) {  // the second run reuses the file an earlier run left
    LogCapture log;
    ProcessLock lock = try_process_lock(file);
    ASSERT_EQ(lock.result, LockResult::Taken);
    EXPECT_EQ(log.lines(), std::vector<std::string>{"[singleton] 已获取进程锁 " + file.string()});
    struct stat info{};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(info.st_size, 0);
    // FD_CLOEXEC means the lock descriptor is closed across exec, so programs started by the
    // holder do not inherit the lock.
    EXPECT_TRUE(::fcntl(lock.fd.get(), F_GETFD) & FD_CLOEXEC);
  }
}

TEST(ProcessLock, ALockHeldByAnotherProcessMeansHandOver) {
  TempDir dir;
  const fs::path file = dir.path() / "app.singleton.lock";
  Child holder([&] {
    // The lock is made on the heap and never freed, so it outlives the lambda and stays held until
    // the child is killed; a local would be destroyed on return.
    auto* held = new ProcessLock(try_process_lock(file));  // kept for the child's life
    return held->result == LockResult::Taken ? 'y' : 'n';
  });
  ASSERT_EQ(holder.report(), 'y');
  LogCapture log;
  // The parent's attempt runs while the paused child still holds the lock, so the result is
  // HeldElsewhere and not Taken.
  EXPECT_EQ(try_process_lock(file).result, LockResult::HeldElsewhere);
  EXPECT_EQ(log.lines().back(), "[singleton] 已有实例在跑，退出本进程");
}

TEST(ProcessLock, ALockFileThatCannotBeUsedSafelyMeansStartingWithoutALock) {
  TempDir dir;
  const fs::path target = dir.path() / "elsewhere";
  std::ofstream(target).put('x');
  fs::create_symlink(target, dir.path() / "link.lock");
  ::mkfifo((dir.path() / "fifo.lock").c_str(), 0600);
  fs::create_directory(dir.path() / "dir.lock");

  struct Case {
    std::string name;
    std::string reason;
  };
  // The expected reasons are the system's error texts for ELOOP, ENXIO, EISDIR and ENOENT. Each
  // case yields Unavailable, so startup goes on without a lock, and the log line carries the OS
  // reason.
  const Case cases[] = {
      {"link.lock", "Too many levels of symbolic links"},
      {"fifo.lock", "No such device or address"},
      {"dir.lock", "Is a directory"},
      {"missing/app.lock", "No such file or directory"},
  };
  for (const auto& c : cases) {
    LogCapture log;
    EXPECT_EQ(try_process_lock(dir.path() / c.name).result, LockResult::Unavailable) << c.name;
    EXPECT_EQ(log.lines(), std::vector<std::string>{"[singleton] 打开锁文件失败，继续启动: " + c.reason}) << c.name;
  }
  std::ifstream in(target);
  // The link's target still starts with its original byte, so opening through link.lock wrote
  // nothing there.
  EXPECT_EQ(in.get(), 'x');  // the link's target is untouched
}

TEST(ProcessLock, ALockFileOfAnotherUserIsNotUsed) {
  // Only root can hand a file to another account.
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to own a file as another user";
  TempDir dir;
  const fs::path file = dir.path() / "app.singleton.lock";
  // The file is created writable by anyone and then given to the other account. The open itself
  // could succeed, so the refusal comes from the owner check, whose own log text is expected
  // below.
  std::ofstream(file).close();
  ::chmod(file.c_str(), 0666);
  ASSERT_EQ(::chown(file.c_str(), kNobody, kNobody), 0);
  LogCapture log;
  EXPECT_EQ(try_process_lock(file).result, LockResult::Unavailable);
  EXPECT_EQ(log.lines(), std::vector<std::string>{"[singleton] 打开锁文件失败，继续启动: 锁文件属于其他用户"});
}

TEST(ProcessLock, PathsComeFromTheIdentifierInTmpOrTheTestFolder) {
  ::unsetenv("VANTU_SINGLETON_DIR");
  // The lock name keeps the identifier's dots. The socket name turns dots, and dashes as in the
  // next case, into underscores and adds _si.sock. /tmp is used when the folder variable is unset.
  const SingletonPaths standard = singleton_paths("com.kelmar.vantudesk");
  EXPECT_EQ(standard.lock, "/tmp/com.kelmar.vantudesk.singleton.lock");
  EXPECT_EQ(standard.socket, "/tmp/com_kelmar_vantudesk_si.sock");
  ::setenv("VANTU_SINGLETON_DIR", "/run/test", 1);
  EXPECT_EQ(singleton_paths("a-b.c").socket, "/run/test/a_b_c_si.sock");
  ::unsetenv("VANTU_SINGLETON_DIR");
}

// ---- the hand-over message

TEST(HandOverMessage, FormAndParse) {
  using namespace std::string_literals;
  struct Case {
    std::string bytes;
    HandOver launch;
  };
  // Form: cwd, then two NULs, then the args joined by two NULs. A lone NUL inside an argument
  // survives, as the third case shows with "a\0b". With no args the message is the cwd followed by
  // the two NULs.
  const Case cases[] = {
      {"/\0\0"s, {"/", {}}},
      {"/home/me\0\0/usr/bin/vantudesk\0\0--x"s, {"/home/me", {"/usr/bin/vantudesk", "--x"}}},
      {"/w\0\0a\0b"s, {"/w", {"a\0b"s}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(hand_over_message(c.launch), c.bytes);
    const HandOver parsed = parse_hand_over(c.bytes);
    EXPECT_EQ(parsed.cwd, c.launch.cwd);
    EXPECT_EQ(parsed.args, c.launch.args);
  }
  // Input without a double NUL is taken whole as the cwd, with no arguments.
  EXPECT_EQ(parse_hand_over("no-separator").cwd, "no-separator");
  EXPECT_TRUE(parse_hand_over("no-separator").args.empty());
}

// ---- the service and the program's own notification

class ServiceTest : public ::testing::Test {
 protected:
  fs::path socket() const { return dir.path() / "app_si.sock"; }

  // Claims the socket as the first instance and starts serving. The callback records each
  // hand-over under the mutex and fulfils the pending promise at most once. Resetting waiter stops
  // a later hand-over from calling set_value on a promise that is already fulfilled.
  std::unique_ptr<SingleInstanceService> listen() {
    std::unique_ptr<SingleInstanceService> service;
    EXPECT_EQ(SingleInstanceService::claim(socket(), {"/first", {}}, service),
              SingleInstanceService::Claim::Listening);
    if (service)
      service->serve([this](const std::vector<std::string>& args, const std::string& cwd) {
        std::lock_guard g(lock);
        received.push_back(HandOver{cwd, args});
        if (waiter) waiter->set_value();
        waiter.reset();
      });
    return service;
  }

  // Must be called before the action that sends a hand-over. If the callback runs while no waiter
  // exists, nothing signals the returned future.
  std::future<void> next_hand_over() {
    std::lock_guard g(lock);
    waiter.emplace();
    return waiter->get_future();
  }

  // A ten-second bound turns a lost message into a failed test instead of a hung one.
  static bool arrives(std::future<void>& f) {
    return f.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
  }

  TempDir dir;
  std::mutex lock;
  std::vector<HandOver> received;
  std::optional<std::promise<void>> waiter;
};

TEST_F(ServiceTest, ASecondClaimHandsItsLaunchOverAndTheSocketIsPrivate) {
  auto service = listen();
  struct stat info{};
  // lstat looks at the path itself, so a symlink at the socket path would not pass as a socket.
  ASSERT_EQ(::lstat(socket().c_str(), &info), 0);
  EXPECT_TRUE(S_ISSOCK(info.st_mode));
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  auto arrived = next_hand_over();
  std::unique_ptr<SingleInstanceService> second;
  // The second claim finds a live listener, sends its own cwd and args, returns HandedOver and
  // leaves its out-pointer null.
  EXPECT_EQ(SingleInstanceService::claim(socket(), {"/second", {"vantudesk", "--flag"}}, second),
            SingleInstanceService::Claim::HandedOver);
  EXPECT_EQ(second, nullptr);
  ASSERT_TRUE(arrives(arrived));
  std::lock_guard g(lock);
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].cwd, "/second");
  EXPECT_EQ(received[0].args, (std::vector<std::string>{"vantudesk", "--flag"}));
}

TEST_F(ServiceTest, TheProgramsOwnNotificationSendsThreeBytes) {
  auto service = listen();
  auto arrived = next_hand_over();
  LogCapture log;
  // The notification sends the three-byte message "/\0\0", which the listener parses to cwd "/"
  // and no arguments, the same as the first HandOverMessage case.
  notify_existing_instance(socket());
  ASSERT_TRUE(arrives(arrived));
  EXPECT_EQ(log.lines(), std::vector<std::string>{"[singleton] 已通知已有实例聚焦"});
  std::lock_guard g(lock);
  EXPECT_EQ(received[0].cwd, "/");
  EXPECT_TRUE(received[0].args.empty());
}

TEST_F(ServiceTest, NotifyingNobodyIsSilent) {
  LogCapture log;
  // A path with nothing there and a regular file in place of the socket both end without any log
  // line.
  notify_existing_instance(socket());
  std::ofstream(dir.path() / "not-a-socket").close();
  notify_existing_instance(dir.path() / "not-a-socket");
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(ServiceTest, ASocketLeftByACrashIsReplacedAndAFileOfAnotherKindIsLeftAlone) {
  { auto left_behind = bind_unix(socket()); }  // bound, never listened to, then closed
  ASSERT_TRUE(fs::exists(socket()));
  auto service = listen();
  ASSERT_NE(service, nullptr);
  auto arrived = next_hand_over();
  notify_existing_instance(socket());
  EXPECT_TRUE(arrives(arrived));
  // Destroying the service removes the socket file it created.
  service.reset();
  EXPECT_FALSE(fs::exists(socket())) << "a normal exit removes the socket";

  // A regular file at the socket path is not replaced: claim reports Unavailable and the file
  // keeps its single byte.
  std::ofstream(socket()).put('x');
  LogCapture log;
  std::unique_ptr<SingleInstanceService> blocked;
  EXPECT_EQ(SingleInstanceService::claim(socket(), {"/", {}}, blocked), SingleInstanceService::Claim::Unavailable);
  EXPECT_EQ(log.lines(), std::vector<std::string>{"[single-instance] 单实例服务不可用: 套接字路径被占用"});
  EXPECT_EQ(fs::file_size(socket()), 1u);
}

TEST_F(ServiceTest, ClosingRemovesOnlyItsOwnSocketFile) {
  auto service = listen();
  // The service's file is swapped for another socket at the same path. The destructor leaves that
  // one in place, so it removes a file only if that file is still its own.
  fs::remove(socket());
  { auto newer = bind_unix(socket()); }  // another instance's socket at the same path
  service.reset();
  EXPECT_TRUE(fs::exists(socket()));
}

TEST_F(ServiceTest, OversizedAndUnfinishedMessagesDoNotBlockTheNextHandOver) {
  auto service = listen();
  LogCapture log;
  auto big = connect_unix(socket());
  ASSERT_TRUE(big);
  (void)write_all(big->get(), std::string(SingleInstanceService::kMaxMessageBytes + 8192, 'a'));
  // This connection never sends and never closes. The notify that follows still arrives, so a
  // connection that sends nothing does not stall the others.
  auto silent = connect_unix(socket());  // connects, never sends, never closes
  ASSERT_TRUE(silent);

  auto arrived = next_hand_over();
  notify_existing_instance(socket());
  ASSERT_TRUE(arrives(arrived));
  // The service hangs up on the oversized message (after logging it).
  timeval bound{10, 0};
  ::setsockopt(big->get(), SOL_SOCKET, SO_RCVTIMEO, &bound, sizeof(bound));
  char byte = 0;
  EXPECT_LE(::recv(big->get(), &byte, 1, 0), 0);
  std::lock_guard g(lock);
  // Only the notify's message reached the callback; the oversized message was dropped.
  EXPECT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].cwd, "/");
  const auto lines = log.lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "[single-instance] 消息过长，已忽略"), lines.end());
}

TEST_F(ServiceTest, OtherUsersAreNeitherHeardNorTold) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  ::chmod(dir.path().c_str(), 0777);

  // Their hand-over reaches our listener (the socket is opened up for the test) and is refused.
  auto service = listen();
  ::chmod(socket().c_str(), 0666);
  LogCapture log;
  {
    // The group is changed before the user, because after setuid the child no longer has the right
    // to change its group. 'e' means it could not switch identity and 'n' means it could not
    // connect.
    Child stranger([&] {
      if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) return 'e';
      auto c = connect_unix(socket());
      if (!c) return 'n';
      // The service may hang up before these bytes arrive: that is the refusal.
      (void)write_all(c->get(), std::string_view("/\0\0", 3));
      return 'y';
    });
    // Leaving the block kills and reaps the stranger.
    ASSERT_EQ(stranger.report(), 'y');
  }
  // Connections are taken in order: once ours has arrived, theirs has been turned away.
  auto arrived = next_hand_over();
  // Connections are handled in order, so once this message arrives the stranger's connection has
  // already been dealt with.
  notify_existing_instance(socket());
  ASSERT_TRUE(arrives(arrived));
  // The service is stopped before the log is read.
  service.reset();
  {
    std::lock_guard g(lock);
    ASSERT_EQ(received.size(), 1u);
  }
  const auto lines = log.lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "[single-instance] 拒绝其他用户的连接"), lines.end());

  // Their listener hears nothing from us, and our launch does not hand over to it.
  const fs::path theirs = dir.path() / "theirs_si.sock";
  // A child running as the other account binds and listens in the shared folder; release keeps the
  // listening descriptor open for the child's life.
  Child listener([&] {
    if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) return 'e';
    auto fd = bind_unix(theirs);
    if (!fd || ::listen(fd->get(), 4) != 0) return 'n';
    (void)fd->release();  // stays open while the child lives
    return 'y';
  });
  ASSERT_EQ(listener.report(), 'y');
  LogCapture log2;
  // Notifying a socket owned by someone else adds no log line, since the log2 check below expects
  // only claim's line. claim then returns Unavailable with the other-owner reason instead of
  // handing over.
  notify_existing_instance(theirs);
  std::unique_ptr<SingleInstanceService> ours;
  EXPECT_EQ(SingleInstanceService::claim(theirs, {"/", {}}, ours), SingleInstanceService::Claim::Unavailable);
  EXPECT_EQ(log2.lines(), std::vector<std::string>{"[single-instance] 单实例服务不可用: 套接字属于其他用户"});
}

}  // namespace
}  // namespace vantu
