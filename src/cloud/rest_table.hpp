#pragma once
// The read of one table of the cloud database's REST gateway: a GET of "{base}/{table}" with the
// caller's query pairs, answered as a list of the caller's row records.
#include <fmt/format.h>

#include <expected>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cloud/http_client.hpp"
#include "cloud/json_reader.hpp"
#include "cloud/record.hpp"

namespace vantu {

using QueryPairs = std::vector<std::pair<std::string, std::string>>;

// Trimmed, then stripped of leading "/" and of leading "public/" prefixes, one after another.
std::string normalize_table_name(std::string_view table);

// application/x-www-form-urlencoded: letters, digits and "*-._" kept, blank as "+", every other
// byte as "%XX"; pairs joined by "&".
std::string form_urlencode(const QueryPairs& pairs);

// CLOUDBASE_REST_BASE_URL, else "https://{env id}.{gateway domain}/v1/rdb/rest".
std::string rest_base_url();

// CLOUDBASE_APIKEY when set (even blank), else CLOUDBASE_API_KEY, else the built-in key;
// trimmed and checked for the form of a long JWT.
std::expected<std::string, std::string> rest_api_key();

struct RestReply {
  ParsedJson rows;
  std::string body_text;
  std::string table;
};

// Every step but reading the rows, with the failure texts of each step.
std::expected<RestReply, std::string> rest_get_raw(const HttpOptions& http, std::string_view table,
                                                   const QueryPairs& query);

// The rows read into `Row`, in the gateway's order; one bad row fails the whole read.
template <class Row>
std::expected<std::vector<Row>, std::string> rest_get(const HttpOptions& http,
                                                      std::string_view table,
                                                      const QueryPairs& query) {
  auto reply = rest_get_raw(http, table, query);
  if (!reply) return std::unexpected(std::move(reply).error());
  auto rows = record::decode<std::vector<Row>>(reply->rows);
  if (!rows)
    return std::unexpected(fmt::format("PostgREST 响应反序列化失败 ({}): {}; body={}", reply->table,
                                       rows.error(), reply->body_text));
  return rows;
}

}  // namespace vantu
