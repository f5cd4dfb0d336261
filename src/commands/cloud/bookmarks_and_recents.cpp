/*
 * Serves the page's bookmark and recently-opened-site commands. Bookmark toggling, bookmark
 * listing and recent upserts each read a uid (and, where needed, a website), send it to a named
 * cloud function, decode the reply into its result record and answer that record re-encoded.
 * Listing recents instead queries the "website_recents" table directly for the trimmed uid, newest
 * first, up to a clamped count. It then turns each row's loosely typed open_count into a 32-bit
 * integer before answering.
 */
#include "commands/cloud/bookmarks_and_recents.hpp"

#include <algorithm>
#include <charconv>
#include <limits>
#include <utility>

#include "cloud/cloud_function.hpp"
#include "cloud/rest_table.hpp"
#include "cloud/uid_request.hpp"
#include "util/log.hpp"
#include "util/text.hpp"
#include "util/try.hpp"

namespace vantu {
namespace {

// With no maxCount the list holds 20 rows; a given maxCount is clamped into 1 through
// kMostRecentCount, so 0 asks for 1 row and 500 for 100.
constexpr int32_t kDefaultRecentCount = 20;
constexpr int32_t kMostRecentCount = 100;

// The payload of "toggleBookmark" and "upsertWebsiteRecent".
struct SiteRequest {
  std::string uid;
  BookmarkWebsiteInput website;

  static constexpr std::string_view record_name = "SiteRequest";
  static constexpr auto fields() {
    using namespace record;
    return std::tuple{required("uid", &SiteRequest::uid), required("website", &SiteRequest::website)};
  }
};

// One row of "website_recents", written back to the page as its `WebsiteRecent` once the count
// has been read.
struct RawRow {
  std::string id;
  std::string uid;
  std::optional<std::string> website_id;
  std::string url;
  std::string name;
  std::string icon;
  std::optional<std::string> category;
  std::string last_opened_at;
  // Kept as raw JSON because the column may arrive as a number, a decimal text or something else;
  // list_website_recents replaces it with an integer before answering.
  Json open_count;

  static constexpr std::string_view record_name = "RawRow";
  static constexpr auto fields() {
    using namespace record;
    using R = RawRow;
    // Columns are read under the table's snake_case names; answered_as gives the camelCase key
    // used when the row is written back.
    return std::tuple{
        required("id", &R::id),
        required("uid", &R::uid),
        optional("website_id", &R::website_id).answered_as("websiteId"),
        required("url", &R::url),
        defaulted("name", &R::name),
        defaulted("icon", &R::icon),
        optional("category", &R::category),
        required("last_opened_at", &R::last_opened_at).answered_as("lastOpenedAt"),
        defaulted("open_count", &R::open_count).answered_as("openCount"),
    };
  }
};

// A missing "website" returns the lookup's own error; a value that does not decode is reported
// through args.invalid, naming the argument.
std::expected<BookmarkWebsiteInput, std::string> read_website(const Args& args) {
  VANTU_TRY(Json value, args.lookup("website"));
  auto website = record::decode<BookmarkWebsiteInput>(value);
  if (!website) return std::unexpected(args.invalid("website", website.error()));
  return website;
}

// The uid is read first, so when both are wrong the uid error is the one returned.
std::expected<SiteRequest, std::string> read_site_request(const Args& args) {
  SiteRequest request;
  VANTU_TRY(request.uid, args.string("uid"));
  VANTU_TRY(request.website, read_website(args));
  return request;
}

// std::cmp_less and std::cmp_greater compare across signedness without conversion. For example, a
// uint64_t of 5000000000 becomes 2147483647, and an int64_t of -3000000000 becomes the 32-bit
// minimum.
template <std::integral T>
int32_t clamp_to_i32(T n) {
  if (std::cmp_less(n, std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  if (std::cmp_greater(n, std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(n);
}

// A signed 32-bit decimal: an optional sign, then digits only.
std::optional<int32_t> parse_count(std::string_view text) {
  // from_chars rejects a leading '+', so it is stripped here. A '-' stays in text for from_chars
  // but is skipped by the digit check. So "+42" gives 42, "-0012" gives -12, and "+-3" fails
  // because '-' is not a digit.
  const bool plus = text.starts_with('+');
  if (plus) text.remove_prefix(1);
  const std::string_view digits = !plus && text.starts_with('-') ? text.substr(1) : text;
  if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  int32_t n = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  // An in-range parse must also consume the whole text. "3000000000" overflows, returns nullopt
  // here and becomes 1 in open_count_of, unlike an integer count, which is clamped.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return n;
}

// The table's `open_count` as a count: a JSON integer clamped to the 32-bit range (a huge count
// must not wrap into a small one), a decimal text parsed, anything else 1.
int32_t open_count_of(const Json& value) {
  // Unsigned is tested before signed so a value above the int64_t range is read through uint64_t
  // and clamped, not converted.
  if (value.is_number_unsigned()) return clamp_to_i32(value.get<uint64_t>());
  if (value.is_number_integer()) return clamp_to_i32(value.get<int64_t>());
  if (value.is_string()) return parse_count(value.get_ref<const std::string&>()).value_or(1);
  return 1;
}

}  // namespace

CommandResult toggle_bookmark(const Args& args, CommandContext& ctx) {
  VANTU_TRY(auto request, read_site_request(args));
  VANTU_TRY(auto reply,
            call_cloud_function<ToggleBookmarkResult>(ctx.http, "toggleBookmark", record::to_json(request)));
  return record::to_json(reply);
}

CommandResult get_bookmarks(const Args& args, CommandContext& ctx) {
  VANTU_TRY(auto uid, args.string("uid"));
  VANTU_TRY(auto reply, call_cloud_function<GetBookmarksResult>(ctx.http, "getBookmarks",
                                                                record::to_json(UidRequest{std::move(uid)})));
  return record::to_json(reply);
}

CommandResult upsert_website_recent(const Args& args, CommandContext& ctx) {
  VANTU_TRY(auto request, read_site_request(args));
  VANTU_TRY(auto reply, call_cloud_function<UpsertWebsiteRecentResult>(ctx.http, "upsertWebsiteRecent",
                                                                       record::to_json(request)));
  return record::to_json(reply);
}

CommandResult list_website_recents(const Args& args, CommandContext& ctx) {
  VANTU_TRY(auto uid_arg, args.string("uid"));
  VANTU_TRY(auto max_count, args.option_i32("maxCount"));
  const std::string uid(trim_unicode(uid_arg));
  Json answer = Json::object();
  answer["items"] = Json::array();
  // A uid that is empty after trimming answers an empty list without touching the network.
  if (uid.empty()) return answer;

  const int32_t count = max_count ? std::clamp(*max_count, 1, kMostRecentCount) : kDefaultRecentCount;
  // Filters on the trimmed uid, newest last_opened_at first, limited to count rows.
  auto rows = rest_get<RawRow>(ctx.http, "website_recents",
                               {{"select", "id,uid,website_id,url,name,icon,category,last_opened_at,open_count"},
                                {"uid", "eq." + uid},
                                {"order", "last_opened_at.desc"},
                                {"limit", std::to_string(count)}});
  // The REST error is logged with the uid and returned unchanged.
  if (!rows) {
    log_line("[list_website_recents] rest_get 失败 uid={}: {}", uid, rows.error());
    return std::unexpected(std::move(rows).error());
  }
  for (auto& row : *rows) row.open_count = open_count_of(row.open_count);
  log_line("[list_website_recents] ok uid={} max_count={} rows={}", uid, count, rows->size());
  answer["items"] = record::to_json(*rows);
  return answer;
}

}  // namespace vantu
