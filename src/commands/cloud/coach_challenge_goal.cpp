/*
 * Relays one goal to the "coachChallengeGoal" cloud function. Only uid is required; each optional
 * argument is passed on when present. The reply is decoded into CoachChallengeGoalResult and
 * answered re-encoded.
 */
#include "commands/cloud/coach_challenge_goal.hpp"

#include "cloud/cloud_function.hpp"
#include "util/try.hpp"

namespace vantu {

CommandResult coach_challenge_goal(const Args& args, CommandContext& ctx) {
  CoachChallengeGoalRequest request;
  VANTU_TRY(request.uid, args.string("uid"));
  VANTU_TRY(request.goal_id, args.option_string("goalId"));
  VANTU_TRY(request.title, args.option_string("title"));
  VANTU_TRY(request.period_type, args.option_string("periodType"));
  VANTU_TRY(request.deadline, args.option_string("deadline"));
  // keyResults is taken as raw JSON and forwarded as given, with no check of its shape.
  VANTU_TRY(request.key_results, args.option_value("keyResults"));
  VANTU_TRY(auto reply, call_cloud_function<CoachChallengeGoalResult>(ctx.http, "coachChallengeGoal",
                                                                       record::to_json(request)));
  return record::to_json(reply);
}

}  // namespace vantu
