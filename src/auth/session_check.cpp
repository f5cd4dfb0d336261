/*
 * Reads the stored session in two ways. `startup_session_check` runs `check_attempt`, which
 * schedules itself again through the `Scheduler` while reading fails. `optional_session` turns
 * every failure into "no token". It checks the session once without the lock, then again under
 * `session_lock` before refreshing.
 */
#include "auth/session_check.hpp"

#include <mutex>

#include "auth/auth_client.hpp"
#include "auth/stored_session.hpp"
#include "util/log.hpp"

namespace vantu {
namespace {

// Attempts are numbered from 1, so five attempts mean four pauses. Only an error is retried; no
// session and a valid session both end the check. The task captures `auth` and `later` by copy, so
// it outlives this call.
void check_attempt(AuthContext auth, Scheduler later, int attempt) {
  auto outcome = ensure_session(auth);
  if (!outcome) {
    log_line("[auth] 启动会话检查失败 (attempt={}): {}", attempt, outcome.error());
    if (attempt < kStartupCheckAttempts)
      later(kStartupCheckPause, [auth, later, attempt] { check_attempt(auth, later, attempt + 1); });
    return;
  }
  // An empty outcome means no session is stored locally.
  if (!*outcome) {
    log_line("[auth] 启动时无本地会话 (attempt={})", attempt);
    return;
  }
  log_line("[auth] 启动会话有效 (attempt={}): uid={}, email={}", attempt, (*outcome)->uid, (*outcome)->email);
}

}  // namespace

void startup_session_check(AuthContext auth, Scheduler later) {
  check_attempt(auth, std::move(later), 1);
}

std::optional<std::string> optional_session(const AuthContext& auth) {
  // Turns a load error into a logged "not signed in", so this function never reports failure.
  auto read = [&]() -> std::optional<StoredSession> {
    auto loaded = load_session(auth);
    if (!loaded) {
      log_line("[auth] 读取本地会话失败，按未登录处理: {}", loaded.error());
      return std::nullopt;
    }
    return *loaded;
  };
  auto usable = [&](const StoredSession& s) { return session_is_fresh(s, auth.now_seconds()); };

  // A fresh session is returned without taking the lock, so the common case never waits behind a
  // refresh.
  auto session = read();
  if (!session) return std::nullopt;
  if (usable(*session)) return session->access_token;

  // Wait for a refresh in flight and use what it stored.
  std::lock_guard guard(session_lock());
  // Re-read under the lock: another thread may have refreshed and saved while this one waited. Its
  // new token is then used instead of spending the old refresh token again.
  session = read();
  if (!session) return std::nullopt;
  if (usable(*session)) return session->access_token;
  // The lock is still held here. It is recursive, so the `load_session` and `save_session` calls,
  // which lock it too, do not deadlock.
  auto refreshed = refresh_session(auth, session->refresh_token);
  if (!refreshed) {
    log_line("[auth] access_token 过期且刷新失败，按未登录处理: {}", refreshed.error());
    return std::nullopt;
  }
  return *refreshed;
}

}  // namespace vantu
