/*
 * Declares the payload and reply records of the goal-challenge cloud function. Each record's
 * fields() list drives both encoding the request and decoding the reply. The request drops absent
 * optional members entirely instead of sending them as null. Every member of the challenge payload
 * is defaulted, so a partial challenge still decodes; the challenge object itself is required.
 */
#pragma once
// The coach's challenge of one goal: questions, a rewrite and a verdict.
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "cloud/record.hpp"
#include "lib/args.hpp"
#include "lib/context.hpp"

namespace vantu {

struct CoachChallengeGoalRequest {
  std::string uid;
  std::optional<std::string> goal_id;
  std::optional<std::string> title;
  std::optional<std::string> period_type;
  std::optional<std::string> deadline;
  std::optional<Json> key_results;

  static constexpr std::string_view record_name = "CoachChallengeGoalRequest";
  static constexpr auto fields() {
    using namespace record;
    using P = CoachChallengeGoalRequest;
    // Members given as none are left out of the JSON, so the cloud sees only the keys the page
    // supplied.
    return std::tuple{required("uid", &P::uid),
                      optional("goalId", &P::goal_id).left_out_when_none(),
                      optional("title", &P::title).left_out_when_none(),
                      optional("periodType", &P::period_type).left_out_when_none(),
                      optional("deadline", &P::deadline).left_out_when_none(),
                      optional("keyResults", &P::key_results).left_out_when_none()};
  }
};

struct GoalChallengePayload {
  std::vector<std::string> questions;
  std::string rewrite;
  std::string verdict;

  static constexpr std::string_view record_name = "GoalChallengePayload";
  static constexpr auto fields() {
    using namespace record;
    using R = GoalChallengePayload;
    // A reply missing questions, rewrite or verdict decodes with an empty list or text, not an
    // error.
    return std::tuple{defaulted("questions", &R::questions), defaulted("rewrite", &R::rewrite),
                      defaulted("verdict", &R::verdict)};
  }
};

struct CoachChallengeGoalResult {
  GoalChallengePayload challenge;
  std::optional<std::string> prompt_version;

  static constexpr std::string_view record_name = "CoachChallengeGoalResult";
  static constexpr auto fields() {
    using namespace record;
    using R = CoachChallengeGoalResult;
    // A reply without "challenge" fails to decode; promptVersion may be absent.
    return std::tuple{required("challenge", &R::challenge), optional("promptVersion", &R::prompt_version)};
  }
};

CommandResult coach_challenge_goal(const Args& args, CommandContext& ctx);

}  // namespace vantu
