#include "gtk/pixbuf_image_decoder.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <stdexcept>

namespace quorvia::host {
namespace {

std::string take_message(GError* error) {
  std::string message = error ? error->message : "unknown error";
  g_clear_error(&error);
  return message;
}

// Copies the pixbuf's rows into straight RGBA; takes the pixbuf's reference.
std::shared_ptr<Image> to_image(GdkPixbuf* decoded) {
  GdkPixbuf* pixbuf =
      gdk_pixbuf_get_has_alpha(decoded) ? decoded : gdk_pixbuf_add_alpha(decoded, FALSE, 0, 0, 0);
  if (pixbuf != decoded) g_object_unref(decoded);
  if (!pixbuf || gdk_pixbuf_get_bits_per_sample(pixbuf) != 8 ||
      gdk_pixbuf_get_n_channels(pixbuf) != 4) {
    if (pixbuf) g_object_unref(pixbuf);
    throw std::runtime_error("unsupported pixel format");
  }
  const auto width = static_cast<std::size_t>(gdk_pixbuf_get_width(pixbuf));
  const auto height = static_cast<std::size_t>(gdk_pixbuf_get_height(pixbuf));
  const auto stride = static_cast<std::size_t>(gdk_pixbuf_get_rowstride(pixbuf));
  const guint8* pixels = gdk_pixbuf_read_pixels(pixbuf);
  std::vector<std::uint8_t> rgba;
  rgba.reserve(width * height * 4);
  for (std::size_t row = 0; row < height; ++row) {
    const guint8* start = pixels + row * stride;
    rgba.insert(rgba.end(), start, start + width * 4);
  }
  g_object_unref(pixbuf);
  return make_image(std::move(rgba), width, height);
}

}  // namespace

std::shared_ptr<Image> PixbufImageDecoder::decode(std::span<const std::uint8_t> bytes) const {
  GdkPixbufLoader* loader = gdk_pixbuf_loader_new();
  GError* error = nullptr;
  const bool written = gdk_pixbuf_loader_write(loader, bytes.data(), bytes.size(), &error) &&
                       gdk_pixbuf_loader_close(loader, &error);
  if (!written) {
    // A loader must be closed even after a failed write.
    gdk_pixbuf_loader_close(loader, nullptr);
    g_object_unref(loader);
    throw std::runtime_error(take_message(error));
  }
  GdkPixbuf* pixbuf = gdk_pixbuf_loader_get_pixbuf(loader);
  if (!pixbuf) {
    g_object_unref(loader);
    throw std::runtime_error("the bytes hold no image");
  }
  g_object_ref(pixbuf);
  g_object_unref(loader);
  return to_image(pixbuf);
}

std::shared_ptr<Image> PixbufImageDecoder::decode_file(const std::string& path) const {
  GError* error = nullptr;
  GdkPixbuf* pixbuf = gdk_pixbuf_new_from_file(path.c_str(), &error);
  if (!pixbuf) throw std::runtime_error(take_message(error));
  return to_image(pixbuf);
}

}  // namespace quorvia::host
