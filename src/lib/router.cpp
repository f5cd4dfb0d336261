/*
 * Maps command names from the page to their bodies through a fixed table, where each entry also
 * says whether the body runs on the calling thread or in a spawned task. invoke_dispatcher looks
 * the name up and answers through the invocation's responder. An unknown name returns false so the
 * caller can answer with command_not_found. run_command turns any std::exception from a body into
 * an error text that names the command.
 */
#include "lib/router.hpp"

#include <fmt/format.h>

#include <array>
#include <exception>

#include "commands/auth/auth_commands.hpp"
#include "commands/cloud/bookmarks_and_recents.hpp"
#include "commands/cloud/chat_with_ai.hpp"
#include "commands/cloud/coach_challenge_goal.hpp"
#include "commands/cloud/coach_review_value.hpp"
#include "commands/cloud/countdown_command.hpp"
#include "commands/cloud/goals_reviews_commands.hpp"
#include "commands/cloud/log_user_action.hpp"
#include "commands/cloud/memo_commands.hpp"
#include "commands/cloud/news_explain.hpp"
#include "commands/cloud/news_items.hpp"
#include "commands/cloud/newspaper_edition.hpp"
#include "commands/cloud/recommend_resources.hpp"
#include "commands/cloud/site_search.hpp"
#include "commands/cloud/user_profile.hpp"
#include "commands/cloud/user_websites.hpp"
#include "commands/cloud/website_categories.hpp"
#include "commands/fixed_answers.hpp"
#include "commands/settings/installed_browsers.hpp"
#include "commands/tts/preload_commands.hpp"
#include "commands/tts/speak_commands.hpp"
#include "commands/voice/voice_input.hpp"
#include "commands/window/first_show.hpp"
#include "commands/window/float_guard.hpp"
#include "commands/window/steal_focus.hpp"
#include "lib/runtime.hpp"

namespace vantu {
namespace {

// These bounds let find_command reject a name by its length alone, without scanning the table.
constexpr std::size_t kShortestName = 8;
constexpr std::size_t kLongestName = 24;

using enum Runs;

// The array size is checked in both directions. An extra entry will not compile, and a missing one
// leaves an empty name that fails the static_assert below.
constexpr std::array<CommandSpec, 54> kCommands{{
    // window control (synchronous)
    {"window_float", MainThread, window_float},
    {"window_clear_float_guard", MainThread, window_clear_float_guard},
    {"window_rest", MainThread, window_rest},
    {"window_steal_focus", MainThread, window_steal_focus},
    {"window_ready_show", MainThread, window_ready_show},
    {"window_is_foreground", MainThread, window_is_foreground},
    {"list_installed_browsers", MainThread, list_installed_browsers},
    {"start_voice_input", MainThread, start_voice_input},
    // fixed answers
    {"window_set_mode", Task, window_set_mode},
    {"settings_ping", Task, settings_ping},
    {"proxy_get_usage", Task, proxy_get_usage},
    {"ai_search_internal", Task, ai_search_internal},
    {"ai_search_external", Task, ai_search_external},
    {"memo_list", Task, memo_list},
    {"content_list_news", Task, content_list_news},
    {"content_list_websites", Task, content_list_websites},
    // account
    {"auth_get_session", Task, auth_get_session},
    {"auth_send_email_code", Task, auth_send_email_code},
    {"auth_verify_email_code", Task, auth_verify_email_code},
    {"auth_get_current_user", Task, auth_get_current_user},
    {"auth_logout", Task, auth_logout},
    {"get_user_profile", Task, get_user_profile},
    {"update_user_profile", Task, update_user_profile},
    {"log_user_action", Task, log_user_action},
    // website navigation
    {"search_websites", Task, search_websites},
    {"check_website", Task, check_website},
    {"user_website_api", Task, user_website_api},
    {"list_website_categories", Task, list_website_categories},
    {"toggle_bookmark", Task, toggle_bookmark},
    {"get_bookmarks", Task, get_bookmarks},
    {"upsert_website_recent", Task, upsert_website_recent},
    {"list_website_recents", Task, list_website_recents},
    // chat and coaching
    {"chat_with_ai", Task, chat_with_ai},
    {"recommend_resources", Task, recommend_resources},
    {"manage_goals", Task, manage_goals},
    {"manage_reviews", Task, manage_reviews},
    {"coach_challenge_goal", Task, coach_challenge_goal},
    {"coach_review_value", Task, coach_review_value},
    // memos and countdowns
    {"get_memos", Task, get_memos},
    {"create_memo", Task, create_memo},
    {"update_memo", Task, update_memo},
    {"delete_memo", Task, delete_memo},
    {"manage_countdowns", Task, manage_countdowns},
    // news
    {"get_news", Task, get_news},
    {"get_news_detail", Task, get_news_detail},
    {"get_newspaper_edition", Task, get_newspaper_edition},
    {"translate_article", Task, translate_article},
    {"explain_news", Task, explain_news},
    // speech
    {"stop_voice_input", Task, stop_voice_input},
    {"preload_tts", Task, preload_tts},
    {"preload_url", Task, preload_url},
    {"speak_cached", Task, speak_cached},
    {"speak_url", Task, speak_url},
    {"stop_speaking", Task, stop_speaking},
}};

constexpr bool names_fit() {
  for (const auto& spec : kCommands)
    if (spec.name.size() < kShortestName || spec.name.size() > kLongestName) return false;
  return true;
}
// Because every table name fits the bounds, the early length test in find_command can never hide a
// real command.
static_assert(names_fit(), "every command name has 8 to 24 characters");

}  // namespace

std::span<const CommandSpec> command_table() { return kCommands; }

const CommandSpec* find_command(std::string_view name) {
  // The lookup is a linear scan over all 54 entries that compares lengths before contents. For
  // example, "ping" (4 characters) is rejected at once.
  if (name.size() < kShortestName || name.size() > kLongestName) return nullptr;
  for (const auto& spec : kCommands)
    if (spec.name.size() == name.size() && spec.name == name) return &spec;
  return nullptr;
}

// Args keeps a view of the name and a reference to `args`, and both outlive this call. Exceptions
// not derived from std::exception are not caught here.
CommandResult run_command(const CommandSpec& spec, const Json& args, CommandContext& ctx) {
  try {
    return spec.body(Args(spec.name, args), ctx);
  } catch (const std::exception& e) {
    return std::unexpected(fmt::format("内部错误 ({}): {}", spec.name, e.what()));
  }
}

bool invoke_dispatcher(Invocation& invocation, CommandContext& ctx) {
  const CommandSpec* spec = find_command(invocation.name);
  if (spec == nullptr) return false;
  // MainThread bodies run on the calling thread, and the answer is sent before this returns.
  if (spec->runs == Runs::MainThread) {
    invocation.responder.respond(run_command(*spec, invocation.args, ctx));
    return true;
  }
  // Args and responder are moved into the task, so the invocation must not be used afterwards.
  // `ctx` is captured by reference and must outlive every spawned task.
  spawn_task([spec, &ctx, args = std::move(invocation.args),
              responder = std::move(invocation.responder)]() mutable {
    responder.respond(run_command(*spec, args, ctx));
  });
  return true;
}

// This is the error text for a name that invoke_dispatcher rejected.
std::string command_not_found(std::string_view name) {
  return fmt::format("Command {} not found", name);
}

}  // namespace vantu
