/*
 * Declares the reply records of searchWebsites and checkWebsite, plus the helpers shared with the
 * user-sites command. A search reply must carry source and items, and each item must carry name,
 * url, icon and description. tags, occupations, globalWeight and needsProxy default, and the last
 * two are also read from snake_case keys. A check reply may hold a normalised url, an exact match
 * and the caller's own pending entry, plus similar entries that default to an empty list.
 */
#pragma once
// Site search and the address/keyword check against the public site library.
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "cloud/record.hpp"
#include "lib/args.hpp"
#include "lib/context.hpp"

namespace vantu {

struct WebsiteSearchItem {
  // Optional here, unlike CheckWebsiteItem, where the id is required.
  std::optional<std::string> id;
  std::string name;
  std::string url;
  std::string icon;
  std::string description;
  std::optional<std::string> category;
  std::vector<std::string> tags;
  std::vector<std::string> occupations;
  // Read from globalWeight or global_weight, and 0 when neither key is present.
  double global_weight = 0;
  bool needs_proxy = false;

  static constexpr std::string_view record_name = "WebsiteSearchItem";
  static constexpr auto fields() {
    using namespace record;
    using I = WebsiteSearchItem;
    return std::tuple{
        optional("id", &I::id),
        required("name", &I::name),
        required("url", &I::url),
        required("icon", &I::icon),
        required("description", &I::description),
        optional("category", &I::category),
        defaulted("tags", &I::tags),
        defaulted("occupations", &I::occupations),
        defaulted("globalWeight", &I::global_weight).alias("global_weight"),
        defaulted("needsProxy", &I::needs_proxy).alias("needs_proxy"),
    };
  }
};

struct SearchWebsitesResult {
  std::string source;
  std::vector<WebsiteSearchItem> items;

  static constexpr std::string_view record_name = "SearchWebsitesResult";
  static constexpr auto fields() {
    using namespace record;
    return std::tuple{required("source", &SearchWebsitesResult::source),
                      required("items", &SearchWebsitesResult::items)};
  }
};

struct CheckWebsiteItem {
  // The only required field; name and url fall back to empty strings when the reply leaves them
  // out.
  std::string id;
  std::string name;
  std::string url;
  std::optional<std::string> category;
  std::optional<std::string> description;
  // Read from auditStatus or audit_status, and absent if neither key is there.
  std::optional<std::string> audit_status;

  static constexpr std::string_view record_name = "CheckWebsiteItem";
  static constexpr auto fields() {
    using namespace record;
    using I = CheckWebsiteItem;
    return std::tuple{
        required("id", &I::id),
        defaulted("name", &I::name),
        defaulted("url", &I::url),
        optional("category", &I::category),
        optional("description", &I::description),
        optional("auditStatus", &I::audit_status).alias("audit_status"),
    };
  }
};

struct CheckWebsiteResult {
  std::optional<std::string> normalized_url;
  std::optional<CheckWebsiteItem> exact;
  // A reply with no similar key decodes as an empty vector, not as an error.
  std::vector<CheckWebsiteItem> similar;
  // Absent unless the reply carries ownPending; nothing here decides whose entry it is.
  std::optional<CheckWebsiteItem> own_pending;

  static constexpr std::string_view record_name = "CheckWebsiteResult";
  static constexpr auto fields() {
    using namespace record;
    using R = CheckWebsiteResult;
    return std::tuple{
        optional("normalizedUrl", &R::normalized_url),
        optional("exact", &R::exact),
        defaulted("similar", &R::similar),
        optional("ownPending", &R::own_pending),
    };
  }
};

// Shared with the user-sites command: an optional text trimmed, blank counting as absent; and the
// device id, or none when it cannot be read (a missing id never fails a site request).
std::optional<std::string> non_blank(const std::optional<std::string>& text);
std::optional<std::string> readable_device_id(CommandContext& ctx);

CommandResult search_websites(const Args& args, CommandContext& ctx);
CommandResult check_website(const Args& args, CommandContext& ctx);

}  // namespace vantu
