/*
 * Reads and saves the user profile through the getUserProfile and updateUserProfile cloud
 * functions. The read sends only the required uid, wrapped in a UidRequest. The save requires uid
 * and copies each optional field from the arguments without trimming, so a field the page did not
 * pass stays unset in the payload.
 */
#include "commands/cloud/user_profile.hpp"

#include "cloud/cloud_function.hpp"
#include "cloud/uid_request.hpp"
#include "util/try.hpp"

namespace vantu {

CommandResult get_user_profile(const Args& args, CommandContext& ctx) {
  VANTU_TRY(auto uid, args.string("uid"));
  VANTU_TRY(auto reply, call_cloud_function<GetUserProfileResult>(
                            ctx.http, "getUserProfile", record::to_json(UidRequest{std::move(uid)})));
  return record::to_json(reply);
}

CommandResult update_user_profile(const Args& args, CommandContext& ctx) {
  UpdateUserProfileRequest request;
  VANTU_TRY(request.uid, args.string("uid"));
  // An absent email is not left out; the request's field table sends it as null.
  VANTU_TRY(request.email, args.option_string("email"));
  VANTU_TRY(request.selected_occupations, args.option_string_vec("selectedOccupations"));
  VANTU_TRY(request.occupation_details, args.option_string_vec("occupationDetails"));
  VANTU_TRY(request.topics, args.option_string_vec("topics"));
  VANTU_TRY(request.language_preference, args.option_string("languagePreference"));
  VANTU_TRY(request.custom_occupation, args.option_string("customOccupation"));
  VANTU_TRY(auto reply, call_cloud_function<UpdateUserProfileResult>(ctx.http, "updateUserProfile",
                                                                      record::to_json(request)));
  return record::to_json(reply);
}

}  // namespace vantu
