/*
 * Declares the news records decoded from getNews and getNewsDetail replies, the request bodies and
 * the helpers shared with news_explain. Each fields() table marks only a few members as required
 * and lets the rest be optional or defaulted, many with a snake_case alias beside the camelCase
 * key. Requests use left_out_when_none, so only limit or id is always present in a payload.
 */
#pragma once
// News items as the cloud sends them, the list and detail commands, and the argument
// normalisation the other news commands share.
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

// An AI explanation of one item; nothing in it is required.
struct NewsExplanation {
  // what, why, soWhatNext and promptVersion stay empty optionals when absent, while the lists and
  // texts fall back to empty values, so an empty object still decodes.
  std::optional<std::string> what;
  std::optional<std::string> why;
  std::optional<std::string> so_what_next;
  std::vector<std::string> open_questions;
  std::vector<std::string> implications;
  std::vector<std::string> matched_goals;
  std::vector<std::string> watch;
  // irrelevance_note, facts, background, details and model are plain texts, so a missing one
  // cannot be told apart from an empty one after decoding.
  std::string irrelevance_note;
  std::optional<std::string> prompt_version;
  std::string facts;
  std::string background;
  std::string details;
  std::string model;
  std::vector<std::string> reading;

  static constexpr std::string_view record_name = "NewsExplanation";
  static constexpr auto fields() {
    using namespace record;
    using P = NewsExplanation;
    // soWhatNext and openQuestions are the only keys in this record with a snake_case alias.
    return std::tuple{
        optional("what", &P::what),
        optional("why", &P::why),
        optional("soWhatNext", &P::so_what_next).alias("so_what_next"),
        defaulted("openQuestions", &P::open_questions).alias("open_questions"),
        defaulted("implications", &P::implications),
        defaulted("matchedGoals", &P::matched_goals),
        defaulted("watch", &P::watch),
        defaulted("irrelevanceNote", &P::irrelevance_note),
        optional("promptVersion", &P::prompt_version),
        defaulted("facts", &P::facts),
        defaulted("background", &P::background),
        defaulted("details", &P::details),
        defaulted("model", &P::model),
        defaulted("reading", &P::reading),
    };
  }
};

// One news article.
struct NewsItem {
  // id, title and url are the only required members; an item missing any of them fails to decode.
  std::string id;
  std::string title;
  std::optional<std::string> title_zh;
  std::optional<std::string> title_en;
  std::optional<std::string> summary;
  std::optional<std::string> summary_zh;
  std::optional<std::string> summary_en;
  std::string url;
  std::optional<std::string> published_at;
  std::optional<std::string> category;
  std::optional<std::string> source_name;
  std::optional<std::string> region;
  // A 32-bit whole number, unlike relevance_score, which is a double.
  std::optional<std::int32_t> global_weight;
  std::optional<std::string> content;
  std::optional<std::string> content_zh;
  std::optional<std::string> content_en;
  std::optional<std::string> source_lang;
  std::optional<std::string> image_url;
  // occupations is defaulted to empty, while editions and the matched goal lists stay optional, so
  // for them absent and empty remain different.
  std::vector<std::string> occupations;
  // The same record that explain_news answers with.
  std::optional<NewsExplanation> ai_explanation;
  // The speech address and its text hash are what get_news_detail logs.
  std::optional<std::string> tts_url;
  std::optional<std::string> tts_text_hash;
  std::optional<std::string> edition_date;
  std::optional<std::vector<std::string>> editions;
  std::optional<bool> is_headline;
  std::optional<std::string> bucket;
  std::optional<double> relevance_score;
  std::optional<std::vector<std::string>> matched_goal_ids;
  std::optional<std::vector<std::string>> matched_goal_titles;

  static constexpr std::string_view record_name = "NewsItem";
  static constexpr auto fields() {
    using namespace record;
    using P = NewsItem;
    return std::tuple{
        required("id", &P::id),
        required("title", &P::title),
        optional("titleZh", &P::title_zh),
        optional("titleEn", &P::title_en).alias("title_en"),
        optional("summary", &P::summary),
        optional("summaryZh", &P::summary_zh),
        optional("summaryEn", &P::summary_en).alias("summary_en"),
        required("url", &P::url),
        optional("publishedAt", &P::published_at),
        optional("category", &P::category),
        optional("sourceName", &P::source_name),
        optional("region", &P::region),
        optional("globalWeight", &P::global_weight),
        optional("content", &P::content),
        optional("contentZh", &P::content_zh).alias("content_zh"),
        optional("contentEn", &P::content_en).alias("content_en"),
        optional("sourceLang", &P::source_lang).alias("source_lang"),
        optional("imageUrl", &P::image_url).alias("image_url"),
        defaulted("occupations", &P::occupations),
        optional("aiExplanation", &P::ai_explanation),
        optional("ttsUrl", &P::tts_url).alias("tts_url"),
        optional("ttsTextHash", &P::tts_text_hash).alias("tts_text_hash"),
        optional("editionDate", &P::edition_date).alias("edition_date"),
        optional("editions", &P::editions),
        optional("isHeadline", &P::is_headline).alias("is_headline"),
        optional("bucket", &P::bucket),
        optional("relevanceScore", &P::relevance_score).alias("relevance_score"),
        optional("matchedGoalIds", &P::matched_goal_ids).alias("matched_goal_ids"),
        optional("matchedGoalTitles", &P::matched_goal_titles).alias("matched_goal_titles"),
    };
  }
};

struct GetNewsResult {
  // items is required, while the related and world lists may be missing entirely.
  std::vector<NewsItem> items;
  std::optional<std::vector<NewsItem>> related;
  std::optional<std::vector<NewsItem>> world;
  std::optional<std::string> related_mode;
  std::optional<std::string> related_empty_hint;
  std::optional<bool> related_pending;
  std::optional<std::string> profile_deferred_hint;

  static constexpr std::string_view record_name = "GetNewsResult";
  static constexpr auto fields() {
    using namespace record;
    using P = GetNewsResult;
    return std::tuple{
        required("items", &P::items),
        optional("related", &P::related),
        optional("world", &P::world),
        optional("relatedMode", &P::related_mode).alias("related_mode"),
        optional("relatedEmptyHint", &P::related_empty_hint).alias("related_empty_hint"),
        optional("relatedPending", &P::related_pending).alias("related_pending"),
        optional("profileDeferredHint", &P::profile_deferred_hint).alias("profile_deferred_hint"),
    };
  }
};

struct NewsDetailResult {
  // Required, so a detail reply without item fails before anything is logged.
  NewsItem item;

  static constexpr std::string_view record_name = "NewsDetailResult";
  static constexpr auto fields() {
    using namespace record;
    return std::tuple{required("item", &NewsDetailResult::item)};
  }
};

// The body of "getNewsDetail" and "translateArticle"; nothing is sent as null.
struct NewsIdPayload {
  // get_news_detail fills all three members; translate_article fills only id.
  std::string id;
  std::optional<std::string> edition_date;
  // Left out when absent, so translateArticle's payload holds only the id key.
  std::optional<std::string> edition;

  static constexpr std::string_view record_name = "news_id_payload";
  static constexpr auto fields() {
    using namespace record;
    using P = NewsIdPayload;
    return std::tuple{
        required("id", &P::id),
        optional("editionDate", &P::edition_date).left_out_when_none(),
        optional("edition", &P::edition).left_out_when_none(),
    };
  }
};

// The body of "getNews": `limit` always, every other member only when given.
struct GetNewsRequest {
  // Trimmed and left out when blank, through trimmed_option.
  std::optional<std::string> region;
  // get_news always overwrites this from the clamp with kDefaultLimit.
  std::int32_t limit = 80;
  std::optional<std::string> edition_date;
  // Holds only "morning" or "evening" once edition_option has run.
  std::optional<std::string> edition;
  std::optional<std::string> uid;
  std::optional<std::vector<std::string>> occupations;
  // Read with option_string_vec; an absent list sends no key.
  std::optional<std::vector<std::string>> topics;
  // Sent only when the page gives skipRelated, true or false.
  std::optional<bool> skip_related;

  static constexpr std::string_view record_name = "GetNewsRequest";
  static constexpr auto fields() {
    using namespace record;
    using P = GetNewsRequest;
    return std::tuple{
        optional("region", &P::region).left_out_when_none(),
        required("limit", &P::limit),
        optional("editionDate", &P::edition_date).left_out_when_none(),
        optional("edition", &P::edition).left_out_when_none(),
        optional("uid", &P::uid).left_out_when_none(),
        optional("occupations", &P::occupations).left_out_when_none(),
        optional("topics", &P::topics).left_out_when_none(),
        optional("skipRelated", &P::skip_related).left_out_when_none(),
    };
  }
};

// Reads an optional text argument trimmed; blank counts as not given.
std::expected<std::optional<std::string>, std::string> trimmed_option(const Args& args,
                                                                      std::string_view key);

// Reads the edition argument: trimmed, ASCII lower-cased, and kept only as "morning" or
// "evening"; any other word is dropped without an error.
std::expected<std::optional<std::string>, std::string> edition_option(const Args& args);

// The text of an id that is blank after trimming.
inline constexpr std::string_view kEmptyNewsId = "id 不能为空";

// The "[get_news_detail]" line's rendering of a value: trimmed, "(empty)" when blank, cut to
// `max_bytes` at a whole character followed by "…", control characters escaped.
std::string news_log_value(std::string_view value, std::size_t max_bytes);

// Answers with the whole decoded reply, not only its items.
CommandResult get_news(const Args& args, CommandContext& ctx);
// Answers with the whole decoded reply, after its item has been logged.
CommandResult get_news_detail(const Args& args, CommandContext& ctx);

}  // namespace vantu
