/*
 * Builds and sends a GET to one table of the REST gateway and returns the parsed body together
 * with its duplicate keys. rest_get_raw normalizes the table name, builds the URL from the base
 * and the query pairs, gets and checks the API key, sends the request with a bearer header, and
 * parses the reply. Each step stops at its first failure with its own message. The base URL and
 * the key come from environment variables, with built-in defaults behind them.
 */
#include "cloud/rest_table.hpp"

#include <curl/curl.h>

#include <memory>

#include "cloud/base_url.hpp"
#include "cloud/http_status.hpp"
#include "config/settings.hpp"
#include "util/text.hpp"

namespace vantu {
namespace {

// The command that runs the application from a checkout, named in the key hint.
constexpr std::string_view kDevRunCommand = "make run";

// Owners that release curl's URL handle and the strings curl allocates, so every early return
// frees them.
struct CurlUrlDeleter {
  void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
struct CurlTextDeleter {
  void operator()(char* text) const { curl_free(text); }
};
using CurlUrl = std::unique_ptr<CURLU, CurlUrlDeleter>;
using CurlText = std::unique_ptr<char, CurlTextDeleter>;

bool keeps_form_byte(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '*' ||
         c == '-' || c == '.' || c == '_';
}

// Each byte outside the kept set becomes "%" plus two upper-case hex digits: "/" (0x2F) gives
// "%2F", since c >> 4 is 2 and c & 0xF is 15.
void append_form_encoded(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (keeps_form_byte(c)) {
      out += ch;
    } else if (c == ' ') {
      out += '+';
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    }
  }
}

// Parses "{base}/{table}" and appends the pairs to its query; the parser's text on failure.
// The pairs are appended as text: the URL parser would rewrite their escapes in lower case.
std::expected<std::string, std::string> build_url(const std::string& address, const QueryPairs& query) {
  CurlUrl url(curl_url());
  if (!url) return std::unexpected(std::string("out of memory"));
  if (CURLUcode rc = curl_url_set(url.get(), CURLUPART_URL, address.c_str(), 0); rc != CURLUE_OK)
    return std::unexpected(std::string(curl_url_strerror(rc)));
  std::string existing;
  // A query already in the address is kept and goes before the caller's pairs. When there is no
  // query the get does not succeed and existing stays empty.
  if (char* text = nullptr; curl_url_get(url.get(), CURLUPART_QUERY, &text, 0) == CURLUE_OK && text) {
    existing = CurlText(text).get();
  }
  // The query and any fragment are written back below (a fragment is never sent).
  curl_url_set(url.get(), CURLUPART_QUERY, nullptr, 0);
  curl_url_set(url.get(), CURLUPART_FRAGMENT, nullptr, 0);
  char* full = nullptr;
  if (CURLUcode rc = curl_url_get(url.get(), CURLUPART_URL, &full, 0); rc != CURLUE_OK)
    return std::unexpected(std::string(curl_url_strerror(rc)));
  std::string out = CurlText(full).get();
  const std::string pairs = form_urlencode(query);
  // For the address ".../t?a=1" and the pair select=*, the result is ".../t?a=1&select=*". With
  // neither a query nor pairs, no "?" is written.
  if (!existing.empty() && !pairs.empty()) existing += '&';
  existing += pairs;
  if (!existing.empty()) out += "?" + existing;
  return out;
}

}  // namespace

std::string normalize_table_name(std::string_view table) {
  // For "  /public/public/users ", trimming, the "/" loop and two rounds of the prefix loop leave
  // "users".
  std::string_view name = trim_unicode(table);
  while (!name.empty() && name.front() == '/') name.remove_prefix(1);
  while (name.starts_with("public/")) name.remove_prefix(7);
  return std::string(name);
}

std::string form_urlencode(const QueryPairs& pairs) {
  std::string out;
  for (const auto& [name, value] : pairs) {
    if (!out.empty()) out += '&';
    append_form_encoded(out, name);
    out += '=';
    append_form_encoded(out, value);
  }
  return out;
}

std::string rest_base_url() {
  // An explicit base URL wins. Otherwise the host is composed from the env id, with the
  // environment ahead of the built-in value, and the built-in gateway domain; each is empty when
  // absent.
  if (auto base = normalize_base_url(env_raw("CLOUDBASE_REST_BASE_URL"), std::nullopt)) return *base;
  const auto builtin_env = builtin_default("CLOUDBASE_ENV_ID");
  const std::string env_id =
      normalize_base_url(env_raw("CLOUDBASE_ENV_ID"), builtin_env).value_or("");
  return fmt::format("https://{}.{}/v1/rdb/rest", env_id,
                     builtin_default("CLOUDBASE_GATEWAY_DOMAIN").value_or(""));
}

std::expected<std::string, std::string> rest_api_key() {
  // The first variable that is set is used even when it holds only blanks, and it then fails as
  // empty.
  std::optional<std::string> chosen = env_raw("CLOUDBASE_APIKEY");
  if (!chosen) chosen = env_raw("CLOUDBASE_API_KEY");
  if (!chosen) chosen = builtin_default("CLOUDBASE_API_KEY");
  const std::string raw = chosen.value_or("");
  const std::string_view key = trim_unicode(raw);
  if (key.empty())
    return std::unexpected(std::string("缺少环境变量 CLOUDBASE_APIKEY（PostgREST 只读查询需要）"));
  // Rejects a key shorter than 80 characters or not starting with "eyJ", and names the run command
  // in the hint.
  if (key.size() < 80 || !key.starts_with("eyJ"))
    return std::unexpected(fmt::format(
        "CLOUDBASE_APIKEY 看起来不是云开发 API Key（当前长度 {}，应以 eyJ 开头的长 JWT）。"
        "请从云函数 searchWebsites 环境变量复制 CLOUDBASE_APIKEY，不要填腾讯云子账号 "
        "SecretId/SecretKey。改完后须完全退出并重启 {}。",
        key.size(), kDevRunCommand));
  return std::string(key);
}

std::expected<RestReply, std::string> rest_get_raw(const HttpOptions& http, std::string_view table,
                                                   const QueryPairs& query) {
  std::string name = normalize_table_name(table);
  // A name that is empty after normalization would address the base itself, so it is refused.
  if (name.empty()) return std::unexpected(std::string("PostgREST table 不能为空"));

  auto url = build_url(fmt::format("{}/{}", rest_base_url(), name), query);
  if (!url) return std::unexpected(fmt::format("PostgREST URL 无效: {}", url.error()));

  // The key is fetched only after the URL is built, so an invalid URL is reported even when the
  // key is also missing.
  auto key = rest_api_key();
  if (!key) return std::unexpected(std::move(key).error());
  auto bearer = bearer_value(*key, "无效的 API Key");
  if (!bearer) return std::unexpected(std::move(bearer).error());

  HttpRequest request;
  request.method = "GET";
  request.url = std::move(*url);
  request.headers = {{"Authorization", std::move(*bearer)},
                     {"Accept", "application/json"},
                     {"Accept-Profile", "public"}};
  auto response = http_send_text(request, http, name, {"PostgREST 请求失败", "读取 PostgREST 响应失败"});
  if (!response) return std::unexpected(std::move(response).error());
  std::string body_text = std::move(response->text);
  // A status that is not successful becomes an error carrying the status with its reason phrase
  // and the raw body.
  if (!response->successful())
    return std::unexpected(fmt::format("PostgREST HTTP 错误 ({}): status={}, body={}", name,
                                       status_with_reason(response->status), body_text));

  auto parsed = parse_json_text(body_text);
  if (!parsed)
    return std::unexpected(fmt::format("PostgREST 响应反序列化失败 ({}): {}; body={}", name,
                                       parsed.error(), body_text));
  // The body text and the table name are kept so that rest_get can quote them if reading the rows
  // fails.
  return RestReply{std::move(*parsed), std::move(body_text), std::move(name)};
}

}  // namespace vantu
