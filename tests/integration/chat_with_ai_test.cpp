// chat_with_ai through the router against a fake cloud: the payload byte for byte, the message
// checks with their texts, the answer's ten keys in ascending order, and the "[chat_with_ai]"
// line for every failure after the arguments.
#include <gtest/gtest.h>

#include "fakes/cloud_command_test.hpp"
#include "fakes/stderr_lines.hpp"

namespace vantu {
namespace {

using testing::CloudCommandTest;
using testing::Reply;
using testing::StderrLines;

// Routes every call to chat_with_ai through the shared cloud fixture, whose cloud answers and
// records requests by path.
class ChatWithAi : public CloudCommandTest {
 protected:
  CommandResult run(Json args) { return CloudCommandTest::run("chat_with_ai", std::move(args)); }
};

// Builds a message with role "user" and the given content, untrimmed.
Json user(std::string content) { return {{"role", "user"}, {"content", std::move(content)}}; }

// The answer to a reply that holds only ok:true: all ten keys in ascending order, every one except
// ok null.
constexpr std::string_view kAllNull =
    R"({"actions":null,"cached":null,"error":null,"insight":null,"notes":null,"notesSaved":null,)"
    R"("ok":true,"question":null,"reply":null,"scene":null})";

// Payload members always keep the order action, uid, messages, lastScene, notes, leaving out any
// that are absent. The action is trimmed and only its ASCII letters lower-cased, and a missing
// action becomes "chat". uid, role and content are trimmed, Unicode spaces included, while
// lastScene and notes go out as given. An empty or null messages list is left out, null lastScene
// and notes are left out, and messages keep only role and content.
TEST_F(ChatWithAi, SendsTheNormalisedRequest) {
  cloud.answer("/chatWithAI", Reply::ok());
  struct Case {
    std::string name;
    Json args;
    std::string payload;
  };
  const Case cases[] = {
      {"opening insight without messages: two members, action lower-cased",
       Json{{"uid", "u1"}, {"action", "openingInsight"}}, R"({"action":"openinginsight","uid":"u1"})"},
      {"role and content trimmed, uid trimmed, action defaults to chat",
       Json{{"messages", {{{"role", " user "}, {"content", " \n 你好 \n"}}}}, {"uid", " u1 "}},
       R"({"action":"chat","uid":"u1","messages":[{"role":"user","content":"你好"}]})"},
      {"Unicode white space is trimmed too",
       Json{{"messages", {{{"role", "\u3000assistant\u00a0"}, {"content", "\u2003好\u3000"}}}}, {"uid", "u1"}},
       R"({"action":"chat","uid":"u1","messages":[{"role":"assistant","content":"好"}]})"},
      {"empty action, uid and scene, empty notes, no message check",
       Json{{"messages", Json::array()}, {"uid", "  "}, {"action", ""}, {"lastScene", ""}, {"notes", Json::array()}},
       R"({"action":"","uid":"","lastScene":"","notes":[]})"},
      {"Chat with spaces is chat; extra message members dropped; scene and notes as given",
       Json{{"notes", {"n1", " n2 "}},
            {"lastScene", " 决策 "},
            {"action", " Chat "},
            {"uid", "u1"},
            {"messages",
             {user("a"), {{"role", "assistant"}, {"content", "b"}, {"actions", {{{"type", "x"}}}}}, user("c")}}},
       R"({"action":"chat","uid":"u1","messages":[{"role":"user","content":"a"},)"
       R"({"role":"assistant","content":"b"},{"role":"user","content":"c"}],"lastScene":" 决策 ","notes":["n1"," n2 "]})"},
      {"null scene and notes are left out; only ASCII letters are lower-cased",
       Json{{"uid", "u1"}, {"action", "endSession Ä"}, {"messages", {user("x")}}, {"lastScene", nullptr},
            {"notes", nullptr}},
       R"({"action":"endsession Ä","uid":"u1","messages":[{"role":"user","content":"x"}]})"},
      {"null messages count as none", Json{{"uid", "u1"}, {"action", "endSession"}, {"messages", nullptr}},
       R"({"action":"endsession","uid":"u1"})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A successful call writes nothing to standard error.
    StderrLines lines;
    auto answer = run(c.args);
    ASSERT_TRUE(answer) << answer.error();
    EXPECT_EQ(answer->dump(), kAllNull);
    EXPECT_EQ(cloud.requests().back().body, c.payload);
    EXPECT_TRUE(lines.take().empty());
  }
}

// With the chat action, an empty list fails. Each message needs non-blank content, checked before
// the role, which must be exactly "user" or "assistant". Blank content also fails other actions.
// Argument decoding errors come first, are never logged and give a path inside the list, such as
// `[1].role`; the message checks are logged with the command prefix.
TEST_F(ChatWithAi, RefusesBadArgumentsAndMessagesBeforeSending) {
  cloud.answer("/chatWithAI", Reply::ok());
  struct Case {
    std::string name;
    Json args;
    std::string error;
    bool logged;  // failures after the arguments are written to standard error
  };
  const Case cases[] = {
      {"no messages, no action", Json{{"uid", "u1"}}, "消息不能为空", true},
      {"Chat with spaces and an empty list", Json{{"uid", "u1"}, {"action", " Chat "}, {"messages", Json::array()}},
       "消息不能为空", true},
      {"capital letter in the role", Json{{"uid", "u1"}, {"messages", {{{"role", "User"}, {"content", "hi"}}}}},
       "消息格式不正确", true},
      {"blank content is reported before the unknown role",
       Json{{"uid", "u1"}, {"messages", {{{"role", "bot"}, {"content", " \n "}}}}}, "消息内容不能为空", true},
      {"the second of three messages fails",
       Json{{"uid", "u1"}, {"messages", {user("a"), {{"role", "system"}, {"content", "b"}}, user("")}}},
       "消息格式不正确", true},
      {"blank content also fails for other actions",
       Json{{"uid", "u1"}, {"action", "endSession"}, {"messages", {user("  ")}}}, "消息内容不能为空", true},
      {"no uid: the bridge's error even with bad messages", Json{{"messages", {user(" ")}}},
       "invalid args `uid` for command `chat_with_ai`: command chat_with_ai missing required key uid", false},
      {"uid null", Json{{"uid", nullptr}},
       "invalid args `uid` for command `chat_with_ai`: invalid type: null, expected a string", false},
      {"a message that is not an object", Json{{"uid", "u1"}, {"messages", {5}}},
       "invalid args `messages` for command `chat_with_ai`: invalid type: integer `5`, expected struct "
       "ChatMessage at `[0]`",
       false},
      {"a numeric role", Json{{"uid", "u1"}, {"messages", {user("a"), {{"role", 1}, {"content", "b"}}}}},
       "invalid args `messages` for command `chat_with_ai`: invalid type: integer `1`, expected a string at "
       "`[1].role`",
       false},
      {"a message without content", Json{{"uid", "u1"}, {"messages", {{{"role", "user"}}}}},
       "invalid args `messages` for command `chat_with_ai`: missing field `content` at `[0]`", false},
      {"messages not a list", Json{{"uid", "u1"}, {"messages", "hi"}},
       "invalid args `messages` for command `chat_with_ai`: invalid type: string \"hi\", expected a sequence",
       false},
      {"action not a string", Json{{"uid", "u1"}, {"action", 1}},
       "invalid args `action` for command `chat_with_ai`: invalid type: integer `1`, expected a string", false},
      {"lastScene not a string", Json{{"uid", "u1"}, {"action", "x"}, {"lastScene", false}},
       "invalid args `lastScene` for command `chat_with_ai`: invalid type: boolean `false`, expected a string",
       false},
      {"a note that is not a string", Json{{"uid", "u1"}, {"action", "x"}, {"notes", {"a", 2}}},
       "invalid args `notes` for command `chat_with_ai`: invalid type: integer `2`, expected a string", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StderrLines lines;
    auto answer = run(c.args);
    ASSERT_FALSE(answer);
    EXPECT_EQ(answer.error(), c.error);
    const auto written = lines.take();
    if (c.logged) {
      ASSERT_EQ(written.size(), 1u);
      EXPECT_EQ(written[0], "[chat_with_ai] " + c.error);
    } else {
      EXPECT_TRUE(written.empty());
    }
  }
  // No case, failed or not, reaches the cloud.
  EXPECT_TRUE(cloud.requests().empty());
}

// Keys come out sorted whatever the reply's order. Unknown keys and snake_case spellings such as
// notes_saved are dropped, and actions are passed through element by element, odd values included.
// Null members stay null, while an empty list stays a list. A string member "body" holding JSON is
// decoded as the reply.
TEST_F(ChatWithAi, AnswersTheReplyWithItsKeysInAscendingOrder) {
  struct Case {
    std::string name;
    std::string reply;
    std::string answer;
  };
  const Case cases[] = {
      {"only ok", R"({"ok":true})", std::string(kAllNull)},
      {"every member, in another order, with unknown and snake_case keys ignored",
       R"({"scene":"决策","reply":"**好**","notes_saved":3,"notesSaved":2,"notes":["a"],"ok":true,)"
       R"("question":"q","insight":"i","error":"e","cached":false,"extra":{"x":1},)"
       R"("actions":[{"type":"complete_todo","memoId":"m1","label":"写周报","z":[1,null]},"odd",null]})",
       R"({"actions":[{"type":"complete_todo","memoId":"m1","label":"写周报","z":[1,null]},"odd",null],)"
       R"("cached":false,"error":"e","insight":"i","notes":["a"],"notesSaved":2,"ok":true,"question":"q",)"
       R"("reply":"**好**","scene":"决策"})"},
      {"nulls are none, an empty list stays a list",
       R"({"ok":true,"reply":null,"actions":[],"notesSaved":null,"notes":null,"cached":true})",
       R"({"actions":[],"cached":true,"error":null,"insight":null,"notes":null,"notesSaved":null,"ok":true,)"
       R"("question":null,"reply":null,"scene":null})"},
      {"a reply inside a body envelope", R"({"body":"{\"ok\":true,\"reply\":\"hi\"}"})",
       R"({"actions":null,"cached":null,"error":null,"insight":null,"notes":null,"notesSaved":null,"ok":true,)"
       R"("question":null,"reply":"hi","scene":null})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    cloud.answer("/chatWithAI", Reply::text(200, c.reply, "application/json"));
    auto answer = run(Json{{"uid", "u1"}, {"messages", {user("hi")}}});
    ASSERT_TRUE(answer) << answer.error();
    EXPECT_EQ(answer->dump(), c.answer);
  }
}

// A reply that cannot be decoded is reported with the member's path and the raw body. ok:false
// with a code becomes "[code] error". A status outside 2xx gives its status text and body. Each
// failure is written once, as the command prefix followed by the answered error.
TEST_F(ChatWithAi, CloudFailuresAreAnsweredAndWritten) {
  struct Case {
    std::string name;
    Reply reply;
    std::string error;
  };
  const Case cases[] = {
      {"notesSaved with a fraction", Reply::text(200, R"({"ok":true,"notesSaved":2.5})", "application/json"),
       "云函数响应反序列化失败 (chatWithAI): invalid type: floating point `2.5`, expected i32 at `notesSaved`; "
       R"(body={"ok":true,"notesSaved":2.5})"},
      {"actions as a string", Reply::text(200, R"({"ok":true,"actions":"go"})", "application/json"),
       "云函数响应反序列化失败 (chatWithAI): invalid type: string \"go\", expected a sequence at `actions`; "
       R"(body={"ok":true,"actions":"go"})"},
      {"a note that is a number", Reply::text(200, R"({"ok":true,"notes":["a",1]})", "application/json"),
       "云函数响应反序列化失败 (chatWithAI): invalid type: integer `1`, expected a string at `notes[1]`; "
       R"(body={"ok":true,"notes":["a",1]})"},
      {"cached as a string", Reply::text(200, R"({"ok":true,"cached":"yes"})", "application/json"),
       "云函数响应反序列化失败 (chatWithAI): invalid type: string \"yes\", expected a boolean at `cached`; "
       R"(body={"ok":true,"cached":"yes"})"},
      {"coded failure", Reply::json({{"ok", false}, {"code", "RATE_LIMIT"}, {"error", "太频繁"}}),
       "[RATE_LIMIT] 太频繁"},
      {"status outside 2xx", Reply::text(503, "busy"), "云函数 HTTP 错误 (chatWithAI): status=503 Service Unavailable, body=busy"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    cloud.answer("/chatWithAI", c.reply);
    StderrLines lines;
    auto answer = run(Json{{"uid", "u1"}, {"messages", {user("hi")}}});
    ASSERT_FALSE(answer);
    EXPECT_EQ(answer.error(), c.error);
    EXPECT_EQ(lines.take(), std::vector<std::string>{"[chat_with_ai] " + c.error});
  }
}

}  // namespace
}  // namespace vantu
