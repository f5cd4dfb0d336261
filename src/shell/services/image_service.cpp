/*
 * Reads images from the page, either as raw RGBA pixels or as encoded bytes decoded by gdk-pixbuf,
 * and checks both against kMaxImageSide. Both paths produce the same Image form: width, height and
 * tightly packed RGBA rows. The registered commands store a new image in the shared resource table
 * and return its rid, read pixels or size back through that rid, and close any resource by rid.
 */
#include "shell/services/image_service.hpp"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <fmt/format.h>

#include "shell/gobject_ptr.hpp"
#include "shell/services/service_args.hpp"
#include "util/try.hpp"

namespace vantu::services {
namespace {

// A byte array sent as a JSON list of numbers 0 to 255.
std::expected<std::vector<uint8_t>, std::string> read_bytes(const Args& args, std::string_view key) {
  // Example: [0, 128, 255] gives three bytes, [0, 256] or [1.5] fails naming the key, and an empty
  // list gives no bytes.
  VANTU_TRY(Json value, args.lookup(key));
  if (!value.is_array()) return std::unexpected(args.invalid(key, describe_mismatch(value, "a sequence of bytes")));
  std::vector<uint8_t> out;
  out.reserve(value.size());
  for (const Json& item : value) {
    if (!item.is_number_integer() || item.get<int64_t>() < 0 || item.get<int64_t>() > 255)
      return std::unexpected(args.invalid(key, describe_mismatch(item, "a byte")));
    out.push_back(static_cast<uint8_t>(item.get<int64_t>()));
  }
  return out;
}

std::expected<uint32_t, std::string> read_side(const Args& args, std::string_view key) {
  VANTU_TRY(auto side, args.option_i64(key));
  // An absent value is reported as missing, a present one outside 1 to kMaxImageSide as invalid,
  // so 0 and 4097 both fail.
  if (!side) return std::unexpected(args.missing(key));
  if (*side < 1 || *side > kMaxImageSide)
    return std::unexpected(args.invalid(key, fmt::format("invalid value: {}, expected 1 to {}", *side, kMaxImageSide)));
  return static_cast<uint32_t>(*side);
}

std::expected<std::shared_ptr<Image>, std::string> find_image(const ResourceTable& resources, const Args& args) {
  VANTU_TRY(uint32_t rid, read_rid(args, "rid"));
  // The lookup is typed; a rid that yields no Image gives an error naming the rid.
  auto image = resources.get<Image>(rid);
  if (!image) return std::unexpected(fmt::format("no image with resource id {}", rid));
  return image;
}

}  // namespace

std::expected<Image, std::string> image_from_rgba(std::vector<uint8_t> rgba, uint32_t width, uint32_t height) {
  if (width < 1 || height < 1 || width > kMaxImageSide || height > kMaxImageSide)
    return std::unexpected(fmt::format("image size {}x{} out of range", width, height));
  // Computed in size_t: a 2x3 image needs 2 * 3 * 4 = 24 bytes, and any other length is refused
  // with that expected count.
  if (rgba.size() != static_cast<size_t>(width) * height * 4)
    return std::unexpected(fmt::format("{} bytes of pixels for a {}x{} image, expected {}", rgba.size(), width,
                                       height, static_cast<size_t>(width) * height * 4));
  return Image{width, height, std::move(rgba)};
}

std::expected<Image, std::string> image_from_encoded(std::span<const uint8_t> bytes) {
  GObjectPtr<GdkPixbufLoader> loader(gdk_pixbuf_loader_new());
  GError* write_error = nullptr;
  GError* close_error = nullptr;
  const bool written = gdk_pixbuf_loader_write(loader.get(), bytes.data(), bytes.size(), &write_error);
  // Closed in every case; its error matters only when the bytes were taken.
  const bool closed = gdk_pixbuf_loader_close(loader.get(), written ? &close_error : nullptr);
  // At most one of the two is set, because the close error is asked for only after a successful
  // write; the holder frees whichever it is.
  GErrorPtr error(write_error ? write_error : close_error);
  if (!written || !closed)
    return std::unexpected(fmt::format("unreadable image: {}", error ? error->message : "unknown format"));
  // The pixbuf belongs to the loader, so no reference is dropped for it here.
  GdkPixbuf* pixbuf = gdk_pixbuf_loader_get_pixbuf(loader.get());
  if (!pixbuf) return std::unexpected(std::string("unreadable image"));
  const int width = gdk_pixbuf_get_width(pixbuf), height = gdk_pixbuf_get_height(pixbuf);
  // Decoded images obey the same size limit as raw ones.
  if (width < 1 || height < 1 || width > static_cast<int>(kMaxImageSide) || height > static_cast<int>(kMaxImageSide))
    return std::unexpected(fmt::format("image size {}x{} out of range", width, height));
  // Both branches leave a reference owned by `rgba`: an extra reference when alpha is present,
  // otherwise a new pixbuf from gdk_pixbuf_add_alpha, whose added alpha is opaque because no color
  // is made transparent.
  GObjectPtr<GdkPixbuf> rgba(gdk_pixbuf_get_has_alpha(pixbuf) ? GDK_PIXBUF(g_object_ref(pixbuf))
                                                              : gdk_pixbuf_add_alpha(pixbuf, FALSE, 0, 0, 0));
  const int stride = gdk_pixbuf_get_rowstride(rgba.get());
  const guint8* pixels = gdk_pixbuf_read_pixels(rgba.get());
  Image image{static_cast<uint32_t>(width), static_cast<uint32_t>(height), {}};
  image.rgba.reserve(static_cast<size_t>(width) * height * 4);
  // Rows lie rowstride bytes apart, which can exceed width * 4; copying only width * 4 bytes per
  // row drops the padding so the result matches image_from_rgba's layout.
  for (int y = 0; y < height; ++y)
    image.rgba.insert(image.rgba.end(), pixels + static_cast<size_t>(y) * stride,
                      pixels + static_cast<size_t>(y) * stride + static_cast<size_t>(width) * 4);
  return image;
}

void register_image_service(BuiltinRegistry& registry, std::shared_ptr<ResourceTable> resources) {
  add_sync(registry, "image|new", [resources](const Args& args, BuiltinCall&) -> CommandResult {
    VANTU_TRY(auto rgba, read_bytes(args, "rgba"));
    VANTU_TRY(uint32_t width, read_side(args, "width"));
    VANTU_TRY(uint32_t height, read_side(args, "height"));
    VANTU_TRY(Image image, image_from_rgba(std::move(rgba), width, height));
    // The table keeps the image; the page gets only its rid.
    return Json(resources->add(std::make_shared<Image>(std::move(image))));
  });
  add_sync(registry, "image|from_bytes", [resources](const Args& args, BuiltinCall&) -> CommandResult {
    VANTU_TRY(auto bytes, read_bytes(args, "bytes"));
    VANTU_TRY(Image image, image_from_encoded(bytes));
    return Json(resources->add(std::make_shared<Image>(std::move(image))));
  });
  add_sync(registry, "image|rgba", [resources](const Args& args, BuiltinCall&) -> CommandResult {
    VANTU_TRY(auto image, find_image(*resources, args));
    // The whole buffer goes back as one flat list of width * height * 4 numbers.
    return Json(image->rgba);
  });
  add_sync(registry, "image|size", [resources](const Args& args, BuiltinCall&) -> CommandResult {
    VANTU_TRY(auto image, find_image(*resources, args));
    return Json{{"width", image->width}, {"height", image->height}};
  });
  add_sync(registry, "resources|close", [resources](const Args& args, BuiltinCall&) -> CommandResult {
    VANTU_TRY(uint32_t rid, read_rid(args, "rid"));
    resources->close(rid);  // closing twice is harmless
    return Json(nullptr);
  });
}

}  // namespace vantu::services
