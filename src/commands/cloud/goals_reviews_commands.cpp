/*
 * Implements manage_goals and manage_reviews, which follow the same pattern. Each reads its
 * arguments into a request record, normalises the action, and encodes the payload once. It then
 * decodes the reply of "manageGoals" or "manageReviews" with the result record chosen by that
 * action. Unrecognised actions are answered with an error naming the normalised action, and no
 * cloud call is made.
 */
#include "commands/cloud/goals_reviews_commands.hpp"

#include <fmt/format.h>

#include "commands/cloud/cloud_answer.hpp"

namespace vantu {
namespace {

// Receives the normalised action, so "Archive " is reported as "archive".
std::string unknown_action(std::string_view action) { return fmt::format("未知 action：{}", action); }

}  // namespace

CommandResult manage_goals(const Args& args, CommandContext& ctx) {
  ManageGoalsRequest request;
  VANTU_TRY(auto action, args.string("action"));
  VANTU_TRY(request.uid, args.string("uid"));
  VANTU_TRY(request.id, args.option_string("id"));
  VANTU_TRY(request.title, args.option_string("title"));
  VANTU_TRY(request.period_type, args.option_string("periodType"));
  VANTU_TRY(request.deadline, args.option_string("deadline"));
  VANTU_TRY(request.status, args.option_string("status"));
  VANTU_TRY(request.key_results, args.option_value("keyResults"));
  // sortOrder must read as a 32-bit integer and matchConcepts as a list of texts; a wrong type
  // fails the command before any call.
  VANTU_TRY(request.sort_order, args.option_i32("sortOrder"));
  VANTU_TRY(request.match_concepts, args.option_string_vec("matchConcepts"));
  // Both spellings of the concept expansion are accepted and reach the cloud as written.
  request.action = normalised_choice(action);
  const std::string& a = request.action;

  // Built after normalising, so the cloud receives the lower-cased, trimmed action that the
  // branches below compare.
  const Json payload = record::to_json(request);
  constexpr std::string_view function = "manageGoals";
  if (a == "list") return answer_cloud_record<ListGoalsResult>(ctx, function, payload);
  // Normalising only lower-cases and trims, so "ExpandConcepts" becomes "expandconcepts" and
  // "Expand_Concepts" becomes "expand_concepts". Both are accepted here and decoded as a goal
  // mutation.
  if (a == "create" || a == "update" || a == "expandconcepts" || a == "expand_concepts")
    return answer_cloud_record<GoalMutationResult>(ctx, function, payload);
  if (a == "delete") return answer_cloud_record<DeleteGoalResult>(ctx, function, payload);
  return std::unexpected(unknown_action(a));
}

CommandResult manage_reviews(const Args& args, CommandContext& ctx) {
  ManageReviewsRequest request;
  VANTU_TRY(auto action, args.string("action"));
  VANTU_TRY(request.uid, args.string("uid"));
  VANTU_TRY(request.id, args.option_string("id"));
  VANTU_TRY(request.goal_id, args.option_string("goalId"));
  VANTU_TRY(request.period_type, args.option_string("periodType"));
  VANTU_TRY(request.period_start, args.option_string("periodStart"));
  VANTU_TRY(request.period_end, args.option_string("periodEnd"));
  VANTU_TRY(request.content, args.option_string("content"));
  VANTU_TRY(request.status, args.option_string("status"));
  VANTU_TRY(request.ai_content, args.option_string("aiContent"));
  // The review action goes through the same normalisation as the goal action, so " Update" selects
  // the update branch.
  request.action = normalised_choice(action);
  const std::string& a = request.action;

  const Json payload = record::to_json(request);
  constexpr std::string_view function = "manageReviews";
  if (a == "list") return answer_cloud_record<ListReviewsResult>(ctx, function, payload);
  // Create and update share one result record; only list and delete use their own.
  if (a == "create" || a == "update") return answer_cloud_record<ReviewMutationResult>(ctx, function, payload);
  if (a == "delete") return answer_cloud_record<DeleteReviewResult>(ctx, function, payload);
  return std::unexpected(unknown_action(a));
}

}  // namespace vantu
