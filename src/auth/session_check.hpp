#pragma once
// The two small readers of the stored session: the check at start-up and the optional token of
// the site commands.
#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "auth/auth_context.hpp"

namespace vantu {

// Runs `task` after `delay` without holding a worker meanwhile.
using Scheduler = std::function<void(std::chrono::milliseconds delay, std::function<void()> task)>;

inline constexpr int kStartupCheckAttempts = 5;
inline constexpr std::chrono::milliseconds kStartupCheckPause{2000};

// Applies the ensure rule to the session of an earlier run and logs the outcome; a failure to
// read the session is tried again, up to five attempts two seconds apart.
void startup_session_check(AuthContext auth, Scheduler later);

// The access token of a usable login (refreshed when due), or none; never fails.
std::optional<std::string> optional_session(const AuthContext& auth);

}  // namespace vantu
