#pragma once
// The key hash of the embedded asset index; the build tool and the run-time lookup share it.
#include <cstdint>
#include <string_view>

namespace vantu::assets {

constexpr uint64_t asset_key_hash(std::string_view key, uint64_t seed) {
  uint64_t h = 0xcbf29ce484222325ULL ^ (seed * 0x9e3779b97f4a7c15ULL);
  for (unsigned char c : key) {
    h ^= c;
    h *= 0x100000001b3ULL;
  }
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdULL;
  h ^= h >> 33;
  return h;
}

}  // namespace vantu::assets
