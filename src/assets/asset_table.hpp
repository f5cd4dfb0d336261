#pragma once
// The page, embedded in the executable: a fixed table of brotli streams looked up by path.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vantu::assets {

struct StoredAsset {
  const char* key;       // path below the page build, with a leading "/"
  std::size_t offset;    // into the blob
  std::size_t stored;    // compressed bytes
  std::size_t plain;     // decoded bytes
};

struct Asset {
  std::string key;        // the key that matched after the fall-backs
  std::string bytes;      // decoded anew for every request
  std::string mime_type;
};

// Resolves a request path inside the table only (never the disk): the path itself, then with
// ".html", then "/index.html" below it, and finally the page document.
std::optional<const StoredAsset*> resolve_asset(std::string_view request_path);

// Decodes the resolved entry; none only when the table itself is broken.
std::optional<Asset> fetch_asset(std::string_view request_path);

std::string mime_type_for(std::string_view key);

// The length of the compressed blob. Its pages are let go of in memory after each decoding.
std::size_t blob_size();

// All entries, for tests and the benchmark.
std::size_t asset_count();
const StoredAsset& asset_at(std::size_t index);

namespace generated {
extern const unsigned char* const kBlob;
extern const StoredAsset kEntries[];
extern const std::size_t kEntryCount;
extern const short kSlots[];
extern const std::size_t kSlotCount;
extern const unsigned kDisplacements[];
extern const std::size_t kBucketCount;
}  // namespace generated

}  // namespace vantu::assets
