#pragma once
// Start-up housekeeping: the login item (see shell/services/autostart_service.hpp) is rewritten
// and loaded into the user's session at every start.
#include "platform/process_runner.hpp"
#include "shell/services/autostart_service.hpp"

namespace vantu {

// Writes the login item, then unloads, loads and enables it with launchctl. Logs what it did; a
// failure never stops the start-up.
void rewrite_login_item(const services::LoginItem& item, ProcessRunner& runner);

}  // namespace vantu
