#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/command_router.h"
#include "core/resources.h"

namespace quorvia::host {

// An image a page holds: straight (not premultiplied) RGBA, 4 bytes a pixel, rows top down.
struct Image : Resource {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::vector<std::uint8_t> rgba;

  std::string_view resource_name() const override { return "image"; }
};

// Checks the sizes and builds an image; throws CommandError for a wrong size or byte count.
std::shared_ptr<Image> make_image(std::vector<std::uint8_t> rgba, std::uint64_t width,
                                  std::uint64_t height);

// Turns encoded images (PNG, JPEG, ...) into pixels; the platform's image library does it.
class ImageDecoder {
 public:
  virtual ~ImageDecoder() = default;
  // Both throw std::runtime_error with a message for the page when they cannot.
  virtual std::shared_ptr<Image> decode(std::span<const std::uint8_t> bytes) const = 0;
  virtual std::shared_ptr<Image> decode_file(const std::string& path) const = 0;
};

// Reads a byte list argument (numbers 0 to 255).
std::vector<std::uint8_t> bytes_arg(const boost::json::object& args, std::string_view key);

// "plugin:image|..." with the pages' argument names:
//   new {rgba, width, height} -> rid; from_bytes {bytes} -> rid; from_path {path} -> rid
//   rgba {rid} -> bytes; size {rid} -> {width, height}
class ImageCommands {
 public:
  ImageCommands(ResourceTable& resources, const ImageDecoder& decoder);

  // Adds the handlers to the router. This object must outlive the router.
  void register_with(CommandRouter& router);

  // An image argument: a page's image id, or encoded bytes that are decoded. Null gives null.
  std::shared_ptr<Image> image_arg(const boost::json::object& args, std::string_view key,
                                   std::string_view window_label) const;

 private:
  ResourceTable& resources_;
  const ImageDecoder& decoder_;
};

}  // namespace quorvia::host
