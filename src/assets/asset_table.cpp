/*
 * Serves the web page from brotli streams compiled into the executable. resolve_asset normalises a
 * request path and tries a few candidate keys through lookup. lookup is a two-level hash over the
 * generated tables: the key's unseeded hash picks a bucket's displacement, and that displacement
 * seeds a second hash that picks a slot holding an entry index. fetch_asset decodes the matched
 * entry's slice of the shared blob into a fresh string, then gives the blob's resident pages back
 * with release_stored_pages. mime_type_for chooses the content type from the key's ending.
 */
#include "assets/asset_table.hpp"

#include <brotli/decode.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include "assets/asset_hash.hpp"

namespace vantu::assets {
namespace {

const StoredAsset* lookup(std::string_view key) {
  using namespace generated;
  // An empty table matches nothing, and the check keeps the modulo below from dividing by zero.
  if (kSlotCount == 0) return nullptr;
  const unsigned seed = kDisplacements[asset_key_hash(key, 0) % kBucketCount];
  const short slot = kSlots[asset_key_hash(key, seed) % kSlotCount];
  // A negative slot marks an empty place in the table.
  if (slot < 0) return nullptr;
  const StoredAsset& entry = kEntries[slot];
  // Every key hashes to some slot, so a key that is not in the table can land on another entry;
  // the string comparison rejects it.
  return key == entry.key ? &entry : nullptr;
}

void release_stored_pages() {
  // The compressed page is read only while a request is decoded. Its pages of the executable
  // would otherwise stay mapped (and counted as the bar's memory) all day; a later request
  // reads them from the file again.
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto begin = reinterpret_cast<std::uintptr_t>(generated::kBlob);
  // Rounds the blob's start up and its end down, so only pages lying wholly inside the blob are
  // released. Example: with 4096-byte pages, begin 5000 and size 10000 give first 8192 and last
  // 12288, which is one page.
  const std::uintptr_t first = (begin + page - 1) / page * page;  // whole pages of the blob only
  const std::uintptr_t last = (begin + blob_size()) / page * page;
  if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
}

}  // namespace

std::optional<const StoredAsset*> resolve_asset(std::string_view request_path) {
  // The query and fragment never name a file.
  if (auto cut = request_path.find_first_of("?#"); cut != std::string_view::npos)
    request_path = request_path.substr(0, cut);
  // An empty path and "/" both mean the page document.
  std::string key = request_path.empty() || request_path == "/" ? std::string("/index.html")
                                                                 : std::string(request_path);
  // Keys always start with "/", so "app.js" is looked up as "/app.js".
  if (key.front() != '/') key.insert(key.begin(), '/');
  // Tried in this order; "/docs" tries "/docs", "/docs.html" and then "/docs/index.html".
  for (const std::string& candidate : {key, key + ".html", key + "/index.html"}) {
    if (const StoredAsset* hit = lookup(candidate)) return hit;
  }
  // Any unmatched path gets the page document, so this returns none only when the table has no
  // "/index.html".
  if (const StoredAsset* page = lookup("/index.html")) return page;
  return std::nullopt;
}

std::optional<Asset> fetch_asset(std::string_view request_path) {
  auto entry = resolve_asset(request_path);
  if (!entry) return std::nullopt;
  const StoredAsset& stored = **entry;
  // The buffer is sized from the entry's recorded decoded length; decoded goes in as the capacity
  // and comes back as the count written.
  std::string bytes(stored.plain, '\0');
  size_t decoded = stored.plain;
  const auto result = BrotliDecoderDecompress(stored.stored, generated::kBlob + stored.offset,
                                              &decoded, reinterpret_cast<uint8_t*>(bytes.data()));
  // Runs before the result is checked, so the pages are released after a failed decode as well.
  release_stored_pages();
  // A short or long decode means the table entry is broken.
  if (result != BROTLI_DECODER_RESULT_SUCCESS || decoded != stored.plain) return std::nullopt;
  return Asset{stored.key, std::move(bytes), mime_type_for(stored.key)};
}

std::size_t blob_size() {
  // Computed once: the furthest end of any entry's compressed slice, or 0 for an empty table.
  static const std::size_t size = [] {
    std::size_t end = 0;
    for (std::size_t i = 0; i < generated::kEntryCount; ++i)
      end = std::max(end, generated::kEntries[i].offset + generated::kEntries[i].stored);
    return end;
  }();
  return size;
}


std::string mime_type_for(std::string_view key) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 16> kTypes{{
      {".html", "text/html"},
      {".js", "text/javascript"},
      {".mjs", "text/javascript"},
      {".css", "text/css"},
      {".json", "application/json"},
      {".png", "image/png"},
      {".svg", "image/svg+xml"},
      {".ico", "image/x-icon"},
      {".jpg", "image/jpeg"},
      {".webp", "image/webp"},
      {".m4a", "audio/mp4"},
      {".mp3", "audio/mpeg"},
      {".wasm", "application/wasm"},
      {".woff2", "font/woff2"},
      {".txt", "text/plain"},
      {".bcmap", "application/octet-stream"},
  }};
  // Suffix match, case-sensitive: "a.PNG" falls through to application/octet-stream.
  for (const auto& [ext, type] : kTypes) {
    if (key.size() >= ext.size() && key.substr(key.size() - ext.size()) == ext)
      return std::string(type);
  }
  return "application/octet-stream";
}

std::size_t asset_count() { return generated::kEntryCount; }
const StoredAsset& asset_at(std::size_t index) { return generated::kEntries[index]; }

}  // namespace vantu::assets
