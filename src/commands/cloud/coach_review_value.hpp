/*
 * Declares the request and reply records of the review-value cloud function. The request sends uid
 * plus whichever optional review, period and goal members the page gave, omitting absent ones. The
 * reply nests a ReviewValuePayload under "challenge". That key is required, but every member
 * inside it is defaulted, as is aiContent. So only a missing challenge object makes decoding fail.
 */
#pragma once
// The coach's reading of one review: an AI text, questions, a summary and what to cut.
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "cloud/record.hpp"
#include "lib/args.hpp"
#include "lib/context.hpp"

namespace vantu {

struct CoachReviewValueRequest {
  std::string uid;
  std::optional<std::string> review_id;
  std::optional<std::string> content;
  std::optional<std::string> period_type;
  std::optional<std::string> period_start;
  std::optional<std::string> period_end;
  std::optional<std::string> goal_id;

  static constexpr std::string_view record_name = "CoachReviewValueRequest";
  static constexpr auto fields() {
    using namespace record;
    using P = CoachReviewValueRequest;
    // Each optional member uses left_out_when_none, so an absent argument produces no key rather
    // than a null.
    return std::tuple{required("uid", &P::uid),
                      optional("reviewId", &P::review_id).left_out_when_none(),
                      optional("content", &P::content).left_out_when_none(),
                      optional("periodType", &P::period_type).left_out_when_none(),
                      optional("periodStart", &P::period_start).left_out_when_none(),
                      optional("periodEnd", &P::period_end).left_out_when_none(),
                      optional("goalId", &P::goal_id).left_out_when_none()};
  }
};

struct ReviewValuePayload {
  std::vector<std::string> questions;
  std::string summary;
  std::vector<std::string> cut_candidates;

  static constexpr std::string_view record_name = "ReviewValuePayload";
  static constexpr auto fields() {
    using namespace record;
    using R = ReviewValuePayload;
    // Missing questions, summary or cutCandidates decode as empty, so the page always receives all
    // three keys.
    return std::tuple{defaulted("questions", &R::questions), defaulted("summary", &R::summary),
                      defaulted("cutCandidates", &R::cut_candidates)};
  }
};

struct CoachReviewValueResult {
  std::string ai_content;
  ReviewValuePayload challenge;
  std::optional<std::string> prompt_version;

  static constexpr std::string_view record_name = "CoachReviewValueResult";
  static constexpr auto fields() {
    using namespace record;
    using R = CoachReviewValueResult;
    // aiContent defaults to empty text; challenge must be present; promptVersion may be absent.
    return std::tuple{defaulted("aiContent", &R::ai_content), required("challenge", &R::challenge),
                      optional("promptVersion", &R::prompt_version)};
  }
};

CommandResult coach_review_value(const Args& args, CommandContext& ctx);

}  // namespace vantu
