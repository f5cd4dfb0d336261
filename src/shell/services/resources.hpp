#pragma once
// Objects the page creates in the shell (images, menus and their items), held by resource id
// until the page closes them. Main thread.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace vantu::services {

struct Image {
  uint32_t width = 0, height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4, rows top to bottom
};

struct MenuNode;

using Resource = std::variant<std::shared_ptr<Image>, std::shared_ptr<MenuNode>>;

class ResourceTable {
 public:
  uint32_t add(Resource resource);
  // The id the object already has, or a new one.
  uint32_t id_of(const Resource& resource);
  template <typename T>
  std::shared_ptr<T> get(uint32_t rid) const {
    auto it = table_.find(rid);
    if (it == table_.end()) return nullptr;
    auto* held = std::get_if<std::shared_ptr<T>>(&it->second);
    return held ? *held : nullptr;
  }
  // False when there is no such id. The object lives on while something else holds it (an item
  // still in a menu).
  bool close(uint32_t rid);
  size_t size() const { return table_.size(); }

 private:
  uint32_t next_ = 1;
  std::map<uint32_t, Resource> table_;
};

}  // namespace vantu::services
