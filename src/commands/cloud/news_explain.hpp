/*
 * Holds the reply records of the explainNews and translateArticle functions and the explainNews
 * request body. translateArticle's body reuses NewsIdPayload, and an explanation reuses
 * NewsExplanation, both from news_items.hpp.
 */
#pragma once
// AI work on one news item: its explanation and its translation.
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "cloud/record.hpp"
#include "commands/cloud/news_items.hpp"
#include "lib/args.hpp"
#include "lib/context.hpp"

namespace vantu {

// ok is required, so a reply lacking it fails to decode before explain_news looks at explanation.
struct ExplainNewsResult {
  bool ok = false;
  std::optional<NewsExplanation> explanation;
  std::optional<bool> cached;
  std::optional<std::string> error;

  static constexpr std::string_view record_name = "ExplainNewsResult";
  static constexpr auto fields() {
    using namespace record;
    using P = ExplainNewsResult;
    return std::tuple{
        required("ok", &P::ok),
        optional("explanation", &P::explanation),
        optional("cached", &P::cached),
        optional("error", &P::error),
    };
  }
};

struct TranslateArticleResult {
  bool ok = false;
  // When absent or blank after trimming, translate_article answers with an error instead.
  std::optional<std::string> translated;
  std::optional<std::string> error;

  static constexpr std::string_view record_name = "TranslateArticleResult";
  static constexpr auto fields() {
    using namespace record;
    using P = TranslateArticleResult;
    return std::tuple{
        required("ok", &P::ok),
        optional("translated", &P::translated),
        optional("error", &P::error),
    };
  }
};

// The body of "explainNews": every member but `id` only when given.
struct ExplainNewsRequest {
  std::string id;
  // Read through trimmed_option, so a blank uid is left out rather than sent empty.
  std::optional<std::string> uid;
  // Raw JSON: goals are passed on in whatever shape the page gave.
  std::optional<Json> goals;
  // An absent list sends no key, while an empty list is still sent.
  std::optional<std::vector<std::string>> occupations;

  static constexpr std::string_view record_name = "ExplainNewsRequest";
  static constexpr auto fields() {
    using namespace record;
    using P = ExplainNewsRequest;
    return std::tuple{
        required("id", &P::id),
        optional("uid", &P::uid).left_out_when_none(),
        optional("goals", &P::goals).left_out_when_none(),
        optional("occupations", &P::occupations).left_out_when_none(),
    };
  }
};

CommandResult explain_news(const Args& args, CommandContext& ctx);
CommandResult translate_article(const Args& args, CommandContext& ctx);

}  // namespace vantu
