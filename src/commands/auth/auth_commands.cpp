/*
 * Implements the sign-in commands: sending an email code, verifying it and signing in or up, and
 * reading or clearing the stored session. Verification first exchanges the code for a verification
 * token, tries a sign-in with that token and falls back to a sign-up. It then looks up the user to
 * settle the email and user id before storing the session. The session commands rely on
 * ensure_session and answer null when no one is signed in.
 */
#include "commands/auth/auth_commands.hpp"

#include <fmt/format.h>

#include "auth/auth_client.hpp"
#include "auth/stored_session.hpp"
#include "util/text.hpp"
#include "util/try.hpp"

namespace vantu {
namespace {

// Only checks for an "@", so any text that contains one passes.
bool looks_like_email(std::string_view address) {
  return address.find('@') != std::string_view::npos;
}

// The user id of a fresh sign-in: the lookup's user_id, else its sub, else the token reply's.
std::string signed_in_uid(const TokenResponse& token, const std::expected<UserMeResponse, std::string>& me) {
  // When the lookup has a user_id, only that id is tried, even if it is empty. A lookup with
  // user_id "" and sub "x" leaves the token's sub in place, and so does a failed lookup.
  std::string uid = token.sub.value_or("");
  if (me) {
    const std::string candidate = me->user_id ? *me->user_id : me->sub.value_or("");
    if (!candidate.empty()) uid = candidate;
  }
  return uid;
}

}  // namespace

CommandResult auth_send_email_code(const Args& args, CommandContext& ctx) {
  VANTU_TRY(auto email_arg, args.string("email"));
  const std::string email(trim_unicode(email_arg));
  if (!looks_like_email(email)) return std::unexpected(std::string("邮箱格式无效"));
  const AuthContext auth = auth_context(ctx);
  VANTU_TRY(auto headers, auth_headers(auth));
  VANTU_TRY(auto reply, send_auth_request<VerificationSendResponse>(auth, "/auth/v1/verification", "POST",
                                                                      std::move(headers),
                                                                      Json{{"email", email}, {"target", "ANY"}}));
  // isUser is written as null when the service leaves it out.
  return Json{{"verificationId", reply.verification_id},
              {"expiresIn", reply.expires_in},
              {"isUser", reply.is_user ? Json(*reply.is_user) : Json(nullptr)}};
}

CommandResult auth_verify_email_code(const Args& args, CommandContext& ctx) {
  VANTU_TRY(auto verification_id_arg, args.string("verificationId"));
  VANTU_TRY(auto code_arg, args.string("code"));
  VANTU_TRY(auto email_arg, args.string("email"));
  const std::string verification_id(trim_unicode(verification_id_arg));
  const std::string code(trim_unicode(code_arg));
  std::string email(trim_unicode(email_arg));
  if (verification_id.empty() || code.empty())
    return std::unexpected(std::string("verification_id 与验证码不能为空"));
  if (!looks_like_email(email)) return std::unexpected(std::string("邮箱格式无效"));

  const AuthContext auth = auth_context(ctx);
  VANTU_TRY(auto verify_headers, auth_headers(auth));
  VANTU_TRY(auto verified, send_auth_request<VerificationVerifyResponse>(
                               auth, "/auth/v1/verification/verify", "POST", std::move(verify_headers),
                               Json{{"verification_code", code}, {"verification_id", verification_id}}));

  // Each attempt builds its own headers.
  auto sign_in = [&]() -> std::expected<TokenResponse, std::string> {
    VANTU_TRY(auto headers, auth_headers(auth));
    return post_auth_token(auth, "/auth/v1/signin", std::move(headers),
                           Json{{"verification_token", verified.verification_token}});
  };
  auto sign_up = [&]() -> std::expected<TokenResponse, std::string> {
    VANTU_TRY(auto headers, auth_headers(auth));
    return post_auth_token(auth, "/auth/v1/signup", std::move(headers),
                           Json{{"email", email}, {"verification_token", verified.verification_token}});
  };
  bool is_new_user = false;
  // Sign-in is tried first. Any failure, not only an unknown user, leads to a sign-up, and if both
  // fail the message shows both errors.
  auto token = sign_in();
  if (!token) {
    auto signed_up = sign_up();
    if (!signed_up)
      return std::unexpected(fmt::format("登录失败: {}；注册失败: {}", token.error(), signed_up.error()));
    token = std::move(signed_up);
    is_new_user = true;
  }

  // A failed lookup does not stop the sign-in: the entered email stays, and the id falls back to
  // the token reply.
  const auto me = fetch_user_me(auth, token->access_token);
  if (me && me->email && !me->email->empty()) email = *me->email;
  const std::string uid = signed_in_uid(*token, me);
  // Without an id every such user would share one account; refuse rather than sign in.
  if (uid.empty()) return std::unexpected(std::string("登录失败: 认证服务未返回用户 ID"));

  VANTU_TRY(auto user, store_token_session(auth, *token, email, uid));
  // is_new_user is true only when the sign-up path produced the token.
  user.is_new_user = is_new_user;
  return record::to_json(user);
}

CommandResult auth_get_current_user(const Args&, CommandContext& ctx) {
  VANTU_TRY(auto user, ensure_session(auth_context(ctx)));
  // No session gives null rather than an error.
  if (!user) return Json(nullptr);
  return record::to_json(*user);
}

CommandResult auth_logout(const Args&, CommandContext& ctx) {
  VANTU_TRY_VOID(clear_session(auth_context(ctx)));
  return Json(nullptr);
}

CommandResult auth_get_session(const Args&, CommandContext& ctx) {
  VANTU_TRY(auto user, ensure_session(auth_context(ctx)));
  if (!user) return Json(nullptr);
  // Occupations, subscription and expiry are fixed values here, not read from the session.
  return Json{{"uid", user->uid},
              {"email", user->email},
              {"occupations", Json::array()},
              {"subscription", "free"},
              {"subscriptionExpiry", nullptr}};
}

}  // namespace vantu
