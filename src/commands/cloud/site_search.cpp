/*
 * Sends the site search and site check requests to their cloud functions. search_websites forwards
 * query and uid exactly as given. check_website trims url and keyword and refuses when both end up
 * blank. It then adds the session token and the device id when they can be had, leaving out
 * whatever is absent. non_blank and readable_device_id are defined here and declared in the header
 * for use by the user-sites command.
 */
#include "commands/cloud/site_search.hpp"

#include "auth/device_id.hpp"
#include "auth/session_check.hpp"
#include "cloud/cloud_function.hpp"
#include "util/text.hpp"
#include "util/try.hpp"

namespace vantu {
namespace {

struct SearchWebsitesRequest {
  std::string query;
  std::string uid;

  static constexpr std::string_view record_name = "SearchWebsitesRequest";
  static constexpr auto fields() {
    using namespace record;
    return std::tuple{required("query", &SearchWebsitesRequest::query),
                      required("uid", &SearchWebsitesRequest::uid)};
  }
};

// Absent members are left out, never sent as null.
struct CheckWebsiteRequest {
  std::optional<std::string> url;
  std::optional<std::string> keyword;
  std::optional<std::string> access_token;
  std::optional<std::string> device_id;

  static constexpr std::string_view record_name = "CheckWebsiteRequest";
  static constexpr auto fields() {
    using namespace record;
    using R = CheckWebsiteRequest;
    return std::tuple{
        optional("url", &R::url).left_out_when_none(),
        optional("keyword", &R::keyword).left_out_when_none(),
        optional("accessToken", &R::access_token).left_out_when_none(),
        optional("deviceId", &R::device_id).left_out_when_none(),
    };
  }
};

}  // namespace

// For example, "  a.com " gives "a.com", while "   " or no value at all gives nullopt.
std::optional<std::string> non_blank(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  const std::string_view trimmed = trim_unicode(*text);
  if (trimmed.empty()) return std::nullopt;
  return std::string(trimmed);
}

std::optional<std::string> readable_device_id(CommandContext& ctx) {
  auto id = device_id(*ctx.credentials);
  // A blank id counts as unreadable, but a present id is returned as stored, without trimming.
  if (!id || trim_unicode(*id).empty()) return std::nullopt;
  return *id;
}

CommandResult search_websites(const Args& args, CommandContext& ctx) {
  SearchWebsitesRequest request;
  VANTU_TRY(request.query, args.string("query"));
  VANTU_TRY(request.uid, args.string("uid"));
  VANTU_TRY(auto reply,
            call_cloud_function<SearchWebsitesResult>(ctx.http, "searchWebsites", record::to_json(request)));
  return record::to_json(reply);
}

CommandResult check_website(const Args& args, CommandContext& ctx) {
  CheckWebsiteRequest request;
  VANTU_TRY(auto url, args.option_string("url"));
  VANTU_TRY(auto keyword, args.option_string("keyword"));
  request.url = non_blank(url);
  request.keyword = non_blank(keyword);
  // Refused before the stored login is touched.
  if (!request.url && !request.keyword) return std::unexpected(std::string("请提供网址或关键词"));
  // A missing session does not stop the check; the token key is then simply left out of the
  // payload.
  request.access_token = optional_session(auth_context(ctx));
  request.device_id = readable_device_id(ctx);
  VANTU_TRY(auto reply,
            call_cloud_function<CheckWebsiteResult>(ctx.http, "checkWebsite", record::to_json(request)));
  return record::to_json(reply);
}

}  // namespace vantu
