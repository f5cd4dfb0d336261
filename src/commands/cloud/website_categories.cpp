#include "commands/cloud/website_categories.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_set>
#include <vector>

#include "cloud/rest_table.hpp"

namespace vantu {
namespace {

constexpr int kPageSize = 200;
// The last offset read: at most 26 pages, whatever the gateway answers.
constexpr int kLastOffset = 5000;

// One row of "website_categories"; written back as the page's `WebsiteCategory`.
struct RawRow {
  std::string id;
  std::string name;
  std::string icon;
  int32_t sort_order = 0;
  std::string type;
  std::optional<std::string> parent_id;
  int32_t level = 1;
  std::optional<std::string> slug;

  static constexpr std::string_view record_name = "RawRow";
  static constexpr auto fields() {
    using namespace record;
    using R = RawRow;
    return std::tuple{
        required("id", &R::id),
        required("name", &R::name),
        defaulted("icon", &R::icon),
        defaulted("sort_order", &R::sort_order).answered_as("sortOrder"),
        defaulted("type", &R::type, [] { return std::string("professional"); }),
        optional("parent_id", &R::parent_id).answered_as("parentId"),
        defaulted("level", &R::level, [] { return int32_t{1}; }),
        optional("slug", &R::slug),
    };
  }
};

QueryPairs page_query(int offset) {
  return {{"select", "id,parent_id,level,name,slug,type,icon,sort_order"},
          {"audit_status", "eq.approved"},
          {"order", "level.asc,sort_order.asc,id.asc"},
          {"limit", std::to_string(kPageSize)},
          {"offset", std::to_string(offset)}};
}

}  // namespace

CommandResult list_website_categories(const Args&, CommandContext& ctx) {
  std::vector<RawRow> items;
  std::unordered_set<std::string> seen;
  // A page that adds nothing new ends the walk, so a gateway that ignores the offset (or rows
  // shifting between reads) cannot loop or duplicate.
  for (int offset = 0; offset <= kLastOffset; offset += kPageSize) {
    auto rows = rest_get<RawRow>(ctx.http, "website_categories", page_query(offset));
    if (!rows) return std::unexpected(std::move(rows).error());
    std::size_t added = 0;
    for (auto& row : *rows) {
      if (!seen.insert(row.id).second) continue;
      items.push_back(std::move(row));
      ++added;
    }
    if (added == 0) break;
  }
  Json answer = Json::object();
  answer["items"] = record::to_json(items);
  return answer;
}

}  // namespace vantu
