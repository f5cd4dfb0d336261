/*
 * Gets or creates this installation's id. `random_bytes` fills 16 bytes from the operating system,
 * and `format_uuid_v4` sets the version and variant bits and writes them as hyphenated hex.
 * `device_id` reads the credential-store item under a process-wide mutex and returns it when it
 * holds text; only otherwise does it make a new id and store it.
 */
#include "auth/device_id.hpp"

#include <fmt/format.h>
#include <sys/random.h>

#include <cerrno>
#include <cstdlib>
#include <mutex>

#include "auth/stored_session.hpp"
#include "util/log.hpp"

namespace vantu {
namespace {

// `getrandom` may fill fewer bytes than asked, so the loop keeps going until all 16 are set. An
// interrupted call is retried. Any other error ends the process, since no id can be made without
// these bytes.
std::array<uint8_t, 16> random_bytes() {
  std::array<uint8_t, 16> bytes{};
  size_t filled = 0;
  while (filled < bytes.size()) {
    const ssize_t n = ::getrandom(bytes.data() + filled, bytes.size() - filled, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      print_stderr_line("failed to read random bytes from the operating system");
      std::abort();
    }
    filled += static_cast<size_t>(n);
  }
  return bytes;
}

}  // namespace

std::string format_uuid_v4(std::array<uint8_t, 16> b) {
  // Sets the high nibble to 4, the version; for example 0xA7 becomes 0x47.
  b[6] = static_cast<uint8_t>((b[6] & 0x0F) | 0x40);
  // Sets the top two bits to 10, the variant; for example 0xFF becomes 0xBF.
  b[8] = static_cast<uint8_t>((b[8] & 0x3F) | 0x80);
  // Byte groups of 4, 2, 2, 2 and 6 give 8-4-4-4-12 hex digits, 36 characters with the hyphens.
  return fmt::format("{:02x}{:02x}{:02x}{:02x}-{:02x}{:02x}-{:02x}{:02x}-{:02x}{:02x}-"
                     "{:02x}{:02x}{:02x}{:02x}{:02x}{:02x}",
                     b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12],
                     b[13], b[14], b[15]);
}

std::expected<std::string, std::string> device_id(CredentialStore& store) {
  // One creator at a time, so that concurrent first requests agree on one id.
  static std::mutex creating;
  std::lock_guard guard(creating);
  auto entry = keychain_entry(store, kDeviceIdAccount);
  if (!entry) return std::unexpected(fmt::format("打开 Keychain(device-id) 失败: {}", entry.error()));
  // An empty stored value counts as absent. Any failed read also falls through to making a new id.
  if (auto stored = (*entry)->read(); stored && !stored->empty()) return *stored;
  std::string id = format_uuid_v4(random_bytes());
  // The id is returned only after it was stored, so callers never use an id that the next call
  // would not find.
  if (auto written = (*entry)->write(id); !written)
    return std::unexpected(fmt::format("写入 Keychain(device-id) 失败: {}", written.error()));
  return id;
}

}  // namespace vantu
