#pragma once
// The program's own single-instance guard: an advisory lock on a file in /tmp, taken before
// anything of the shell exists, and the hand-over to the instance that holds it.
#include <filesystem>
#include <string>

#include "util/unique_fd.hpp"

namespace vantu {

struct SingletonPaths {
  std::filesystem::path lock;    // "{dir}/{identifier}.singleton.lock"
  std::filesystem::path socket;  // "{dir}/{identifier with . and - as _}_si.sock"
};

// The folder is /tmp unless VANTU_SINGLETON_DIR names another (tests point it elsewhere).
SingletonPaths singleton_paths(const std::string& bundle_identifier);

enum class LockResult {
  Taken,          // this process holds the lock
  Unavailable,    // no lock could be had: start-up goes on without one
  HeldElsewhere,  // another process holds it: hand over and end
};

struct ProcessLock {
  LockResult result = LockResult::Unavailable;
  UniqueFd fd;  // open while the lock is held
};

// Opens the lock file (created 0600, never followed through a link, owned by this user) and
// tries the exclusive lock without blocking; logs the outcome.
ProcessLock try_process_lock(const std::filesystem::path& lock_file);

// Sends the three-byte hand-over to the instance listening on `socket`, when it is one of this
// user's; never fails outwardly.
void notify_existing_instance(const std::filesystem::path& socket);

// The `process lock` step of start-up: returns with the lock held for the rest of the process
// (or without a lock), or hands over and ends the process with status 0.
void process_lock_step(const SingletonPaths& paths);

}  // namespace vantu
