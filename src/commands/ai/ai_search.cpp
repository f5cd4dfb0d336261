#include "commands/fixed_answers.hpp"
#include "util/try.hpp"

namespace vantu {

CommandResult ai_search_internal(const Args& args, CommandContext&) {
  VANTU_TRY(std::string query, args.string("query"));
  Json answer = Json::object();
  answer["query"] = std::move(query);
  answer["results"] = Json::array();
  return answer;
}

CommandResult ai_search_external(const Args& args, CommandContext&) {
  // The query is read first so that a missing query is reported before a missing engine.
  VANTU_TRY(std::string query, args.string("query"));
  VANTU_TRY(std::string engine, args.string("engine"));
  Json answer = Json::object();
  answer["engine"] = std::move(engine);
  answer["query"] = std::move(query);
  answer["results"] = Json::array();
  return answer;
}

}  // namespace vantu
