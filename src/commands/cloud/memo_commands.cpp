/*
 * Implements the four memo commands, each reading its arguments into the matching request record
 * and passing its JSON to answer_cloud_record with the cloud function's name and the reply type to
 * decode. All argument reads come before the cloud call, so a missing or ill-typed argument stops
 * the command without contacting the cloud.
 */
#include "commands/cloud/memo_commands.hpp"

#include <algorithm>

#include "commands/cloud/cloud_answer.hpp"

namespace vantu {
namespace {

// The list filter: "todo" or "note" after trimming and lower-casing, anything else is no filter.
std::optional<std::string> memo_kind(const std::optional<std::string>& given) {
  if (!given) return std::nullopt;
  std::string kind = normalised_choice(*given);
  // For example " Note " gives "note", while "task" gives no filter and so no kind key in the
  // request.
  if (kind != "todo" && kind != "note") return std::nullopt;
  return kind;
}

}  // namespace

CommandResult get_memos(const Args& args, CommandContext& ctx) {
  GetMemosRequest request;
  VANTU_TRY(request.uid, args.string("uid"));
  VANTU_TRY(auto offset, args.option_i64("offset"));
  VANTU_TRY(auto kind, args.option_string("kind"));
  // Negative offsets are raised to zero: -5 and an absent offset both send 0.
  request.offset = std::max<int64_t>(offset.value_or(0), 0);
  request.kind = memo_kind(kind);
  return answer_cloud_record<GetMemosResult>(ctx, "getMemos", record::to_json(request));
}

CommandResult create_memo(const Args& args, CommandContext& ctx) {
  CreateMemoRequest request;
  VANTU_TRY(request.uid, args.string("uid"));
  VANTU_TRY(request.content, args.string("content"));
  // Required here, although a decoded Memo falls back to "note" without it.
  VANTU_TRY(request.intent_type, args.string("intentType"));
  VANTU_TRY(request.due_date, args.option_string("dueDate"));
  VANTU_TRY(request.goal_id, args.option_string("goalId"));
  return answer_cloud_record<MemoMutationResult>(ctx, "createMemo", record::to_json(request));
}

CommandResult update_memo(const Args& args, CommandContext& ctx) {
  UpdateMemoRequest request;
  VANTU_TRY(request.id, args.string("id"));
  VANTU_TRY(request.uid, args.string("uid"));
  VANTU_TRY(request.content, args.option_string("content"));
  // isTodo has no update argument; only isDone can be changed.
  VANTU_TRY(request.is_done, args.option_bool("isDone"));
  VANTU_TRY(request.due_date, args.option_string("dueDate"));
  VANTU_TRY(request.goal_id, args.option_string("goalId"));
  return answer_cloud_record<MemoMutationResult>(ctx, "updateMemo", record::to_json(request));
}

CommandResult delete_memo(const Args& args, CommandContext& ctx) {
  DeleteMemoRequest request;
  VANTU_TRY(request.id, args.string("id"));
  VANTU_TRY(request.uid, args.string("uid"));
  return answer_cloud_record<DeleteMemoResult>(ctx, "deleteMemo", record::to_json(request));
}

}  // namespace vantu
