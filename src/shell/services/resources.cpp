/*
 * Keeps page-created objects in an ordered map under ids counted up from 1. Ids are not handed out
 * again after close.
 */
#include "shell/services/resources.hpp"

namespace vantu::services {

uint32_t ResourceTable::add(Resource resource) {
  const uint32_t rid = next_++;
  table_.emplace(rid, std::move(resource));
  return rid;
}

uint32_t ResourceTable::id_of(const Resource& resource) {
  // A linear scan in which the variant compares the held shared pointers, so an object gets the id
  // it already has.
  for (const auto& [rid, held] : table_)
    if (held == resource) return rid;
  return add(resource);
}

bool ResourceTable::close(uint32_t rid) { return table_.erase(rid) > 0; }

}  // namespace vantu::services
