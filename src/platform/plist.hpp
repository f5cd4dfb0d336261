#pragma once
// Property lists through libplist: reading the binary or the XML form, writing the binary form.
// Dictionaries keep the order of their members.
#include <plist/plist.h>

#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace vantu {

struct PlistDeleter {
  void operator()(plist_t node) const { plist_free(node); }
};
using PlistPtr = std::unique_ptr<void, PlistDeleter>;

// None when the bytes are neither a binary nor an XML property list.
std::optional<PlistPtr> read_plist(std::string_view bytes);

std::expected<std::string, std::string> write_binary_plist(plist_t root);

// The string value of `node` when it is a string node.
std::optional<std::string> plist_string(plist_t node);

}  // namespace vantu
