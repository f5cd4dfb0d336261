#include "lib/process_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "config/app_config.hpp"
#include "config/settings.hpp"
#include "platform/unix_socket.hpp"
#include "util/log.hpp"

namespace vantu {
namespace {

// Working directory "/", no arguments.
constexpr std::string_view kHandOverBytes{"/\0\0", 3};

std::string error_text(int error) { return std::strerror(error); }

}  // namespace

SingletonPaths singleton_paths(const std::string& bundle_identifier) {
  const std::filesystem::path dir = env_setting("VANTU_SINGLETON_DIR").value_or("/tmp");
  return {dir / (bundle_identifier + ".singleton.lock"),
          dir / (socket_safe_identifier(bundle_identifier) + "_si.sock")};
}

ProcessLock try_process_lock(const std::filesystem::path& lock_file) {
  ProcessLock lock;
  // Shared folder: never through a link, never a device or pipe, only a file of our own, and not
  // lockable by other users (a lock they could hold would stop the bar from starting).
  UniqueFd fd(::open(lock_file.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600));
  std::string refusal;
  struct stat info{};
  if (!fd)
    refusal = error_text(errno);
  else if (::fstat(fd.get(), &info) != 0)
    refusal = error_text(errno);
  else if (!S_ISREG(info.st_mode))
    refusal = "锁文件不是普通文件";
  else if (info.st_uid != ::geteuid())
    refusal = "锁文件属于其他用户";
  if (!refusal.empty()) {
    log_line("[singleton] 打开锁文件失败，继续启动: {}", refusal);
    return lock;
  }

  int rc;
  do {
    rc = ::flock(fd.get(), LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    if (errno == EWOULDBLOCK) {
      log_line("[singleton] 已有实例在跑，退出本进程");
      lock.result = LockResult::HeldElsewhere;
    } else {
      // An odd failure must not keep the bar from starting.
      log_line("[singleton] 加锁失败，继续启动: {}", error_text(errno));
    }
    return lock;
  }
  log_line("[singleton] 已获取进程锁 {}", lock_file.string());
  lock.result = LockResult::Taken;
  lock.fd = std::move(fd);
  return lock;
}

void notify_existing_instance(const std::filesystem::path& socket) {
  auto connection = connect_unix(socket);
  if (!connection) return;
  // Only an instance of this user hears from us.
  if (!peer_is_same_user(connection->get())) return;
  (void)write_all(connection->get(), kHandOverBytes);
  log_line("[singleton] 已通知已有实例聚焦");
}

void process_lock_step(const SingletonPaths& paths) {
  ProcessLock lock = try_process_lock(paths.lock);
  switch (lock.result) {
    case LockResult::Taken:
      // Held until the process ends; close-on-exec, so a restarted process can take it again.
      (void)lock.fd.release();
      return;
    case LockResult::Unavailable:
      return;
    case LockResult::HeldElsewhere:
      notify_existing_instance(paths.socket);
      std::exit(0);
  }
}

}  // namespace vantu
