/*
 * Declares the request and reply records for the edition command, which pass each other's JSON
 * through the record layer's field tables. The request has only editionDate, and that key is left
 * out when no date was given. In the reply only "edition" must be present. ok, delayed and
 * requestedDate take defaults when missing, and requestedDate is also accepted under the key
 * requested_date.
 */
#pragma once
// The day's newspaper edition, passed through as the cloud prepared it.
#include <string>
#include <string_view>
#include <tuple>

#include "cloud/record.hpp"
#include "lib/args.hpp"
#include "lib/context.hpp"

namespace vantu {

struct GetNewspaperEditionResult {
  bool ok = false;
  Json edition;  // any value, null included; the page reads it
  bool delayed = false;
  std::string requested_date;

  static constexpr std::string_view record_name = "GetNewspaperEditionResult";
  static constexpr auto fields() {
    using namespace record;
    using P = GetNewspaperEditionResult;
    return std::tuple{
        defaulted("ok", &P::ok),
        required("edition", &P::edition),
        defaulted("delayed", &P::delayed),
        defaulted("requestedDate", &P::requested_date).alias("requested_date"),
    };
  }
};

struct NewspaperEditionRequest {
  std::optional<std::string> edition_date;

  static constexpr std::string_view record_name = "NewspaperEditionRequest";
  static constexpr auto fields() {
    using namespace record;
    // With no date, the payload is an empty object instead of one holding a null editionDate.
    return std::tuple{optional("editionDate", &NewspaperEditionRequest::edition_date).left_out_when_none()};
  }
};

CommandResult get_newspaper_edition(const Args& args, CommandContext& ctx);

}  // namespace vantu
