#include "commands/cloud/chat_with_ai.hpp"

#include <map>

#include "cloud/cloud_function.hpp"
#include "util/log.hpp"
#include "util/text.hpp"
#include "util/try.hpp"

namespace vantu {
namespace {

// Absent or null is an empty conversation; anything that is not a list of role and content
// texts is the bridge's argument error.
std::expected<std::vector<ChatMessage>, std::string> read_messages(const Args& args) {
  VANTU_TRY(auto value, args.option_value("messages"));
  if (!value) return std::vector<ChatMessage>{};
  auto messages = record::decode<std::vector<ChatMessage>>(*value);
  if (!messages) return std::unexpected(args.invalid("messages", messages.error()));
  return messages;
}

// Blank content is reported before an unknown role; roles are compared exactly.
std::expected<std::vector<ChatMessage>, std::string> checked(std::vector<ChatMessage> messages) {
  for (auto& m : messages) {
    m.role = std::string(trim_unicode(m.role));
    m.content = std::string(trim_unicode(m.content));
    if (m.content.empty()) return std::unexpected(std::string("消息内容不能为空"));
    if (m.role != "user" && m.role != "assistant") return std::unexpected(std::string("消息格式不正确"));
  }
  return messages;
}

// The answer is a generic object: its keys go out in ascending byte order.
Json with_sorted_keys(const Json& object) {
  std::map<std::string, Json> sorted;
  for (const auto& [key, value] : object.items()) sorted.emplace(key, value);
  Json out = Json::object();
  for (auto& [key, value] : sorted) out.emplace(key, std::move(value));
  return out;
}

CommandResult relay(std::vector<ChatMessage> messages, ChatWithAiRequest request, CommandContext& ctx) {
  VANTU_TRY(auto kept, checked(std::move(messages)));
  if (request.action == "chat" && kept.empty()) return std::unexpected(std::string("消息不能为空"));
  if (!kept.empty()) request.messages = std::move(kept);
  VANTU_TRY(auto reply, call_cloud_function<ChatWithAiResult>(ctx.http, "chatWithAI", record::to_json(request)));
  return with_sorted_keys(record::to_json(reply));
}

}  // namespace

CommandResult chat_with_ai(const Args& args, CommandContext& ctx) {
  VANTU_TRY(auto messages, read_messages(args));
  ChatWithAiRequest request;
  VANTU_TRY(auto uid, args.string("uid"));
  VANTU_TRY(auto action, args.option_string("action"));
  VANTU_TRY(request.last_scene, args.option_string("lastScene"));
  VANTU_TRY(request.notes, args.option_string_vec("notes"));
  request.uid = std::string(trim_unicode(uid));
  request.action = ascii_lower(trim_unicode(action.value_or("chat")));

  auto answer = relay(std::move(messages), std::move(request), ctx);
  if (!answer) log_line("[chat_with_ai] {}", answer.error());
  return answer;
}

}  // namespace vantu
