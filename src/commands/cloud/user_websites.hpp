/*
 * Declares the item record shared by the reply shapes and the three replies, one per kind of
 * action. Only id is required in an item. Its other strings default to empty, and the audit and
 * creation fields are also read from snake_case keys.
 */
#pragma once
// The signed-in user's own sites and submissions, five actions of one cloud function; the user
// is known by the stored login's access token, never by an id from the page.
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "cloud/record.hpp"
#include "lib/args.hpp"
#include "lib/context.hpp"

namespace vantu {

struct UserWebsiteItem {
  std::string id;
  std::string name;
  std::string url;
  std::string icon;
  std::string description;
  std::optional<std::string> category;
  // Read from auditStatus or audit_status, and absent if neither key is there.
  std::optional<std::string> audit_status;
  std::optional<std::string> audit_remark;
  // Kept as the reply's string; no date parsing happens here.
  std::optional<std::string> created_at;

  static constexpr std::string_view record_name = "UserWebsiteItem";
  static constexpr auto fields() {
    using namespace record;
    using I = UserWebsiteItem;
    return std::tuple{
        required("id", &I::id),
        defaulted("name", &I::name),
        defaulted("url", &I::url),
        defaulted("icon", &I::icon),
        defaulted("description", &I::description),
        optional("category", &I::category),
        optional("auditStatus", &I::audit_status).alias("audit_status"),
        optional("auditRemark", &I::audit_remark).alias("audit_remark"),
        optional("createdAt", &I::created_at).alias("created_at"),
    };
  }
};

// submit, localAdd
struct UserWebsiteMutationResult {
  UserWebsiteItem item;
  // Absent when the reply has no duplicate key; the item itself is still required.
  std::optional<bool> duplicate;

  static constexpr std::string_view record_name = "UserWebsiteMutationResult";
  static constexpr auto fields() {
    using namespace record;
    return std::tuple{required("item", &UserWebsiteMutationResult::item),
                      optional("duplicate", &UserWebsiteMutationResult::duplicate)};
  }
};

// localList, mySubmissions
struct ListUserWebsitesResult {
  // A reply without items decodes as an empty list.
  std::vector<UserWebsiteItem> items;

  static constexpr std::string_view record_name = "ListUserWebsitesResult";
  static constexpr auto fields() {
    using namespace record;
    return std::tuple{defaulted("items", &ListUserWebsitesResult::items)};
  }
};

// localRemove
struct UserWebsiteDeleteResult {
  // The only field of the removal reply, and it is required.
  std::string id;

  static constexpr std::string_view record_name = "UserWebsiteDeleteResult";
  static constexpr auto fields() {
    using namespace record;
    return std::tuple{required("id", &UserWebsiteDeleteResult::id)};
  }
};

CommandResult user_website_api(const Args& args, CommandContext& ctx);

}  // namespace vantu
