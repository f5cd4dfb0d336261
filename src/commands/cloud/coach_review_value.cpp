/*
 * Relays one review to the "coachReviewValue" cloud function. The uid is required, and any of the
 * six optional arguments is forwarded only when given. The decoded CoachReviewValueResult is
 * answered re-encoded in its member order.
 */
#include "commands/cloud/coach_review_value.hpp"

#include "cloud/cloud_function.hpp"
#include "util/try.hpp"

namespace vantu {

CommandResult coach_review_value(const Args& args, CommandContext& ctx) {
  CoachReviewValueRequest request;
  VANTU_TRY(request.uid, args.string("uid"));
  VANTU_TRY(request.review_id, args.option_string("reviewId"));
  VANTU_TRY(request.content, args.option_string("content"));
  VANTU_TRY(request.period_type, args.option_string("periodType"));
  VANTU_TRY(request.period_start, args.option_string("periodStart"));
  VANTU_TRY(request.period_end, args.option_string("periodEnd"));
  VANTU_TRY(request.goal_id, args.option_string("goalId"));
  VANTU_TRY(auto reply, call_cloud_function<CoachReviewValueResult>(ctx.http, "coachReviewValue",
                                                                     record::to_json(request)));
  return record::to_json(reply);
}

}  // namespace vantu
