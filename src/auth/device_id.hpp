#pragma once
// The installation's random id, kept in the credential store (account "device-id") and sent
// with every authentication request.
#include <array>
#include <cstdint>
#include <expected>
#include <string>

#include "platform/credential_store.hpp"

namespace vantu {

inline constexpr std::string_view kDeviceIdAccount = "device-id";

// The stored id as it stands, or a new lower-case UUID v4 stored first.
std::expected<std::string, std::string> device_id(CredentialStore& store);

// The hyphenated lower-case form of 16 random bytes made version 4, RFC 4122 variant.
std::string format_uuid_v4(std::array<uint8_t, 16> bytes);

}  // namespace vantu
