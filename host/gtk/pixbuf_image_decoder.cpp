/*
 * Decodes image bytes or files through gdk-pixbuf and repacks the result as tightly packed 8-bit
 * RGBA rows for make_image. Both entry points hand a pixbuf they own to to_image. It adds an alpha
 * channel when one is missing and drops any row padding. Failures throw std::runtime_error,
 * carrying GLib's message when there is one.
 */
#include "gtk/pixbuf_image_decoder.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <stdexcept>

#include "gtk/gobject_ptr.h"

namespace quorvia::host {
namespace {

std::string message_of(const GError* error) { return error ? error->message : "unknown error"; }

// Copies the pixbuf's rows into straight RGBA.
std::shared_ptr<Image> to_image(GObjectPtr<GdkPixbuf> decoded) {
  // An image without alpha is copied into a new four-channel pixbuf with every pixel opaque. A
  // null result from that copy fails the format check below.
  GObjectPtr<GdkPixbuf> pixbuf = gdk_pixbuf_get_has_alpha(decoded.get())
                                     ? std::move(decoded)
                                     : adopt(gdk_pixbuf_add_alpha(decoded.get(), FALSE, 0, 0, 0));
  if (!pixbuf || gdk_pixbuf_get_bits_per_sample(pixbuf.get()) != 8 ||
      gdk_pixbuf_get_n_channels(pixbuf.get()) != 4) {
    throw std::runtime_error("unsupported pixel format");
  }
  const auto width = static_cast<std::size_t>(gdk_pixbuf_get_width(pixbuf.get()));
  const auto height = static_cast<std::size_t>(gdk_pixbuf_get_height(pixbuf.get()));
  // Rows may be padded past width times 4, so each row is copied on its own. For a 3-pixel row (12
  // bytes) with a stride of 16, 4 bytes are skipped per row.
  const auto stride = static_cast<std::size_t>(gdk_pixbuf_get_rowstride(pixbuf.get()));
  const guint8* pixels = gdk_pixbuf_read_pixels(pixbuf.get());
  std::vector<std::uint8_t> rgba;
  rgba.reserve(width * height * 4);
  for (std::size_t row = 0; row < height; ++row) {
    const guint8* start = pixels + row * stride;
    rgba.insert(rgba.end(), start, start + width * 4);
  }
  return make_image(std::move(rgba), width, height);
}

}  // namespace

std::shared_ptr<Image> PixbufImageDecoder::decode(std::span<const std::uint8_t> bytes) const {
  const GObjectPtr<GdkPixbufLoader> loader = adopt(gdk_pixbuf_loader_new());
  g_autoptr(GError) error = nullptr;
  // Close is reached only after a successful write. Closing finishes decoding and reports data
  // that ends too early.
  const bool written = gdk_pixbuf_loader_write(loader.get(), bytes.data(), bytes.size(), &error) &&
                       gdk_pixbuf_loader_close(loader.get(), &error);
  if (!written) {
    // A loader must be closed even after a failed write.
    gdk_pixbuf_loader_close(loader.get(), nullptr);
    throw std::runtime_error(message_of(error));
  }
  GdkPixbuf* pixbuf = gdk_pixbuf_loader_get_pixbuf(loader.get());
  if (!pixbuf) throw std::runtime_error("the bytes hold no image");
  // The loader owns the pixbuf it returns, so an extra reference keeps the pixbuf alive after the
  // loader is released.
  return to_image(adopt(GDK_PIXBUF(g_object_ref(pixbuf))));
}

std::shared_ptr<Image> PixbufImageDecoder::decode_file(const std::string& path) const {
  g_autoptr(GError) error = nullptr;
  GObjectPtr<GdkPixbuf> pixbuf = adopt(gdk_pixbuf_new_from_file(path.c_str(), &error));
  if (!pixbuf) throw std::runtime_error(message_of(error));
  return to_image(std::move(pixbuf));
}

}  // namespace quorvia::host
