/*
 * Declares the countdown records exchanged with the "manageCountdowns" cloud function and the one
 * command that uses them. A countdown's identity, title, target date, category and creation time
 * are required when decoding a reply. The remaining members fall back to defaults. Each action has
 * its own reply record: a list of items, one item, or an ok flag. The request record carries every
 * member for every action.
 */
#pragma once
// Countdown reminders in the cloud, and manage_countdowns, the one command that lists, creates,
// updates and deletes them by its action.
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "cloud/record.hpp"
#include "lib/args.hpp"
#include "lib/context.hpp"

namespace vantu {

struct CalendarCountdown {
  std::string id;
  std::string uid;
  std::string title;
  std::string target_date;
  std::string category;
  std::string recurrence;
  Json rule;  // whatever the page stored for the recurrence; null when the reply has none
  std::string notes;
  std::string created_at;
  std::string updated_at;

  static constexpr std::string_view record_name = "CalendarCountdown";
  static constexpr auto fields() {
    using namespace record;
    using C = CalendarCountdown;
    // A missing recurrence decodes as "once"; missing notes and updatedAt decode as empty text.
    return std::tuple{
        required("id", &C::id),
        required("uid", &C::uid),
        required("title", &C::title),
        required("targetDate", &C::target_date),
        required("category", &C::category),
        defaulted("recurrence", &C::recurrence, [] { return std::string("once"); }),
        defaulted("rule", &C::rule),
        defaulted("notes", &C::notes),
        required("createdAt", &C::created_at),
        defaulted("updatedAt", &C::updated_at),
    };
  }
};

struct ListCountdownsResult {
  std::vector<CalendarCountdown> items;

  static constexpr std::string_view record_name = "ListCountdownsResult";
  static constexpr auto fields() {
    using namespace record;
    // The items key is required, so a list reply without it fails to decode.
    return std::tuple{required("items", &ListCountdownsResult::items)};
  }
};

struct CountdownMutationResult {
  CalendarCountdown item;

  static constexpr std::string_view record_name = "CountdownMutationResult";
  static constexpr auto fields() {
    using namespace record;
    // Create and update both answer with the single countdown under "item".
    return std::tuple{required("item", &CountdownMutationResult::item)};
  }
};

struct DeleteCountdownResult {
  bool ok = false;

  static constexpr std::string_view record_name = "DeleteCountdownResult";
  static constexpr auto fields() {
    using namespace record;
    // A delete reply must carry ok; its value is passed through as given.
    return std::tuple{required("ok", &DeleteCountdownResult::ok)};
  }
};

// The payload of "manageCountdowns": the same members whatever the action, each optional one
// left out when the page did not give it.
struct ManageCountdownsRequest {
  std::string action;
  std::string uid;
  std::optional<std::string> id;
  std::optional<std::string> title;
  std::optional<std::string> target_date;
  std::optional<std::string> category;
  std::optional<std::string> recurrence;
  std::optional<Json> rule;
  std::optional<std::string> notes;

  static constexpr std::string_view record_name = "ManageCountdownsRequest";
  static constexpr auto fields() {
    using namespace record;
    using R = ManageCountdownsRequest;
    // Optional members left as none produce no key, so a list call sends just action and uid when
    // nothing else is given.
    return std::tuple{
        required("action", &R::action),
        required("uid", &R::uid),
        optional("id", &R::id).left_out_when_none(),
        optional("title", &R::title).left_out_when_none(),
        optional("targetDate", &R::target_date).left_out_when_none(),
        optional("category", &R::category).left_out_when_none(),
        optional("recurrence", &R::recurrence).left_out_when_none(),
        optional("rule", &R::rule).left_out_when_none(),
        optional("notes", &R::notes).left_out_when_none(),
    };
  }
};

CommandResult manage_countdowns(const Args& args, CommandContext& ctx);

}  // namespace vantu
