/*
 * Reads the editionDate option through trimmed_option, sends it to the "getNewspaperEdition" cloud
 * function, and returns the decoded reply encoded back to JSON.
 */
#include "commands/cloud/newspaper_edition.hpp"

#include "cloud/cloud_function.hpp"
#include "commands/cloud/news_items.hpp"
#include "util/try.hpp"

namespace vantu {

CommandResult get_newspaper_edition(const Args& args, CommandContext& ctx) {
  NewspaperEditionRequest request;
  VANTU_TRY(request.edition_date, trimmed_option(args, "editionDate"));
  VANTU_TRY(auto reply, call_cloud_function<GetNewspaperEditionResult>(ctx.http, "getNewspaperEdition",
                                                                        record::to_json(request)));
  return record::to_json(reply);
}

}  // namespace vantu
