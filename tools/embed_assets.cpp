// Build-time tool: compresses every file of the built page with brotli into one blob, and writes
// the assembler file that links the blob into the executable plus the C++ index over it.
//
//   embed_assets <dist folder> <output folder>
//
// The index is a perfect hash by hash and displace: keys fall into small buckets, and each bucket
// gets the first seed that puts all its keys into free slots of their own. A lookup at run time is
// two hashes, one slot and one key comparison, and the build stays quick however many files the
// page splits into (one seed for all keys would need exponentially many tries).
#include <brotli/encode.h>

#include "assets/asset_hash.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

std::string compress(const std::string& plain) {
  size_t out_size = BrotliEncoderMaxCompressedSize(plain.size());
  if (out_size == 0) out_size = plain.size() + 1024;
  std::string out(out_size, '\0');
  const int quality = plain.size() > (512u << 10) ? 9 : BROTLI_MAX_QUALITY;
  if (!BrotliEncoderCompress(quality, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, plain.size(),
                             reinterpret_cast<const uint8_t*>(plain.data()), &out_size,
                             reinterpret_cast<uint8_t*>(out.data()))) {
    std::cerr << "embed_assets: brotli failed\n";
    std::exit(1);
  }
  out.resize(out_size);
  return out;
}

std::string cpp_string(const std::string& s) {
  std::string out = "\"";
  for (unsigned char c : s) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c >= 0x7f) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\%03o", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

struct Entry {
  std::string key;
  size_t offset, stored, plain;
};

struct Index {
  std::vector<int> slots;               // entry number or -1
  std::vector<unsigned> displacements;  // the seed of each bucket
};

// Places every key of one bucket with one seed, or reports that this seed collides.
bool place_bucket(const std::vector<size_t>& bucket, const std::vector<Entry>& entries,
                  unsigned seed, std::vector<int>& slots) {
  std::vector<size_t> taken;
  for (size_t entry : bucket) {
    const size_t slot = vantu::assets::asset_key_hash(entries[entry].key, seed) % slots.size();
    if (slots[slot] != -1 || std::find(taken.begin(), taken.end(), slot) != taken.end()) return false;
    taken.push_back(slot);
  }
  for (size_t i = 0; i < bucket.size(); ++i) slots[taken[i]] = static_cast<int>(bucket[i]);
  return true;
}

Index build_index(const std::vector<Entry>& entries) {
  constexpr unsigned kMaxSeed = 1u << 20;
  size_t slot_count = 16;
  while (slot_count < entries.size() + entries.size() / 4) slot_count *= 2;
  for (;; slot_count *= 2) {
    const size_t bucket_count = std::max<size_t>(1, slot_count / 4);
    std::vector<std::vector<size_t>> buckets(bucket_count);
    for (size_t i = 0; i < entries.size(); ++i)
      buckets[vantu::assets::asset_key_hash(entries[i].key, 0) % bucket_count].push_back(i);
    std::vector<size_t> order(bucket_count);
    for (size_t b = 0; b < bucket_count; ++b) order[b] = b;
    // The fullest buckets go first, while the table still has room.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return buckets[a].size() > buckets[b].size(); });

    Index index{std::vector<int>(slot_count, -1), std::vector<unsigned>(bucket_count, 0)};
    bool placed_all = true;
    for (size_t b : order) {
      if (buckets[b].empty()) continue;
      unsigned seed = 1;
      while (seed < kMaxSeed && !place_bucket(buckets[b], entries, seed, index.slots)) ++seed;
      if (seed == kMaxSeed) {
        placed_all = false;
        break;
      }
      index.displacements[b] = seed;
    }
    if (placed_all) return index;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: embed_assets <dist> <out>\n";
    return 2;
  }
  const fs::path dist = argv[1];
  const fs::path out = argv[2];
  if (!fs::is_directory(dist)) {
    std::cerr << "embed_assets: no page build at " << dist << "\n";
    return 1;
  }
  fs::create_directories(out);

  std::vector<std::string> keys;
  for (const auto& entry : fs::recursive_directory_iterator(dist)) {
    if (!entry.is_regular_file()) continue;
    keys.push_back("/" + fs::relative(entry.path(), dist).generic_string());
  }
  std::sort(keys.begin(), keys.end());

  std::vector<Entry> entries;
  std::map<std::string, size_t> seen;  // identical files share one stored stream
  std::string blob;
  for (const auto& key : keys) {
    const std::string plain = read_file(dist / key.substr(1));
    auto it = seen.find(plain);
    if (it != seen.end()) {
      const Entry& first = entries[it->second];
      entries.push_back({key, first.offset, first.stored, first.plain});
      continue;
    }
    const std::string stored = compress(plain);
    while (blob.size() % 16) blob.push_back('\0');
    entries.push_back({key, blob.size(), stored.size(), plain.size()});
    seen.emplace(plain, entries.size() - 1);
    blob += stored;
  }

  const Index index_table = build_index(entries);
  std::ofstream(out / "asset_blob.bin", std::ios::binary) << blob;

  std::ofstream asm_file(out / "asset_blob.S");
  asm_file << "  .section .rodata\n  .balign 16\n  .global vantu_asset_blob\n"
           << "vantu_asset_blob:\n  .incbin \"" << fs::absolute(out / "asset_blob.bin").string()
           << "\"\n  .global vantu_asset_blob_end\nvantu_asset_blob_end:\n"
           << "  .section .note.GNU-stack,\"\",@progbits\n";

  std::ofstream index(out / "asset_index.cpp");
  index << "// Generated by embed_assets. Do not edit.\n#include \"assets/asset_table.hpp\"\n\n"
        << "extern \"C\" const unsigned char vantu_asset_blob[];\n\n"
        << "namespace vantu::assets::generated {\n"
        << "const unsigned char* const kBlob = vantu_asset_blob;\n"
        << "const StoredAsset kEntries[] = {\n";
  for (const auto& e : entries)
    index << "  {" << cpp_string(e.key) << ", " << e.offset << ", " << e.stored << ", " << e.plain
          << "},\n";
  index << "};\nconst std::size_t kEntryCount = " << entries.size() << ";\n"
        << "const short kSlots[] = {";
  for (size_t i = 0; i < index_table.slots.size(); ++i) index << (i ? ", " : "") << index_table.slots[i];
  index << "};\nconst std::size_t kSlotCount = " << index_table.slots.size() << ";\n"
        << "const unsigned kDisplacements[] = {";
  for (size_t i = 0; i < index_table.displacements.size(); ++i)
    index << (i ? ", " : "") << index_table.displacements[i];
  index << "};\nconst std::size_t kBucketCount = " << index_table.displacements.size()
        << ";\n}  // namespace vantu::assets::generated\n";
  return 0;
}
