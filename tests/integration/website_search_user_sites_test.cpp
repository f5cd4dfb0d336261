// search_websites, check_website and user_website_api through the router against a fake cloud
// and a scripted authentication service: payloads byte for byte, what a usable, a refreshed and
// an unrefreshable login send, a device id that cannot be read, the order of the checks, and the
// reply records with their aliases and defaults.
#include <gtest/gtest.h>

#include "fakes/stderr_lines.hpp"
#include "website_nav_fixture.hpp"

namespace vantu {
namespace {

using testing::Reply;
using testing::StderrLines;
using Lines = std::vector<std::string>;

// A credential store whose device-id item cannot be reached; every other item works.
class NoDeviceIdStore final : public CredentialStore {
 public:
  // Holds the wrapped store by reference, so that store must outlive this one; only opening the
  // device-id account fails, with a locked-keyring message.
  explicit NoDeviceIdStore(CredentialStore& inner) : inner_(inner) {}
  std::expected<std::unique_ptr<CredentialEntry>, std::string> open(std::string_view service,
                                                                     std::string_view account) override {
    if (account == "device-id") return std::unexpected(std::string("the keyring is locked"));
    return inner_.open(service, account);
  }

 private:
  CredentialStore& inner_;
};

// The standard-error line when an expired login cannot be refreshed; the auth service's error text
// follows this prefix.
constexpr std::string_view kRefreshFailed = "[auth] access_token 过期且刷新失败，按未登录处理: ";

class WebsiteSearchUserSites : public testing::WebsiteNavFixture {
 protected:
  // The device id the store holds once a command has asked for it.
  std::string device() const { return store.get("vantudesk", "device-id").value_or("<none>"); }

  // How the stored login stands before a call, and what the call must send as accessToken.
  enum class Login { SignedOut, Usable, Refreshed, Unrefreshable };
  // A stored-login state, the accessToken a command must send for it, and the one standard-error
  // line it must print.
  struct LoginCase {
    Login login;
    std::optional<std::string> token;  // none: no accessToken member
    std::string line_prefix;            // the one line on standard error (the account's own), or empty for none
  };
  // A session put with 3600 is used as it is; one put with 10 makes the command call
  // /auth/v1/token, where a good reply yields fresh-access plus a session-saved line and a 500
  // yields no token plus the refresh-failure line.
  static inline const LoginCase kLogins[] = {
      {Login::SignedOut, std::nullopt, ""},
      {Login::Usable, "old-access", ""},
      {Login::Refreshed, "fresh-access", "[auth] 会话已保存 keychain=true file=true "},
      {Login::Unrefreshable, std::nullopt,
       std::string(kRefreshFailed) + "Auth API 错误 [500 Internal Server Error]: db down"},
  };
  // Erasing first keeps one case's login from leaking into the next when the cases share one
  // fixture.
  void arrange(Login login) {
    store.erase("vantudesk", "auth-session");
    switch (login) {
      case Login::SignedOut: break;
      case Login::Usable: put_session(3600); break;
      case Login::Refreshed:
        put_session(10);
        server.answer("/auth/v1/token", token_reply("fresh-access", "fresh-refresh", 7200, "user-1"));
        break;
      case Login::Unrefreshable:
        put_session(10);
        server.answer("/auth/v1/token", Reply::json({{"message", "db down"}}, 500));
        break;
    }
  }
  // The members after the request's own: the token when there is one, then the device id.
  std::string credentials(const std::optional<std::string>& token) const {
    // Also closes the payload: for token old-access and device d it yields
    // ,"accessToken":"old-access","deviceId":"d"}. The device id is read when this runs, so call
    // it after the command has stored one.
    std::string out;
    if (token) out += R"(,"accessToken":")" + *token + "\"";
    return out + R"(,"deviceId":")" + device() + "\"}";
  }
};

// ---- search_websites --------------------------------------------------------------------------

TEST_F(WebsiteSearchUserSites, SearchSendsQueryAndUidUntouched) {
  server.answer("/fn/searchWebsites", Reply::ok({{"source", "db"}, {"items", Json::array()}}));
  struct Case {
    Json args;
    std::string payload;
  };
  // Both strings go out untrimmed, blanks included, always as query then uid whatever the argument
  // order; extra arguments are dropped.
  const Case cases[] = {
      {Json{{"query", ""}, {"uid", ""}}, R"({"query":"","uid":""})"},
      {Json{{"uid", " u1 "}, {"query", "  AI 绘画  "}}, R"({"query":"  AI 绘画  ","uid":" u1 "})"},
      {Json{{"query", "l3-ai-writing"}, {"uid", "u1"}, {"extra", 1}}, R"({"query":"l3-ai-writing","uid":"u1"})"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(outcome("search_websites", c.args), R"({"source":"db","items":[]})");
    EXPECT_EQ(cloud_requests().back().body, c.payload);
  }
  // The stored login is not the search's business.
  EXPECT_EQ(store.reads(), 0);
}

TEST_F(WebsiteSearchUserSites, SearchRepliesAnswerTheirRecord) {
  const std::string full =
      R"({"id":"w1","name":"N","url":"https://n.cn","icon":"i","description":"d","category":"c","tags":["t"],)"
      R"("occupations":["o"],"global_weight":3,"needs_proxy":true,"x":null})";
  // Items accept global_weight or globalWeight and needs_proxy or needsProxy and answer in
  // camelCase, a weight of 3 as 3.0, unknown keys dropped. Missing id, category, tags, occupations
  // and needsProxy become null, null, [], [] and false; name, icon and source are required, a null
  // tags is refused, and both spellings at once count as a duplicate.
  const ReplyCase cases[] = {
      {R"({"ok":true,"source":"db","items":[)" + full + "]}",
       R"({"source":"db","items":[{"id":"w1","name":"N","url":"https://n.cn","icon":"i","description":"d",)"
       R"("category":"c","tags":["t"],"occupations":["o"],"globalWeight":3.0,"needsProxy":true}]})"},
      {R"({"ok":true,"source":"ai","items":[{"name":"N","url":"u","icon":"","description":"","globalWeight":0.25,"id":null}]})",
       R"({"source":"ai","items":[{"id":null,"name":"N","url":"u","icon":"","description":"","category":null,)"
       R"("tags":[],"occupations":[],"globalWeight":0.25,"needsProxy":false}]})"},
      {R"({"ok":true,"source":"db","items":[{"url":"u","icon":"","description":""}]})",
       "error: missing field `name` at `items[0]`"},
      {R"({"ok":true,"source":"db","items":[{"name":"N","url":"u","description":""}]})",
       "error: missing field `icon` at `items[0]`"},
      {R"({"ok":true,"source":"db","items":[{"name":"N","url":"u","icon":"","description":"","tags":null}]})",
       "error: invalid type: null, expected a sequence at `items[0].tags`"},
      {R"({"ok":true,"source":"db","items":[{"name":"N","url":"u","icon":"","description":"","globalWeight":1,"global_weight":2}]})",
       "error: duplicate field `globalWeight` at `items[0]`"},
      {R"({"ok":true,"source":"db","items":[{"name":"N","url":"u","icon":"","description":"","id":7}]})",
       "error: invalid type: integer `7`, expected a string at `items[0].id`"},
      {R"({"ok":true,"items":[]})", "error: missing field `source`"},
  };
  expect_replies("searchWebsites", "search_websites", {{"query", "q"}, {"uid", "u1"}}, cases);
}

// ---- check_website ----------------------------------------------------------------------------

TEST_F(WebsiteSearchUserSites, CheckTrimsAndRefusesBeforeReadingTheLogin) {
  // A usable login is stored so the test shows that refusals come before any store read or
  // request.
  put_session(3600);
  server.answer("/fn/checkWebsite", Reply::ok());
  const std::string empty_answer = R"({"normalizedUrl":null,"exact":null,"similar":[],"ownPending":null})";
  // Blank means empty or whitespace after trimming, Unicode spaces included: a null url counts as
  // absent and the ideographic space plus tab is blank.
  const Json refused[] = {
      Json::object(),
      Json{{"url", "   "}},
      Json{{"url", nullptr}, {"keyword", "\u3000\t"}},
      Json{{"url", ""}, {"keyword", ""}},
  };
  for (const auto& args : refused) EXPECT_EQ(outcome("check_website", args), "error: 请提供网址或关键词");
  EXPECT_EQ(store.reads(), 0);
  // server.requests counts every path, so not even the authentication service was called.
  EXPECT_TRUE(server.requests().empty());

  struct Case {
    Json args;
    std::string members;  // before the credentials
  };
  // Trimming removes only the ends, so the URL keeps its case and inner space; a blank url beside
  // a keyword is dropped, and url always comes before keyword.
  const Case cases[] = {
      {Json{{"url", "  HTTPS://Example.com/A b \n"}}, R"({"url":"HTTPS://Example.com/A b")"},
      {Json{{"keyword", " 绘画 "}, {"url", " "}}, R"({"keyword":"绘画")"},
      {Json{{"keyword", "k"}, {"url", "u"}}, R"({"url":"u","keyword":"k")"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(outcome("check_website", c.args), empty_answer);
    EXPECT_EQ(cloud_requests().back().body, c.members + credentials("old-access"));
  }
  // A non-string url is refused during argument checking, naming both field and command.
  EXPECT_EQ(outcome("check_website", {{"url", 5}}),
            "error: invalid args `url` for command `check_website`: invalid type: integer `5`, expected a string");
}

TEST_F(WebsiteSearchUserSites, CheckSendsTheTokenOfAUsableLoginOnly) {
  server.answer("/fn/checkWebsite", Reply::ok({{"normalizedUrl", "https://a.cn/"}}));
  // Every login state answers here: a signed-out or unrefreshable login only leaves accessToken
  // out, and the device id is sent in all four cases.
  for (const auto& c : kLogins) {
    arrange(c.login);
    StderrLines log;
    EXPECT_EQ(outcome("check_website", {{"url", "a.cn"}}),
              R"({"normalizedUrl":"https://a.cn/","exact":null,"similar":[],"ownPending":null})");
    const Lines lines = log.take();
    EXPECT_EQ(cloud_requests().back().body, R"({"url":"a.cn")" + credentials(c.token));
    // Signed-out and usable logins print nothing; refreshed and unrefreshable logins print exactly
    // one line.
    if (c.line_prefix.empty()) {
      EXPECT_EQ(lines, Lines{});
    } else {
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_TRUE(lines[0].starts_with(c.line_prefix)) << lines[0];
    }
  }
}

TEST_F(WebsiteSearchUserSites, CheckRepliesAnswerTheirRecord) {
  // exact, similar and ownPending share one record: id required, name and url default to empty,
  // category, description and auditStatus to null, audit_status accepted for auditStatus.
  // Top-level normalized_url and own_pending are not aliases, so those fields fall back to null; a
  // null similar, an exact without id, or a null name are refused.
  const ReplyCase cases[] = {
      {R"({"ok":true,"normalizedUrl":"https://a.cn","exact":{"id":"w1","name":"A","url":"https://a.cn","category":"c",)"
       R"("description":"d","audit_status":"approved"},"similar":[{"id":"w2"}],"ownPending":{"id":"s1","auditStatus":null}})",
       R"({"normalizedUrl":"https://a.cn","exact":{"id":"w1","name":"A","url":"https://a.cn","category":"c",)"
       R"("description":"d","auditStatus":"approved"},"similar":[{"id":"w2","name":"","url":"","category":null,)"
       R"("description":null,"auditStatus":null}],"ownPending":{"id":"s1","name":"","url":"","category":null,)"
       R"("description":null,"auditStatus":null}})"},
      {R"({"ok":true,"exact":null,"normalized_url":"ignored","own_pending":{"id":"x"}})",
       R"({"normalizedUrl":null,"exact":null,"similar":[],"ownPending":null})"},
      {R"({"ok":true,"similar":null})", "error: invalid type: null, expected a sequence at `similar`"},
      {R"({"ok":true,"exact":{"name":"A"}})", "error: missing field `id` at `exact`"},
      {R"({"ok":true,"exact":{"id":"a","name":null}})", "error: invalid type: null, expected a string at `exact.name`"},
  };
  put_session(3600);
  // check_website reads the login, so a usable one is stored before the replies are tried.
  expect_replies("checkWebsite", "check_website", {{"keyword", "k"}}, cases);
}

// ---- both commands that read the login: the device id -------------------------------------

TEST_F(WebsiteSearchUserSites, ADeviceIdThatCannotBeReadIsLeftOutSilently) {
  put_session(3600);
  server.answer("/fn/checkWebsite", Reply::ok());
  server.answer("/fn/userWebsiteApi", Reply::ok({{"items", Json::array()}}));
  // The session still comes through the wrapped store, so only the device id goes missing.
  NoDeviceIdStore locked(store);
  ctx.credentials = &locked;
  {
    StderrLines log;
    EXPECT_TRUE(run("check_website", {{"url", "a.cn"}}));
    EXPECT_TRUE(run("user_website_api", {{"action", "localList"}}));
    // Nothing is logged for the missing id; both payloads simply end after accessToken.
    EXPECT_TRUE(log.take().empty());
  }
  const auto sent = cloud_requests();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].body, R"({"url":"a.cn","accessToken":"old-access"})");
  EXPECT_EQ(sent[1].body, R"({"action":"localList","accessToken":"old-access"})");

  // A blank stored id is left out too; a stored id is sent as read.
  ctx.credentials = &store;
  // A whitespace-only id is left out like a missing one; a non-blank id is sent untrimmed.
  for (const std::string id : {" \t", " id-1 "}) {
    store.put("vantudesk", "device-id", id);
    EXPECT_TRUE(run("check_website", {{"keyword", "k"}}));
    EXPECT_EQ(cloud_requests().back().body,
              std::string(R"({"keyword":"k","accessToken":"old-access")") +
                  (id == " \t" ? "}" : R"(,"deviceId":" id-1 "})"));
  }
}

// ---- user_website_api -------------------------------------------------------------------------

TEST_F(WebsiteSearchUserSites, ActionsAreMatchedAfterTrimAndLowerCase) {
  put_session(3600);
  // The item is forwarded with its own key order and values, null and spaces included.
  const Json item = {{"z", 1}, {"name", " 我的站 "}, {"a", {nullptr, true}}};
  const std::string added = R"({"id":"s1","name":"A"})";
  const std::string added_answer =
      R"({"id":"s1","name":"A","url":"","icon":"","description":"","category":null,"auditStatus":null,)"
      R"("auditRemark":null,"createdAt":null})";
  struct Case {
    Json args;
    std::string request;  // the payload before the credentials
    std::string reply;
    std::string answer;
  };
  // Actions match after trimming and case folding and go out in canonical spelling; id is trimmed
  // and sent even for localList, item is sent as given even when not an object, and the order is
  // action, item, id. A record needs only id; others default to empty strings or null, duplicate
  // defaults to null, a missing items list answers [], and localRemove answers only id.
  const Case cases[] = {
      {Json{{"action", " LocalList\n"}}, R"({"action":"localList")", R"({"ok":true,"items":[]})", R"({"items":[]})"},
      {Json{{"action", "localList"}, {"id", " s9 "}}, R"({"action":"localList","id":"s9")", R"({"ok":true})",
       R"({"items":[]})"},
      {Json{{"action", "MYSUBMISSIONS"}},
       R"({"action":"mySubmissions")",
       R"({"ok":true,"items":[{"id":"s1","name":"A","url":"u","icon":"i","description":"d","category":"c",)"
       R"("audit_status":"pending","audit_remark":"r","created_at":"t"}]})",
       R"({"items":[{"id":"s1","name":"A","url":"u","icon":"i","description":"d","category":"c",)"
       R"("auditStatus":"pending","auditRemark":"r","createdAt":"t"}]})"},
      {Json{{"action", "submit"}, {"item", item}},
       R"({"action":"submit","item":{"z":1,"name":" 我的站 ","a":[null,true]})",
       R"({"ok":true,"item":)" + added + "}", R"({"item":)" + added_answer + R"(,"duplicate":null})"},
      {Json{{"action", "\tLocalAdd"}, {"item", "not an object"}},
       R"({"action":"localAdd","item":"not an object")", R"({"ok":true,"duplicate":true,"item":)" + added + "}",
       R"({"item":)" + added_answer + R"(,"duplicate":true})"},
      {Json{{"action", "localremove"}, {"id", "  s1 "}, {"item", {{"k", 1}}}},
       R"({"action":"localRemove","item":{"k":1},"id":"s1")", R"({"ok":true,"id":"s1","extra":[]})",
       R"({"id":"s1"})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.dump());
    server.answer("/fn/userWebsiteApi", Reply::text(200, c.reply, "application/json"));
    EXPECT_EQ(outcome("user_website_api", c.args), c.answer);
    EXPECT_EQ(cloud_requests().back().body, c.request + credentials("old-access"));
  }
}

TEST_F(WebsiteSearchUserSites, RefusalsComeInOrderAndSendNothing) {
  server.answer("/fn/userWebsiteApi", Reply::ok({{"items", Json::array()}}));
  struct Case {
    bool signed_in;
    Json args;
    std::string error;
  };
  // The order is argument types and the required action first, then the action name, so an unknown
  // action fails even signed out, then the login for every known action, then item or id. An id
  // does not stand in for item, nor an id inside item for id, and unmatched actions are quoted
  // untouched, full-width letter included.
  const Case cases[] = {
      {true, Json{{"action", 5}},
       "invalid args `action` for command `user_website_api`: invalid type: integer `5`, expected a string"},
      {true, Json::object(),
       "invalid args `action` for command `user_website_api`: command user_website_api missing required key action"},
      {true, Json{{"action", "localList"}, {"id", 5}},
       "invalid args `id` for command `user_website_api`: invalid type: integer `5`, expected a string"},
      {false, Json{{"action", "local_list"}}, "未知操作：local_list"},
      {true, Json{{"action", "  "}}, "未知操作：  "},
      {true, Json{{"action", " Delete "}}, "未知操作： Delete "},
      {true, Json{{"action", "ｌocalList"}}, "未知操作：ｌocalList"},
      {false, Json{{"action", "localList"}}, "[NEED_LOGIN] 请先登录"},
      {false, Json{{"action", "mySubmissions"}}, "[NEED_LOGIN] 请先登录"},
      {false, Json{{"action", "submit"}}, "[NEED_LOGIN] 请先登录"},
      {false, Json{{"action", "localAdd"}, {"item", {{"name", "A"}}}}, "[NEED_LOGIN] 请先登录"},
      {false, Json{{"action", "localRemove"}}, "[NEED_LOGIN] 请先登录"},
      {true, Json{{"action", "submit"}, {"item", nullptr}}, "缺少站点信息"},
      {true, Json{{"action", "localAdd"}, {"id", "s1"}}, "缺少站点信息"},
      {true, Json{{"action", "localRemove"}, {"id", " \n "}}, "缺少站点 id"},
      {true, Json{{"action", "localRemove"}, {"item", {{"id", "s1"}}}}, "缺少站点 id"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.dump());
    // Each case starts signed out and stores a usable session only when signed_in.
    store.erase("vantudesk", "auth-session");
    if (c.signed_in) put_session(3600);
    EXPECT_EQ(outcome("user_website_api", c.args), "error: " + c.error);
  }
  // No refusal reached the network, the auth service included.
  EXPECT_TRUE(server.requests().empty());
}

TEST_F(WebsiteSearchUserSites, UserSitesNeedAUsableOrRefreshedLogin) {
  server.answer("/fn/userWebsiteApi", Reply::ok({{"items", Json::array()}}));
  for (const auto& c : kLogins) {
    arrange(c.login);
    const auto sent = cloud_requests().size();
    StderrLines log;
    const std::string got = outcome("user_website_api", {{"action", "localList"}});
    const Lines lines = log.take();
    // Only a usable or refreshed login reaches the cloud function; otherwise the call fails with
    // NEED_LOGIN and sends nothing, while an unrefreshable login still logs its refresh failure.
    if (c.token) {
      EXPECT_EQ(got, R"({"items":[]})");
      ASSERT_EQ(cloud_requests().size(), sent + 1);
      EXPECT_EQ(cloud_requests().back().body, R"({"action":"localList")" + credentials(c.token));
    } else {
      EXPECT_EQ(got, "error: [NEED_LOGIN] 请先登录");
      EXPECT_EQ(cloud_requests().size(), sent);
    }
    if (c.line_prefix.empty()) {
      EXPECT_EQ(lines, Lines{});
    } else {
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_TRUE(lines[0].starts_with(c.line_prefix)) << lines[0];
    }
  }
}

TEST_F(WebsiteSearchUserSites, UserSiteRepliesAnswerTheirRecordsAndNeverShowTheToken) {
  put_session(3600);
  struct Case {
    Json args;
    std::string reply;
    std::string outcome;
  };
  const Json list = {{"action", "localList"}};
  const Json submit = {{"action", "submit"}, {"item", {{"url", "u"}}}};
  const Json remove = {{"action", "localRemove"}, {"id", "s1"}};
  // Decoding errors carry the decoder's path and the full body; ok false answers its code and
  // error in brackets, or UNKNOWN with a fixed message when both are absent.
  const Case cases[] = {
      {list, R"({"ok":true,"items":[{"name":"A"}]})",
       R"(error: 云函数响应反序列化失败 (userWebsiteApi): missing field `id` at `items[0]`; body={"ok":true,"items":[{"name":"A"}]})"},
      {list, R"({"ok":true,"items":null})",
       R"(error: 云函数响应反序列化失败 (userWebsiteApi): invalid type: null, expected a sequence at `items`; body={"ok":true,"items":null})"},
      {list, R"({"ok":true,"items":[{"id":"s","auditStatus":"a","audit_status":"b"}]})",
       "error: 云函数响应反序列化失败 (userWebsiteApi): duplicate field `auditStatus` at `items[0]`; body="
       R"({"ok":true,"items":[{"id":"s","auditStatus":"a","audit_status":"b"}]})"},
      {list, R"({"ok":true,"items":[{"id":"s","name":null}]})",
       "error: 云函数响应反序列化失败 (userWebsiteApi): invalid type: null, expected a string at `items[0].name`; body="
       R"({"ok":true,"items":[{"id":"s","name":null}]})"},
      {submit, R"({"ok":true})", R"(error: 云函数响应反序列化失败 (userWebsiteApi): missing field `item`; body={"ok":true})"},
      {submit, R"({"ok":true,"item":{"id":"s"},"duplicate":"yes"})",
       "error: 云函数响应反序列化失败 (userWebsiteApi): invalid type: string \"yes\", expected a boolean at "
       R"(`duplicate`; body={"ok":true,"item":{"id":"s"},"duplicate":"yes"})"},
      {remove, R"({"ok":true,"id":7})",
       R"(error: 云函数响应反序列化失败 (userWebsiteApi): invalid type: integer `7`, expected a string at `id`; body={"ok":true,"id":7})"},
      {submit, R"({"ok":false,"code":"ALREADY_EXISTS","error":"站内已收录"})", "error: [ALREADY_EXISTS] 站内已收录"},
      {remove, R"({"ok":false})", "error: [UNKNOWN] 云函数返回失败"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply);
    server.answer("/fn/userWebsiteApi", Reply::text(200, c.reply, "application/json"));
    const std::string got = outcome("user_website_api", c.args);
    EXPECT_EQ(got, c.outcome);
    // The stored token must not appear in any outcome, whether success or failure.
    EXPECT_EQ(got.find("old-access"), std::string::npos);
  }
  server.answer("/fn/userWebsiteApi", Reply::text(502, "bad gateway"));
  // An HTTP error status quotes status and body, and a timed-out call reports a request failure
  // naming the function.
  EXPECT_EQ(outcome("user_website_api", list), "error: 云函数 HTTP 错误 (userWebsiteApi): status=502 Bad Gateway, body=bad gateway");
  ctx.http.total_timeout = std::chrono::milliseconds(500);
  server.answer("/fn/userWebsiteApi", Reply::hang());
  const std::string silent = outcome("user_website_api", list);
  EXPECT_TRUE(silent.starts_with("error: 云函数请求失败 (userWebsiteApi): ")) << silent;
  EXPECT_EQ(silent.find("old-access"), std::string::npos);
}

}  // namespace
}  // namespace vantu
