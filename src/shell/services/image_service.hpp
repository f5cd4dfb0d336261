#pragma once
// The built-in image service: images from RGBA pixels or encoded bytes (PNG, JPEG, ICO), for
// menu icons; and the resource service's close.
#include <expected>
#include <memory>
#include <span>
#include <string>

#include "shell/builtins.hpp"
#include "shell/services/resources.hpp"

namespace vantu::services {

// At most 4096 by 4096 pixels.
inline constexpr uint32_t kMaxImageSide = 4096;

std::expected<Image, std::string> image_from_rgba(std::vector<uint8_t> rgba, uint32_t width, uint32_t height);
std::expected<Image, std::string> image_from_encoded(std::span<const uint8_t> bytes);

void register_image_service(BuiltinRegistry& registry, std::shared_ptr<ResourceTable> resources);

}  // namespace vantu::services
