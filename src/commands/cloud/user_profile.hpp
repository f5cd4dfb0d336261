/*
 * Declares the profile record and the payload and reply records of the two profile calls. Both
 * replies wrap one UserProfile, which must carry id and subscription. The list fields and
 * customOccupation default to empty, languagePreference defaults to "zh", and most camelCase keys
 * are also accepted in snake_case. The read reply additionally needs exists.
 */
#pragma once
// The user's profile as the cloud keeps it, and the two commands that read and save it.
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "cloud/record.hpp"
#include "lib/args.hpp"
#include "lib/context.hpp"

namespace vantu {

struct UserProfile {
  std::string id;
  std::optional<std::string> email;
  std::vector<std::string> selected_occupations;
  std::vector<std::string> occupation_details;
  std::vector<std::string> topics;
  // Becomes "zh" when the reply has neither languagePreference nor language_preference; a value
  // that is present is kept as given.
  std::string language_preference;
  std::string custom_occupation;
  // Required, unlike the other strings of the profile, so a profile without it is not accepted as
  // a UserProfile.
  std::string subscription;
  // Read from subscriptionExpiry or subscription_expiry, and stays absent when neither key is
  // there.
  std::optional<std::string> subscription_expiry;

  static constexpr std::string_view record_name = "UserProfile";
  static constexpr auto fields() {
    using namespace record;
    using P = UserProfile;
    return std::tuple{
        required("id", &P::id),
        optional("email", &P::email),
        defaulted("selectedOccupations", &P::selected_occupations).alias("selected_occupations"),
        defaulted("occupationDetails", &P::occupation_details).alias("occupation_details"),
        defaulted("topics", &P::topics),
        defaulted("languagePreference", &P::language_preference, [] { return std::string("zh"); })
            .alias("language_preference"),
        defaulted("customOccupation", &P::custom_occupation).alias("custom_occupation"),
        required("subscription", &P::subscription),
        optional("subscriptionExpiry", &P::subscription_expiry).alias("subscription_expiry"),
    };
  }
};

struct GetUserProfileResult {
  UserProfile profile;
  // Must be present alongside profile; it has no default.
  bool exists = false;

  static constexpr std::string_view record_name = "GetUserProfileResult";
  static constexpr auto fields() {
    using namespace record;
    return std::tuple{required("profile", &GetUserProfileResult::profile),
                      required("exists", &GetUserProfileResult::exists)};
  }
};

struct UpdateUserProfileResult {
  UserProfile profile;

  static constexpr std::string_view record_name = "UpdateUserProfileResult";
  static constexpr auto fields() {
    using namespace record;
    return std::tuple{required("profile", &UpdateUserProfileResult::profile)};
  }
};

// The payload of "updateUserProfile": "email" is null when absent, the other optional members
// are left out.
struct UpdateUserProfileRequest {
  // The only required request field, so it is always written to the payload.
  std::string uid;
  std::optional<std::string> email;
  std::optional<std::vector<std::string>> selected_occupations;
  std::optional<std::vector<std::string>> occupation_details;
  std::optional<std::vector<std::string>> topics;
  std::optional<std::string> language_preference;
  std::optional<std::string> custom_occupation;

  static constexpr std::string_view record_name = "UpdateUserProfileRequest";
  static constexpr auto fields() {
    using namespace record;
    using P = UpdateUserProfileRequest;
    return std::tuple{
        required("uid", &P::uid),
        optional("email", &P::email),
        optional("selectedOccupations", &P::selected_occupations).left_out_when_none(),
        optional("occupationDetails", &P::occupation_details).left_out_when_none(),
        optional("topics", &P::topics).left_out_when_none(),
        optional("languagePreference", &P::language_preference).left_out_when_none(),
        optional("customOccupation", &P::custom_occupation).left_out_when_none(),
    };
  }
};

CommandResult get_user_profile(const Args& args, CommandContext& ctx);
CommandResult update_user_profile(const Args& args, CommandContext& ctx);

}  // namespace vantu
