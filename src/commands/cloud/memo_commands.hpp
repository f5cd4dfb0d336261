/*
 * Declares the memo record, its three reply records and four request records, each with a fields()
 * table that maps members to camelCase keys. A command fills its request record and turns it to
 * JSON; the reply is decoded through the matching result table, with Memo decoded inside the list
 * and mutation replies.
 */
#pragma once
// To-dos and notes (memos) in the cloud, and the four commands that read, add, change and remove
// them. Each command forwards its arguments as they came, apart from the page offset and the kind
// filter of get_memos.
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

// Only id, uid, content and createdAt must be present; every other member may be missing.
struct Memo {
  std::string id;
  std::string uid;
  std::string content;
  bool is_todo = false;
  bool is_done = false;
  // Falls back to "note" when absent.
  std::string intent_type;
  // intent_tags and ai_processed_at are only read; no request record has a member for them.
  std::vector<std::string> intent_tags;
  std::optional<std::string> ai_processed_at;
  std::optional<std::string> due_date;
  std::optional<std::string> goal_id;
  std::string created_at;
  std::string updated_at;

  static constexpr std::string_view record_name = "Memo";
  static constexpr auto fields() {
    using namespace record;
    using M = Memo;
    // Every key after content also carries its snake_case spelling as an alias, which none of the
    // request records do.
    return std::tuple{
        required("id", &M::id),
        required("uid", &M::uid),
        required("content", &M::content),
        defaulted("isTodo", &M::is_todo).alias("is_todo"),
        defaulted("isDone", &M::is_done).alias("is_done"),
        defaulted("intentType", &M::intent_type, [] { return std::string("note"); }).alias("intent_type"),
        defaulted("intentTags", &M::intent_tags).alias("intent_tags"),
        optional("aiProcessedAt", &M::ai_processed_at).alias("ai_processed_at"),
        optional("dueDate", &M::due_date).alias("due_date"),
        optional("goalId", &M::goal_id).alias("goal_id"),
        required("createdAt", &M::created_at).alias("created_at"),
        defaulted("updatedAt", &M::updated_at).alias("updated_at"),
    };
  }
};

struct GetMemosResult {
  std::vector<Memo> items;
  // Defaulted, so a reply without hasMore decodes with has_more false.
  bool has_more = false;

  static constexpr std::string_view record_name = "GetMemosResult";
  static constexpr auto fields() {
    using namespace record;
    return std::tuple{required("items", &GetMemosResult::items),
                      defaulted("hasMore", &GetMemosResult::has_more)};
  }
};

struct MemoMutationResult {
  Memo memo;
  // Defaulted like hasMore, while memo is required, so a create or update reply without the memo
  // fails to decode.
  bool deduped = false;

  static constexpr std::string_view record_name = "MemoMutationResult";
  static constexpr auto fields() {
    using namespace record;
    return std::tuple{required("memo", &MemoMutationResult::memo),
                      defaulted("deduped", &MemoMutationResult::deduped)};
  }
};

struct DeleteMemoResult {
  bool ok = false;

  static constexpr std::string_view record_name = "DeleteMemoResult";
  static constexpr auto fields() {
    using namespace record;
    return std::tuple{required("ok", &DeleteMemoResult::ok)};
  }
};

// The payload of "getMemos": the offset is always sent, the kind only when it survived the filter.
struct GetMemosRequest {
  std::string uid;
  // Required and so always sent; get_memos has already raised a negative value to 0.
  int64_t offset = 0;
  std::optional<std::string> kind;

  static constexpr std::string_view record_name = "GetMemosRequest";
  static constexpr auto fields() {
    using namespace record;
    using R = GetMemosRequest;
    return std::tuple{required("uid", &R::uid), required("offset", &R::offset),
                      optional("kind", &R::kind).left_out_when_none()};
  }
};

struct CreateMemoRequest {
  std::string uid;
  std::string content;
  // Required, so create_memo fails when the page gives no intentType.
  std::string intent_type;
  std::optional<std::string> due_date;
  std::optional<std::string> goal_id;

  static constexpr std::string_view record_name = "CreateMemoRequest";
  static constexpr auto fields() {
    using namespace record;
    using R = CreateMemoRequest;
    return std::tuple{required("uid", &R::uid), required("content", &R::content),
                      required("intentType", &R::intent_type),
                      optional("dueDate", &R::due_date).left_out_when_none(),
                      optional("goalId", &R::goal_id).left_out_when_none()};
  }
};

// An empty dueDate or goalId is sent as it is: that is how the page clears them.
struct UpdateMemoRequest {
  std::string id;
  std::string uid;
  // Only given members are sent, so the payload names just the fields the page gave.
  std::optional<std::string> content;
  // Absent sends no isDone key, while false sends false.
  std::optional<bool> is_done;
  std::optional<std::string> due_date;
  std::optional<std::string> goal_id;

  static constexpr std::string_view record_name = "UpdateMemoRequest";
  static constexpr auto fields() {
    using namespace record;
    using R = UpdateMemoRequest;
    return std::tuple{required("id", &R::id),
                      required("uid", &R::uid),
                      optional("content", &R::content).left_out_when_none(),
                      optional("isDone", &R::is_done).left_out_when_none(),
                      optional("dueDate", &R::due_date).left_out_when_none(),
                      optional("goalId", &R::goal_id).left_out_when_none()};
  }
};

// A delete carries both id and uid, as an update does.
struct DeleteMemoRequest {
  std::string id;
  std::string uid;

  static constexpr std::string_view record_name = "DeleteMemoRequest";
  static constexpr auto fields() {
    using namespace record;
    return std::tuple{required("id", &DeleteMemoRequest::id), required("uid", &DeleteMemoRequest::uid)};
  }
};

CommandResult get_memos(const Args& args, CommandContext& ctx);
CommandResult create_memo(const Args& args, CommandContext& ctx);
CommandResult update_memo(const Args& args, CommandContext& ctx);
CommandResult delete_memo(const Args& args, CommandContext& ctx);

}  // namespace vantu
