/*
 * Builds one action-log entry from the page's arguments, sends it to the logUserAction cloud
 * function and answers with the decoded reply as JSON.
 */
#include "commands/cloud/log_user_action.hpp"

#include "cloud/cloud_function.hpp"
#include "util/try.hpp"

namespace vantu {

CommandResult log_user_action(const Args& args, CommandContext& ctx) {
  LogUserActionRequest entry;
  VANTU_TRY(entry.uid, args.string("uid"));
  VANTU_TRY(entry.action, args.string("action"));
  VANTU_TRY(entry.target, args.option_string("target"));
  VANTU_TRY(auto metadata, args.option_value("metadata"));
  // Only a given metadata value replaces the empty object.
  if (metadata) entry.metadata = std::move(*metadata);
  VANTU_TRY(auto reply, call_cloud_function<LogUserActionResult>(ctx.http, "logUserAction",
                                                                  record::to_json(entry)));
  return record::to_json(reply);
}

}  // namespace vantu
