#pragma once
// The coaching chat: one turn, an opening insight or the close of a session, relayed to the
// cloud's coach. The command checks the messages; the coaching is the cloud's.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "cloud/record.hpp"
#include "lib/args.hpp"
#include "lib/context.hpp"

namespace vantu {

// One message as the page hands it; other members (the page's `actions`) are ignored.
struct ChatMessage {
  std::string role;
  std::string content;

  static constexpr std::string_view record_name = "ChatMessage";
  static constexpr auto fields() {
    using namespace record;
    return std::tuple{required("role", &ChatMessage::role), required("content", &ChatMessage::content)};
  }
};

struct ChatWithAiRequest {
  std::string action;
  std::string uid;
  std::optional<std::vector<ChatMessage>> messages;
  std::optional<std::string> last_scene;
  std::optional<std::vector<std::string>> notes;

  static constexpr std::string_view record_name = "ChatWithAiRequest";
  static constexpr auto fields() {
    using namespace record;
    using P = ChatWithAiRequest;
    return std::tuple{required("action", &P::action), required("uid", &P::uid),
                      optional("messages", &P::messages).left_out_when_none(),
                      optional("lastScene", &P::last_scene).left_out_when_none(),
                      optional("notes", &P::notes).left_out_when_none()};
  }
};

struct ChatWithAiResult {
  bool ok = false;
  std::optional<std::string> reply;
  std::optional<std::string> insight;
  std::optional<std::string> question;
  std::optional<std::string> scene;
  std::optional<bool> cached;
  std::optional<std::vector<Json>> actions;  // handed to the page untouched
  std::optional<std::int32_t> notes_saved;
  std::optional<std::vector<std::string>> notes;
  std::optional<std::string> error;

  static constexpr std::string_view record_name = "ChatWithAiResult";
  static constexpr auto fields() {
    using namespace record;
    using R = ChatWithAiResult;
    return std::tuple{required("ok", &R::ok),           optional("reply", &R::reply),
                      optional("insight", &R::insight), optional("question", &R::question),
                      optional("scene", &R::scene),     optional("cached", &R::cached),
                      optional("actions", &R::actions), optional("notesSaved", &R::notes_saved),
                      optional("notes", &R::notes),     optional("error", &R::error)};
  }
};

CommandResult chat_with_ai(const Args& args, CommandContext& ctx);

}  // namespace vantu
