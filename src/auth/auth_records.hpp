/*
 * Holds the records decoded from the authentication service's JSON replies, plus the user that the
 * auth commands answer. Each type names itself in record_name and lists its members in fields().
 * fields() pairs each JSON name with a member, as required or optional, for the record decoder.
 */
#pragma once
// Replies of the authentication service and the signed-in user as the page sees it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "cloud/record.hpp"

namespace vantu {

struct TokenResponse {
  std::string access_token;
  std::string refresh_token;
  // Seconds of access-token lifetime; store_token_session raises values below 60.
  int64_t expires_in = 0;
  // When present and not empty, this is the user id that a refresh stores; otherwise the stored
  // session's uid is kept.
  std::optional<std::string> sub;

  static constexpr std::string_view record_name = "TokenResponse";
  static constexpr auto fields() {
    using namespace record;
    using R = TokenResponse;
    return std::tuple{required("access_token", &R::access_token), required("refresh_token", &R::refresh_token),
                      required("expires_in", &R::expires_in), optional("sub", &R::sub)};
  }
};

struct UserMeResponse {
  // Every member is optional, so an empty JSON object decodes.
  std::optional<std::string> sub;
  std::optional<std::string> user_id;
  std::optional<std::string> email;

  static constexpr std::string_view record_name = "UserMeResponse";
  static constexpr auto fields() {
    using namespace record;
    using R = UserMeResponse;
    return std::tuple{optional("sub", &R::sub), optional("user_id", &R::user_id), optional("email", &R::email)};
  }
};

// All four members are optional, so any JSON object decodes and auth_api_error_message falls back
// member by member.
struct ApiErrorBody {
  std::optional<std::string> error;
  std::optional<std::string> message;
  std::optional<std::string> error_description;
  std::optional<std::string> code;

  static constexpr std::string_view record_name = "ApiErrorBody";
  static constexpr auto fields() {
    using namespace record;
    using R = ApiErrorBody;
    return std::tuple{optional("error", &R::error), optional("message", &R::message),
                      optional("error_description", &R::error_description), optional("code", &R::code)};
  }
};

struct VerificationSendResponse {
  std::string verification_id;
  // Both verification_id and expires_in must be present, or the reply fails to decode.
  int64_t expires_in = 0;
  std::optional<bool> is_user;

  static constexpr std::string_view record_name = "VerificationSendResponse";
  static constexpr auto fields() {
    using namespace record;
    using R = VerificationSendResponse;
    return std::tuple{required("verification_id", &R::verification_id), required("expires_in", &R::expires_in),
                      optional("is_user", &R::is_user)};
  }
};

struct VerificationVerifyResponse {
  std::string verification_token;

  static constexpr std::string_view record_name = "VerificationVerifyResponse";
  static constexpr auto fields() {
    using namespace record;
    // The reply fails to decode without verification_token, one of the members that redact_tokens
    // hides.
    return std::tuple{required("verification_token", &VerificationVerifyResponse::verification_token)};
  }
};

// The signed-in user as the auth commands answer it.
struct AuthUser {
  std::string uid;
  std::string email;
  bool is_new_user = false;

  static constexpr std::string_view record_name = "AuthUser";
  static constexpr auto fields() {
    using namespace record;
    // The JSON name isNewUser differs in case from the member is_new_user.
    return std::tuple{required("uid", &AuthUser::uid), required("email", &AuthUser::email),
                      required("isNewUser", &AuthUser::is_new_user)};
  }
};

}  // namespace vantu
