/*
 * Decompresses a whole in-memory Brotli stream. All input goes to the decoder at once, and its
 * output drains through a 64 KiB buffer until the stream ends. Every other outcome becomes a
 * DecompressionError.
 */
#include "core/brotli.h"

#include <brotli/decode.h>

#include <array>
#include <memory>

namespace quorvia::host {

std::string brotli_decompress(std::span<const unsigned char> compressed, std::size_t max_output) {
  // The unique_ptr frees the decoder on every return and throw. The null allocator arguments
  // select the library's default allocation.
  const std::unique_ptr<BrotliDecoderState, decltype(&BrotliDecoderDestroyInstance)> decoder(
      BrotliDecoderCreateInstance(nullptr, nullptr, nullptr), &BrotliDecoderDestroyInstance);
  if (!decoder) throw DecompressionError("out of memory creating the Brotli decoder");

  std::string output;
  std::array<unsigned char, std::size_t{64} * 1024> chunk{};
  std::size_t available_in = compressed.size();
  const unsigned char* next_in = compressed.data();

  while (true) {
    std::size_t available_out = chunk.size();
    unsigned char* next_out = chunk.data();
    const BrotliDecoderResult result = BrotliDecoderDecompressStream(
        decoder.get(), &available_in, &next_in, &available_out, &next_out, nullptr);
    output.append(reinterpret_cast<const char*>(chunk.data()), chunk.size() - available_out);
    // Checked after each append, so the string may hold up to one chunk more than max_output
    // before the throw.
    if (output.size() > max_output) {
      throw DecompressionError("decompressed data exceeds " + std::to_string(max_output) +
                               " bytes");
    }

    switch (result) {
      case BROTLI_DECODER_RESULT_SUCCESS:
        if (available_in != 0) throw DecompressionError("trailing bytes after the Brotli stream");
        return output;
      case BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT:
        continue;
      // All input was given up front, so a request for more means the data ended early.
      case BROTLI_DECODER_RESULT_NEEDS_MORE_INPUT:
        throw DecompressionError("the Brotli stream is truncated");
      case BROTLI_DECODER_RESULT_ERROR:
        throw DecompressionError(
            std::string("the Brotli stream is corrupt: ") +
            BrotliDecoderErrorString(BrotliDecoderGetErrorCode(decoder.get())));
    }
  }
}

}  // namespace quorvia::host
