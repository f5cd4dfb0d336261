/*
 * Implements manage_countdowns, which normalises the action and builds one request for
 * "manageCountdowns" regardless of action. It then picks the reply record by action: list, create
 * or update, or delete. The decoded reply is re-encoded and its keys are sorted recursively before
 * answering. An unrecognised action returns an error without calling the cloud.
 */
#include "commands/cloud/countdown_command.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <vector>

#include "commands/cloud/cloud_answer.hpp"

namespace vantu {
namespace {

// The answer is a plain JSON object, so its keys, nested ones included, come in byte order.
Json with_sorted_keys(const Json& value) {
  // Arrays keep their order but each element is sorted in turn, so countdowns inside "items" also
  // get ordered keys.
  if (value.is_array()) {
    Json out = Json::array();
    for (const auto& item : value) out.push_back(with_sorted_keys(item));
    return out;
  }
  if (!value.is_object()) return value;
  std::vector<std::string> keys;
  keys.reserve(value.size());
  for (auto it = value.begin(); it != value.end(); ++it) keys.push_back(it.key());
  std::ranges::sort(keys);  // std::string compares its bytes as unsigned
  Json out = Json::object();
  for (const auto& key : keys) out.emplace(key, with_sorted_keys(value.at(key)));
  return out;
}

// Every action goes to the same cloud function; only the record used to decode the reply changes.
template <class Result>
CommandResult sorted_answer(const CommandContext& ctx, const Json& payload) {
  VANTU_TRY(auto answer, answer_cloud_record<Result>(ctx, "manageCountdowns", payload));
  return with_sorted_keys(answer);
}

}  // namespace

CommandResult manage_countdowns(const Args& args, CommandContext& ctx) {
  ManageCountdownsRequest request;
  VANTU_TRY(auto action, args.string("action"));
  VANTU_TRY(request.uid, args.string("uid"));
  VANTU_TRY(request.id, args.option_string("id"));
  VANTU_TRY(request.title, args.option_string("title"));
  VANTU_TRY(request.target_date, args.option_string("targetDate"));
  VANTU_TRY(request.category, args.option_string("category"));
  VANTU_TRY(request.recurrence, args.option_string("recurrence"));
  VANTU_TRY(request.rule, args.option_value("rule"));
  VANTU_TRY(request.notes, args.option_string("notes"));
  // Normalised before the payload is built, so " List " is sent to the cloud as "list" and matches
  // the branch below.
  request.action = normalised_choice(action);

  const Json payload = record::to_json(request);
  if (request.action == "list") return sorted_answer<ListCountdownsResult>(ctx, payload);
  if (request.action == "create" || request.action == "update")
    return sorted_answer<CountdownMutationResult>(ctx, payload);
  if (request.action == "delete") return sorted_answer<DeleteCountdownResult>(ctx, payload);
  // Any other action, including an empty one, is rejected here with the normalised text in the
  // message.
  return std::unexpected(fmt::format("未知提醒事件操作：{}", request.action));
}

}  // namespace vantu
