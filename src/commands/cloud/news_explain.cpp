/*
 * Implements explain_news and translate_article: each trims the news id, rejects it when blank,
 * calls its cloud function and answers with just the explanation or translated text rather than
 * the whole reply.
 */
#include "commands/cloud/news_explain.hpp"

#include "cloud/cloud_function.hpp"
#include "util/text.hpp"
#include "util/try.hpp"

namespace vantu {

CommandResult explain_news(const Args& args, CommandContext& ctx) {
  VANTU_TRY(auto id, args.string("id"));
  ExplainNewsRequest request;
  VANTU_TRY(request.uid, trimmed_option(args, "uid"));
  VANTU_TRY(request.goals, args.option_value("goals"));
  VANTU_TRY(request.occupations, args.option_string_vec("occupations"));
  // The id is trimmed only after the other arguments are read, so their errors come before a
  // blank-id error.
  request.id = std::string(trim_unicode(id));
  if (request.id.empty()) return std::unexpected(std::string(kEmptyNewsId));
  VANTU_TRY(auto reply, call_cloud_function<ExplainNewsResult>(ctx.http, "explainNews", record::to_json(request)));
  // A reply without an explanation becomes this error, whatever ok says.
  if (!reply.explanation) return std::unexpected(std::string("解读结果为空"));
  return record::to_json(*reply.explanation);
}

CommandResult translate_article(const Args& args, CommandContext& ctx) {
  VANTU_TRY(auto id, args.string("id"));
  // Both edition members stay empty, so translateArticle receives only the id.
  NewsIdPayload payload{std::string(trim_unicode(id)), std::nullopt, std::nullopt};
  if (payload.id.empty()) return std::unexpected(std::string(kEmptyNewsId));
  VANTU_TRY(auto reply,
            call_cloud_function<TranslateArticleResult>(ctx.http, "translateArticle", record::to_json(payload)));
  // Blank decides only whether there is a text: the text itself is answered as it came.
  if (!reply.translated || trim_unicode(*reply.translated).empty())
    return std::unexpected(std::string("翻译结果为空"));
  return Json(*reply.translated);
}

}  // namespace vantu
