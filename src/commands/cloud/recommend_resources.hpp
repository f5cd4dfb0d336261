/*
 * Declares the payload and reply records of the recommendResources cloud function. Every request
 * field is optional and left out of the JSON when unset, so the cloud sees only what the command
 * filled in. In the reply, items, mode and cacheHit default when missing, and the fingerprint,
 * hint strings and invalidated stay absent. Each item needs only an id; score and reason default.
 */
#pragma once
// Tools and websites the cloud recommends to a user, and the invalidation of those picks.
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

struct RecommendResourcesRequest {
  std::optional<std::string> uid;
  // When set by recommend_resources, this is exactly "tools" or "websites".
  std::optional<std::string> kind;
  std::optional<std::vector<std::string>> occupations;
  std::optional<std::vector<std::string>> topics;
  std::optional<Json> goals;
  // When set by recommend_resources, this is already clamped to the range 1 to 20.
  std::optional<std::int32_t> limit;
  // Folded to lower case by recommend_resources, and never an empty string when set.
  std::optional<std::string> action;
  std::optional<Json> tools;

  static constexpr std::string_view record_name = "RecommendResourcesRequest";
  static constexpr auto fields() {
    using namespace record;
    using P = RecommendResourcesRequest;
    return std::tuple{optional("uid", &P::uid).left_out_when_none(),
                      optional("kind", &P::kind).left_out_when_none(),
                      optional("occupations", &P::occupations).left_out_when_none(),
                      optional("topics", &P::topics).left_out_when_none(),
                      optional("goals", &P::goals).left_out_when_none(),
                      optional("limit", &P::limit).left_out_when_none(),
                      optional("action", &P::action).left_out_when_none(),
                      optional("tools", &P::tools).left_out_when_none()};
  }
};

struct RecommendResourceItem {
  std::string id;
  // Defaults to 0 when the reply item has no score, so unscored items sort as the lowest.
  double score = 0;
  std::string reason;
  std::optional<std::string> name;
  std::optional<std::string> url;
  std::optional<std::string> icon;
  std::optional<std::string> description;
  std::optional<std::string> category;

  static constexpr std::string_view record_name = "RecommendResourceItem";
  static constexpr auto fields() {
    using namespace record;
    using R = RecommendResourceItem;
    return std::tuple{required("id", &R::id),       defaulted("score", &R::score),
                      defaulted("reason", &R::reason), optional("name", &R::name),
                      optional("url", &R::url),     optional("icon", &R::icon),
                      optional("description", &R::description), optional("category", &R::category)};
  }
};

struct RecommendResourcesResult {
  // A reply without items decodes as an empty list instead of failing.
  std::vector<RecommendResourceItem> items;
  std::string mode;
  bool cache_hit = false;
  std::optional<std::string> profile_fingerprint;
  std::optional<std::string> empty_hint;
  std::optional<std::string> profile_deferred_hint;
  // Stays absent when the reply has no invalidated key, so the page can tell that case from an
  // explicit false.
  std::optional<bool> invalidated;

  static constexpr std::string_view record_name = "RecommendResourcesResult";
  static constexpr auto fields() {
    using namespace record;
    using R = RecommendResourcesResult;
    return std::tuple{defaulted("items", &R::items),
                      defaulted("mode", &R::mode),
                      defaulted("cacheHit", &R::cache_hit),
                      optional("profileFingerprint", &R::profile_fingerprint),
                      optional("emptyHint", &R::empty_hint),
                      optional("profileDeferredHint", &R::profile_deferred_hint),
                      optional("invalidated", &R::invalidated)};
  }
};

CommandResult recommend_resources(const Args& args, CommandContext& ctx);

}  // namespace vantu
