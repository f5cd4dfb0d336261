#pragma once
// The page's account: e-mail code, sign-in (or sign-up), the signed-in user, sign-out and the
// session summary.
#include "lib/args.hpp"
#include "lib/context.hpp"

namespace vantu {

CommandResult auth_send_email_code(const Args& args, CommandContext& ctx);
CommandResult auth_verify_email_code(const Args& args, CommandContext& ctx);
CommandResult auth_get_current_user(const Args& args, CommandContext& ctx);
CommandResult auth_logout(const Args& args, CommandContext& ctx);
CommandResult auth_get_session(const Args& args, CommandContext& ctx);

}  // namespace vantu
