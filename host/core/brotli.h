#pragma once

#include <cstddef>
#include <span>
#include <stdexcept>
#include <string>

namespace quorvia::host {

class DecompressionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Decompresses one complete Brotli stream. Throws DecompressionError when the stream is
// corrupt or truncated, or when its output would exceed max_output bytes.
std::string brotli_decompress(std::span<const unsigned char> compressed,
                              std::size_t max_output = std::size_t{256} << 20);

}  // namespace quorvia::host
