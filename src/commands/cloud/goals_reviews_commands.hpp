/*
 * Describes goal and review records in their cloud form, each with a fields() table that maps
 * members to camelCase keys and marks them required, optional or defaulted. Replies are decoded
 * through those tables into small result records whose only member is a list, one record or an ok
 * flag. The two request records hold action and uid as required members and every other argument
 * as optional, so one payload shape serves all actions of a command.
 */
#pragma once
// The user's goals and periodic reviews in the cloud, and the two commands in front of them,
// manage_goals and manage_reviews, each dispatched by its action.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "cloud/record.hpp"
#include "lib/args.hpp"
#include "lib/context.hpp"

namespace vantu {

// `target` and `current` are texts: a number there fails the decode.
struct GoalKeyResult {
  // Title is the one required member; metric, target and current may each be absent.
  std::string title;
  std::optional<std::string> metric;
  std::optional<std::string> target;
  std::optional<std::string> current;

  static constexpr std::string_view record_name = "GoalKeyResult";
  static constexpr auto fields() {
    using namespace record;
    using K = GoalKeyResult;
    return std::tuple{required("title", &K::title), optional("metric", &K::metric),
                      optional("target", &K::target), optional("current", &K::current)};
  }
};

// Only id, uid, title and createdAt must be present; every other member either falls back or may
// be missing.
struct Goal {
  std::string id;
  std::string uid;
  std::string title;
  // Decoded element by element through GoalKeyResult's table; an absent keyResults key leaves the
  // list empty.
  std::vector<GoalKeyResult> key_results;
  // Falls back to "month" when absent, where a review falls back to "week".
  std::string period_type;
  std::optional<std::string> deadline;
  // Falls back to "active" when absent.
  std::string status;
  // A 32-bit integer on the wire; absent decodes as 0.
  int32_t sort_order = 0;
  std::vector<std::string> match_concepts;
  // The concepts hash, time and source are only read here, since ManageGoalsRequest has no member
  // for them.
  std::optional<std::string> concepts_hash;
  std::optional<std::string> concepts_at;
  std::optional<std::string> concepts_source;
  // createdAt is required but updatedAt is defaulted, so a record with no updatedAt still decodes,
  // with updated_at empty.
  std::string created_at;
  std::string updated_at;

  static constexpr std::string_view record_name = "Goal";
  static constexpr auto fields() {
    using namespace record;
    using G = Goal;
    return std::tuple{
        required("id", &G::id),
        required("uid", &G::uid),
        required("title", &G::title),
        defaulted("keyResults", &G::key_results),
        defaulted("periodType", &G::period_type, [] { return std::string("month"); }),
        optional("deadline", &G::deadline),
        defaulted("status", &G::status, [] { return std::string("active"); }),
        defaulted("sortOrder", &G::sort_order),
        defaulted("matchConcepts", &G::match_concepts),
        optional("conceptsHash", &G::concepts_hash),
        optional("conceptsAt", &G::concepts_at),
        optional("conceptsSource", &G::concepts_source),
        required("createdAt", &G::created_at),
        defaulted("updatedAt", &G::updated_at),
    };
  }
};

// A review without a period is a weekly one, unlike a goal.
struct Review {
  std::string id;
  std::string uid;
  // Absent for a review tied to no goal.
  std::optional<std::string> goal_id;
  std::string period_type;
  // periodStart and periodEnd are required texts even though periodType falls back; the code sets
  // no rule between them.
  std::string period_start;
  std::string period_end;
  std::string content;
  // The AI text and its prompt version are optional; a request can send aiContent but has no
  // member for aiPromptVersion.
  std::optional<std::string> ai_content;
  std::optional<std::string> ai_prompt_version;
  // Falls back to "draft", so a review read back without a status counts as a draft.
  std::string status;
  std::string created_at;
  std::string updated_at;

  static constexpr std::string_view record_name = "Review";
  static constexpr auto fields() {
    using namespace record;
    using R = Review;
    return std::tuple{
        required("id", &R::id),
        required("uid", &R::uid),
        optional("goalId", &R::goal_id),
        defaulted("periodType", &R::period_type, [] { return std::string("week"); }),
        required("periodStart", &R::period_start),
        required("periodEnd", &R::period_end),
        defaulted("content", &R::content),
        optional("aiContent", &R::ai_content),
        optional("aiPromptVersion", &R::ai_prompt_version),
        defaulted("status", &R::status, [] { return std::string("draft"); }),
        required("createdAt", &R::created_at),
        defaulted("updatedAt", &R::updated_at),
    };
  }
};

// The reply records: one member each, which is also the whole answer to the page.
struct ListGoalsResult {
  std::vector<Goal> items;
  static constexpr std::string_view record_name = "ListGoalsResult";
  static constexpr auto fields() { return std::tuple{record::required("items", &ListGoalsResult::items)}; }
};

struct GoalMutationResult {
  // Required, so a reply without the changed goal fails to decode.
  Goal item;
  static constexpr std::string_view record_name = "GoalMutationResult";
  static constexpr auto fields() { return std::tuple{record::required("item", &GoalMutationResult::item)}; }
};

struct DeleteGoalResult {
  // Required, so a reply without ok fails to decode rather than reading as false.
  bool ok = false;
  static constexpr std::string_view record_name = "DeleteGoalResult";
  static constexpr auto fields() { return std::tuple{record::required("ok", &DeleteGoalResult::ok)}; }
};

struct ListReviewsResult {
  std::vector<Review> items;
  static constexpr std::string_view record_name = "ListReviewsResult";
  static constexpr auto fields() { return std::tuple{record::required("items", &ListReviewsResult::items)}; }
};

struct ReviewMutationResult {
  Review item;
  static constexpr std::string_view record_name = "ReviewMutationResult";
  static constexpr auto fields() { return std::tuple{record::required("item", &ReviewMutationResult::item)}; }
};

struct DeleteReviewResult {
  bool ok = false;
  static constexpr std::string_view record_name = "DeleteReviewResult";
  static constexpr auto fields() { return std::tuple{record::required("ok", &DeleteReviewResult::ok)}; }
};

// The payload of "manageGoals": every argument the page gave, whatever the action.
struct ManageGoalsRequest {
  std::string action;
  std::string uid;
  std::optional<std::string> id;
  std::optional<std::string> title;
  std::optional<std::string> period_type;
  std::optional<std::string> deadline;
  std::optional<std::string> status;
  // Kept as raw JSON rather than GoalKeyResult, so the shape the page gave goes out unchecked;
  // when the goal comes back, a numeric target or current fails the decode.
  std::optional<Json> key_results;
  std::optional<int32_t> sort_order;
  std::optional<std::vector<std::string>> match_concepts;

  static constexpr std::string_view record_name = "ManageGoalsRequest";
  static constexpr auto fields() {
    using namespace record;
    using R = ManageGoalsRequest;
    // With left_out_when_none an absent argument adds no key at all rather than a null, so each
    // action's payload holds only what the page gave.
    return std::tuple{
        required("action", &R::action),
        required("uid", &R::uid),
        optional("id", &R::id).left_out_when_none(),
        optional("title", &R::title).left_out_when_none(),
        optional("periodType", &R::period_type).left_out_when_none(),
        optional("deadline", &R::deadline).left_out_when_none(),
        optional("status", &R::status).left_out_when_none(),
        optional("keyResults", &R::key_results).left_out_when_none(),
        optional("sortOrder", &R::sort_order).left_out_when_none(),
        optional("matchConcepts", &R::match_concepts).left_out_when_none(),
    };
  }
};

// The review counterpart of ManageGoalsRequest: only action and uid are always in the payload.
struct ManageReviewsRequest {
  std::string action;
  std::string uid;
  std::optional<std::string> id;
  std::optional<std::string> goal_id;
  std::optional<std::string> period_type;
  std::optional<std::string> period_start;
  std::optional<std::string> period_end;
  // Optional here, while a decoded Review falls back to empty content.
  std::optional<std::string> content;
  std::optional<std::string> status;
  std::optional<std::string> ai_content;

  static constexpr std::string_view record_name = "ManageReviewsRequest";
  static constexpr auto fields() {
    using namespace record;
    using R = ManageReviewsRequest;
    return std::tuple{
        required("action", &R::action),
        required("uid", &R::uid),
        optional("id", &R::id).left_out_when_none(),
        optional("goalId", &R::goal_id).left_out_when_none(),
        optional("periodType", &R::period_type).left_out_when_none(),
        optional("periodStart", &R::period_start).left_out_when_none(),
        optional("periodEnd", &R::period_end).left_out_when_none(),
        optional("content", &R::content).left_out_when_none(),
        optional("status", &R::status).left_out_when_none(),
        optional("aiContent", &R::ai_content).left_out_when_none(),
    };
  }
};

CommandResult manage_goals(const Args& args, CommandContext& ctx);
CommandResult manage_reviews(const Args& args, CommandContext& ctx);

}  // namespace vantu
