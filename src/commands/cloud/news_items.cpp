/*
 * Implements the news list and detail commands and the argument helpers shared with the other news
 * commands. get_news normalises each argument, clamps the limit and sends the rest only when
 * given. get_news_detail trims and checks the id, fetches the item and logs one line about its
 * speech fields before answering, using escape_controls and news_log_value to keep that line
 * single and the address short.
 */
#include "commands/cloud/news_items.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "cloud/cloud_function.hpp"
#include "util/log.hpp"
#include "util/text.hpp"
#include "util/try.hpp"

namespace vantu {
namespace {

// Used when the page gives no limit; any given limit is clamped to 1 through kMaxLimit.
constexpr std::int32_t kDefaultLimit = 80;
constexpr std::int32_t kMaxLimit = 100;
// The detail line shows at most this much of a speech address.
constexpr std::size_t kLoggedUrlBytes = 64;

// True for UTF-8 continuation bytes, 10xxxxxx, which never start a character.
bool is_continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Escapes C0, DEL and C1 control characters so that a logged value stays on one line.
std::string escape_controls(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b == '\n') out += "\\n";
    else if (b == '\r') out += "\\r";
    else if (b == '\t') out += "\\t";
    else if (b < 0x20 || b == 0x7F) out += fmt::format("\\u{:04x}", b);
    else if (b == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
             static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
      out += fmt::format("\\u{:04x}", static_cast<unsigned char>(text[++i]));
    } else out += static_cast<char>(b);
  }
  return out;
}

}  // namespace

std::expected<std::optional<std::string>, std::string> trimmed_option(const Args& args,
                                                                      std::string_view key) {
  VANTU_TRY(auto value, args.option_string(key));
  if (!value) return std::nullopt;
  const std::string_view trimmed = trim_unicode(*value);
  if (trimmed.empty()) return std::nullopt;
  return std::string(trimmed);
}

std::expected<std::optional<std::string>, std::string> edition_option(const Args& args) {
  VANTU_TRY(auto value, args.option_string("edition"));
  if (!value) return std::nullopt;
  std::string edition = ascii_lower(trim_unicode(*value));
  if (edition != "morning" && edition != "evening") return std::nullopt;
  return edition;
}

std::string news_log_value(std::string_view value, std::size_t max_bytes) {
  const std::string_view trimmed = trim_unicode(value);
  if (trimmed.empty()) return "(empty)";
  // A limit of npos always takes this branch, so such a value is never cut.
  if (trimmed.size() <= max_bytes) return escape_controls(trimmed);
  // Step back to the start of the character that would be split.
  std::size_t cut = max_bytes;
  while (cut > 0 && is_continuation(trimmed[cut])) --cut;
  // trimmed[cut] exists because the size exceeds max_bytes; with a limit of 64 and a three-byte
  // character in bytes 63 to 65, byte 64 is a continuation, so cut becomes 63 and that character
  // is dropped whole.
  return escape_controls(trimmed.substr(0, cut)) + "…";
}

CommandResult get_news(const Args& args, CommandContext& ctx) {
  GetNewsRequest request;
  VANTU_TRY(request.region, trimmed_option(args, "region"));
  VANTU_TRY(auto limit, args.option_i32("limit"));
  VANTU_TRY(request.edition_date, trimmed_option(args, "editionDate"));
  VANTU_TRY(request.edition, edition_option(args));
  VANTU_TRY(request.uid, trimmed_option(args, "uid"));
  VANTU_TRY(request.occupations, args.option_string_vec("occupations"));
  VANTU_TRY(request.topics, args.option_string_vec("topics"));
  VANTU_TRY(request.skip_related, args.option_bool("skipRelated"));
  // Absent gives 80, 0 or a negative gives 1, and 250 gives 100.
  request.limit = std::clamp(limit.value_or(kDefaultLimit), 1, kMaxLimit);
  VANTU_TRY(auto reply, call_cloud_function<GetNewsResult>(ctx.http, "getNews", record::to_json(request)));
  return record::to_json(reply);
}

CommandResult get_news_detail(const Args& args, CommandContext& ctx) {
  VANTU_TRY(auto id, args.string("id"));
  NewsIdPayload payload;
  VANTU_TRY(payload.edition_date, trimmed_option(args, "editionDate"));
  VANTU_TRY(payload.edition, edition_option(args));
  payload.id = std::string(trim_unicode(id));
  if (payload.id.empty()) return std::unexpected(std::string(kEmptyNewsId));
  VANTU_TRY(auto reply, call_cloud_function<NewsDetailResult>(ctx.http, "getNewsDetail", record::to_json(payload)));
  const NewsItem& item = reply.item;
  // The id is escaped but neither trimmed nor cut; the speech address is cut to 64 bytes and the
  // hash is kept whole, each shown as (empty) when missing or blank.
  log_line("[get_news_detail] id={} ttsUrl={} hash={}", escape_controls(item.id),
           news_log_value(item.tts_url.value_or(""), kLoggedUrlBytes),
           news_log_value(item.tts_text_hash.value_or(""), std::string_view::npos));
  return record::to_json(reply);
}

}  // namespace vantu
