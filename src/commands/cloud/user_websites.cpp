/*
 * Runs five site actions of the userWebsiteApi cloud function from one command. The action
 * argument is matched against kActions. That table maps it to the cloud's action name, to what it
 * needs (an item, an id or nothing) and to the reply record that decodes the answer. The session
 * token is required for every action and checked before the item or id. The call template then
 * sends the request and encodes the typed reply back to JSON.
 */
#include "commands/cloud/user_websites.hpp"

#include <fmt/format.h>

#include <array>
#include <utility>

#include "auth/session_check.hpp"
#include "cloud/cloud_function.hpp"
#include "commands/cloud/site_search.hpp"
#include "util/text.hpp"
#include "util/try.hpp"

namespace vantu {
namespace {

// What an action needs from the page beyond the login; user_website_api checks it after the token.
enum class Needs : unsigned char { Nothing, Item, Id };
// Chooses the reply record: UserWebsiteMutationResult, ListUserWebsitesResult or
// UserWebsiteDeleteResult.
enum class Answer : unsigned char { Mutation, List, Removal };

struct Action {
  std::string_view argument;  // after trim and ASCII lower-case
  std::string_view cloud;
  Needs needs;
  Answer answer;
};

constexpr std::array<Action, 5> kActions{{
    {"submit", "submit", Needs::Item, Answer::Mutation},
    {"localadd", "localAdd", Needs::Item, Answer::Mutation},
    {"locallist", "localList", Needs::Nothing, Answer::List},
    {"localremove", "localRemove", Needs::Id, Answer::Removal},
    {"mysubmissions", "mySubmissions", Needs::Nothing, Answer::List},
}};

// For example, " LocalAdd " becomes "localadd" and matches the entry whose cloud name is
// "localAdd"; an unknown name gives nullptr.
const Action* find_action(std::string_view argument) {
  const std::string key = ascii_lower(trim_unicode(argument));
  for (const auto& action : kActions)
    if (action.argument == key) return &action;
  return nullptr;
}

// Absent members are left out, never sent as null.
struct UserWebsiteRequest {
  std::string action;
  std::optional<Json> item;
  std::optional<std::string> id;
  std::optional<std::string> access_token;
  std::optional<std::string> device_id;

  static constexpr std::string_view record_name = "UserWebsiteRequest";
  static constexpr auto fields() {
    using namespace record;
    using R = UserWebsiteRequest;
    return std::tuple{
        required("action", &R::action),
        optional("item", &R::item).left_out_when_none(),
        optional("id", &R::id).left_out_when_none(),
        optional("accessToken", &R::access_token).left_out_when_none(),
        optional("deviceId", &R::device_id).left_out_when_none(),
    };
  }
};

template <class Result>
CommandResult call(CommandContext& ctx, const UserWebsiteRequest& request) {
  VANTU_TRY(auto reply, call_cloud_function<Result>(ctx.http, "userWebsiteApi", record::to_json(request)));
  return record::to_json(reply);
}

}  // namespace

CommandResult user_website_api(const Args& args, CommandContext& ctx) {
  VANTU_TRY(auto action_arg, args.string("action"));
  VANTU_TRY(auto item, args.option_value("item"));
  VANTU_TRY(auto id, args.option_string("id"));

  const Action* action = find_action(action_arg);
  if (action == nullptr) return std::unexpected(fmt::format("未知操作：{}", action_arg));

  // id goes through non_blank, so a blank id counts as missing; item passes through untouched.
  UserWebsiteRequest request{std::string(action->cloud), std::move(item), non_blank(id), {}, {}};
  // The login comes first: signed out, every action asks for it, whatever else is missing.
  request.access_token = optional_session(auth_context(ctx));
  if (!request.access_token) return std::unexpected(std::string("[NEED_LOGIN] 请先登录"));
  request.device_id = readable_device_id(ctx);

  // For example, localRemove with no id fails at the next check, and only after the login check
  // has passed.
  if (action->needs == Needs::Item && !request.item) return std::unexpected(std::string("缺少站点信息"));
  if (action->needs == Needs::Id && !request.id) return std::unexpected(std::string("缺少站点 id"));

  switch (action->answer) {
    case Answer::Mutation: return call<UserWebsiteMutationResult>(ctx, request);
    case Answer::List: return call<ListUserWebsitesResult>(ctx, request);
    case Answer::Removal: return call<UserWebsiteDeleteResult>(ctx, request);
  }
  // Each Answer value returns inside the switch above.
  std::unreachable();
}

}  // namespace vantu
