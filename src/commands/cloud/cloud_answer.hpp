#pragma once
// What the memo, countdown, goal and review commands share: the normalised form of an action or
// kind argument, and the answer made from a cloud function's decoded reply.
#include <string>
#include <string_view>

#include "cloud/cloud_function.hpp"
#include "cloud/record.hpp"
#include "lib/context.hpp"
#include "util/text.hpp"
#include "util/try.hpp"

namespace vantu {

// Trimmed of Unicode white space, then ASCII letters lower-cased; other letters stay as given.
inline std::string normalised_choice(std::string_view text) { return ascii_lower(trim_unicode(text)); }

// Calls `function` with `payload` and answers the reply read into `Result`, written anew in the
// record's member order: members the record does not name are dropped, defaults filled in.
template <class Result>
CommandResult answer_cloud_record(const CommandContext& ctx, std::string_view function, const Json& payload) {
  VANTU_TRY(auto reply, call_cloud_function<Result>(ctx.http, function, payload));
  return record::to_json(reply);
}

}  // namespace vantu
