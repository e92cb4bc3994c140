#pragma once

#include "core/images.h"

namespace quorvia::host {

// Decodes PNG, JPEG and the other formats gdk-pixbuf has loaders for.
class PixbufImageDecoder : public ImageDecoder {
 public:
  std::shared_ptr<Image> decode(std::span<const std::uint8_t> bytes) const override;
  std::shared_ptr<Image> decode_file(const std::string& path) const override;
};

}  // namespace quorvia::host
