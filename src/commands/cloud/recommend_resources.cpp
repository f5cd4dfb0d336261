/*
 * Turns the page's recommendation arguments into a RecommendResourcesRequest, normalising some of
 * them before the "recommendResources" call. uid is trimmed, kind is folded and kept only as
 * "tools" or "websites", limit is clamped to 1..20, and action is folded. occupations, topics,
 * goals and tools go through as given. Every field left unset is omitted from the payload.
 */
#include "commands/cloud/recommend_resources.hpp"

#include <glib.h>

#include <algorithm>
#include <memory>

#include "cloud/cloud_function.hpp"
#include "util/text.hpp"
#include "util/try.hpp"

namespace vantu {
namespace {

constexpr std::int32_t kFewest = 1;
constexpr std::int32_t kMost = 20;

// Trimmed and lower-cased with Unicode case rules, so "ＴＯＯＬＳ" or "İnvalidate" fold as well.
std::string folded(std::string_view text) {
  const std::string_view trimmed = trim_unicode(text);
  std::unique_ptr<gchar, decltype(&g_free)> lower(
      g_utf8_strdown(trimmed.data(), static_cast<gssize>(trimmed.size())), &g_free);
  // A null result from g_utf8_strdown becomes an empty string, so callers never hold a null.
  return lower ? std::string(lower.get()) : std::string();
}

std::optional<std::string> non_empty(std::string text) {
  if (text.empty()) return std::nullopt;
  return text;
}

}  // namespace

CommandResult recommend_resources(const Args& args, CommandContext& ctx) {
  VANTU_TRY(auto uid, args.option_string("uid"));
  VANTU_TRY(auto kind, args.option_string("kind"));
  RecommendResourcesRequest request;
  VANTU_TRY(request.occupations, args.option_string_vec("occupations"));
  VANTU_TRY(request.topics, args.option_string_vec("topics"));
  VANTU_TRY(request.goals, args.option_value("goals"));
  VANTU_TRY(auto limit, args.option_i32("limit"));
  VANTU_TRY(auto action, args.option_string("action"));
  VANTU_TRY(request.tools, args.option_value("tools"));

  // A uid that is blank after trimming becomes absent, so the key is left out instead of being
  // sent empty.
  if (uid) request.uid = non_empty(std::string(trim_unicode(*uid)));
  if (kind) {
    std::string k = folded(*kind);
    // Any other value is dropped. For example, " Tools" folds to "tools" and is kept, while "apps"
    // leaves kind unset.
    if (k == "tools" || k == "websites") request.kind = std::move(k);
  }
  // For example, a limit of 0 becomes 1, 50 becomes 20, and 7 stays 7.
  if (limit) request.limit = std::clamp(*limit, kFewest, kMost);
  if (action) request.action = non_empty(folded(*action));

  VANTU_TRY(auto reply, call_cloud_function<RecommendResourcesResult>(ctx.http, "recommendResources",
                                                                       record::to_json(request)));
  return record::to_json(reply);
}

}  // namespace vantu
