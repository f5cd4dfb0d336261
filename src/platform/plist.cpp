/*
 * Thin wrappers over libplist. Reading returns an owning pointer or none, and writing copies
 * libplist's binary output into a string before freeing its buffer.
 */
#include "platform/plist.hpp"

#include <limits>

namespace vantu {

std::optional<PlistPtr> read_plist(std::string_view bytes) {
  // libplist takes a uint32_t length, so larger inputs are declined before the call, as are empty
  // ones.
  if (bytes.empty() || bytes.size() > std::numeric_limits<uint32_t>::max()) return std::nullopt;
  plist_t root = nullptr;
  plist_from_memory(bytes.data(), static_cast<uint32_t>(bytes.size()), &root);
  // Success is judged only by whether libplist produced a root node.
  if (root == nullptr) return std::nullopt;
  return PlistPtr(root);
}

std::expected<std::string, std::string> write_binary_plist(plist_t root) {
  char* data = nullptr;
  uint32_t length = 0;
  plist_to_bin(root, &data, &length);
  if (data == nullptr || length == 0) {
    if (data) plist_to_bin_free(data);
    return std::unexpected(std::string("the property list cannot be written in binary form"));
  }
  std::string out(data, length);
  plist_to_bin_free(data);
  return out;
}

std::optional<std::string> plist_string(plist_t node) {
  if (node == nullptr || plist_get_node_type(node) != PLIST_STRING) return std::nullopt;
  uint64_t length = 0;
  const char* value = plist_get_string_ptr(node, &length);
  if (value == nullptr) return std::nullopt;
  // The length comes from libplist, so any embedded NUL bytes are kept in the copy.
  return std::string(value, length);
}

}  // namespace vantu
