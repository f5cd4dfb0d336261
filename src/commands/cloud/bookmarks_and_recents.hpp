/*
 * Declares the records exchanged with the bookmark and recents cloud functions, plus the four
 * command entry points. Each record lists its members through fields(), which the record codec
 * uses both to read replies and to write payloads and answers. Whether a member is required,
 * optional or defaulted decides whether a reply lacking that key fails to decode, stays empty or
 * takes a default.
 */
#pragma once
// The user's bookmarks and the record of opened sites: three cloud functions and one REST table,
// all for the user id the page passes.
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

// A site as the page hands it over; sent on with all six members.
struct BookmarkWebsiteInput {
  std::optional<std::string> website_id;
  std::string url;
  std::string name;
  std::string icon;
  std::optional<std::string> category;
  std::vector<std::string> occupations;

  static constexpr std::string_view record_name = "BookmarkWebsiteInput";
  static constexpr auto fields() {
    using namespace record;
    using W = BookmarkWebsiteInput;
    // Only url and name must be present; a missing websiteId or category stays empty, and icon and
    // occupations default to empty.
    return std::tuple{
        optional("websiteId", &W::website_id),
        required("url", &W::url),
        required("name", &W::name),
        defaulted("icon", &W::icon),
        optional("category", &W::category),
        defaulted("occupations", &W::occupations),
    };
  }
};

struct Bookmark {
  std::string id;
  std::string uid;
  std::optional<std::string> website_id;
  std::string url;
  std::string name;
  std::string icon;
  std::optional<std::string> category;
  std::vector<std::string> occupations;
  std::string created_at;

  static constexpr std::string_view record_name = "Bookmark";
  static constexpr auto fields() {
    using namespace record;
    using B = Bookmark;
    // websiteId and createdAt each carry an alias naming the table's snake_case column alongside
    // the camelCase key.
    return std::tuple{
        required("id", &B::id),
        required("uid", &B::uid),
        optional("websiteId", &B::website_id).alias("website_id"),
        required("url", &B::url),
        required("name", &B::name),
        defaulted("icon", &B::icon),
        optional("category", &B::category),
        defaulted("occupations", &B::occupations),
        required("createdAt", &B::created_at).alias("created_at"),
    };
  }
};

struct GetBookmarksResult {
  std::vector<Bookmark> items;

  static constexpr std::string_view record_name = "GetBookmarksResult";
  static constexpr auto fields() {
    using namespace record;
    return std::tuple{required("items", &GetBookmarksResult::items)};
  }
};

struct ToggleBookmarkResult {
  std::string action;
  std::optional<Bookmark> bookmark;

  static constexpr std::string_view record_name = "ToggleBookmarkResult";
  static constexpr auto fields() {
    using namespace record;
    using R = ToggleBookmarkResult;
    // action is required; bookmark may be absent from the reply and then stays empty.
    return std::tuple{required("action", &R::action), optional("bookmark", &R::bookmark)};
  }
};

struct UpsertWebsiteRecentResult {
  bool ok = false;
  std::optional<std::string> action;
  std::optional<int32_t> trimmed;
  std::optional<bool> skipped;

  static constexpr std::string_view record_name = "UpsertWebsiteRecentResult";
  static constexpr auto fields() {
    using namespace record;
    using R = UpsertWebsiteRecentResult;
    // Only ok must be present in the reply; action, trimmed and skipped stay empty when the cloud
    // leaves them out.
    return std::tuple{required("ok", &R::ok), optional("action", &R::action),
                      optional("trimmed", &R::trimmed), optional("skipped", &R::skipped)};
  }
};

CommandResult toggle_bookmark(const Args& args, CommandContext& ctx);
CommandResult get_bookmarks(const Args& args, CommandContext& ctx);
CommandResult upsert_website_recent(const Args& args, CommandContext& ctx);
CommandResult list_website_recents(const Args& args, CommandContext& ctx);

}  // namespace vantu
