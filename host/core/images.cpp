/*
 * Turns page arguments into images and provides the "plugin:image|" commands. make_image checks
 * the dimensions and the RGBA byte count, and bytes_arg reads a JSON list of bytes. ImageCommands
 * gets an image either from the resource table, keyed by the calling window, or by decoding bytes
 * or a file through the injected ImageDecoder. Decoder failures are rethrown as CommandError,
 * which the router turns into a failure message for the page.
 */
#include "core/images.h"

#include "core/command_args.h"

namespace quorvia::host {
namespace {

// Larger images are refused rather than allocated: 16384 by 16384 RGBA is already 1 GiB.
constexpr std::uint64_t kMaxSide = 16384;

// Wraps any std::exception from the decoder, CommandError included, so the page sees "cannot read
// the image: " followed by the decoder's message.
std::shared_ptr<Image> decoded(const std::function<std::shared_ptr<Image>()>& decode) {
  try {
    return decode();
  } catch (const std::exception& error) {
    throw CommandError(std::string("cannot read the image: ") + error.what());
  }
}

}  // namespace

std::shared_ptr<Image> make_image(std::vector<std::uint8_t> rgba, std::uint64_t width,
                                  std::uint64_t height) {
  // The sides are checked before the product below, so width * height * 4 is at most 16384 * 16384
  // * 4 = 1073741824 and cannot overflow 64 bits.
  if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) {
    throw CommandError("an image must be 1 to " + std::to_string(kMaxSide) +
                       " pixels wide and high, not " + std::to_string(width) + " by " +
                       std::to_string(height));
  }
  // Example: a 2 by 3 image needs 2 * 3 * 4 = 24 bytes, so 23 or 25 bytes is refused.
  if (rgba.size() != width * height * 4) {
    throw CommandError("a " + std::to_string(width) + " by " + std::to_string(height) +
                       " image needs " + std::to_string(width * height * 4) + " RGBA bytes, not " +
                       std::to_string(rgba.size()));
  }
  auto image = std::make_shared<Image>();
  // These casts cannot truncate because both sides are at most kMaxSide.
  image->width = static_cast<std::uint32_t>(width);
  image->height = static_cast<std::uint32_t>(height);
  image->rgba = std::move(rgba);
  return image;
}

std::vector<std::uint8_t> bytes_arg(const boost::json::object& args, std::string_view key) {
  const boost::json::array& list = array_arg(args, key);
  std::vector<std::uint8_t> bytes;
  bytes.reserve(list.size());
  for (const boost::json::value& byte : list) {
    // -1 marks an unusable element: a double such as 1.5, a string, or a uint64 above 255 all
    // leave it at -1 and are refused below.
    std::int64_t number = -1;
    if (byte.is_int64()) {
      number = byte.get_int64();
    } else if (byte.is_uint64() && byte.get_uint64() <= 255) {
      number = static_cast<std::int64_t>(byte.get_uint64());
    }
    if (number < 0 || number > 255) {
      throw CommandError("argument \"" + std::string(key) +
                         "\" must be a list of bytes (0 to 255)");
    }
    bytes.push_back(static_cast<std::uint8_t>(number));
  }
  return bytes;
}

ImageCommands::ImageCommands(ResourceTable& resources, const ImageDecoder& decoder)
    : resources_(resources), decoder_(decoder) {}

std::shared_ptr<Image> ImageCommands::image_arg(const boost::json::object& args,
                                                std::string_view key,
                                                std::string_view window_label) const {
  const boost::json::value* value = args.if_contains(key);
  // A missing key and an explicit null both give nullptr, so callers can treat the argument as
  // optional.
  if (!value || value->is_null()) return nullptr;
  // A number is a resource id looked up in the calling window's table. An array holds encoded
  // bytes that are decoded on each call and not stored.
  if (value->is_number()) {
    return resources_.get<Image>(window_label, resource_id_arg(args, key), "image");
  }
  if (value->is_array()) {
    const std::vector<std::uint8_t> bytes = bytes_arg(args, key);
    return decoded([&] { return decoder_.decode(bytes); });
  }
  throw CommandError("argument \"" + std::string(key) + "\" must be an image id or image bytes");
}

void ImageCommands::register_with(CommandRouter& router) {
  using boost::json::object;
  using boost::json::value;
  router.add("plugin:image|new", [this](const object& args, const CommandContext& context) {
    auto image = make_image(bytes_arg(args, "rgba"), unsigned_arg(args, "width"),
                            unsigned_arg(args, "height"));
    // The page gets back the new image's resource id in its window's table.
    return value(resources_.add(context.window_label, std::move(image)));
  });
  router.add("plugin:image|from_bytes", [this](const object& args, const CommandContext& context) {
    const std::vector<std::uint8_t> bytes = bytes_arg(args, "bytes");
    return value(
        resources_.add(context.window_label, decoded([&] { return decoder_.decode(bytes); })));
  });
  router.add("plugin:image|from_path", [this](const object& args, const CommandContext& context) {
    const std::string path = string_arg(args, "path");
    return value(
        resources_.add(context.window_label, decoded([&] { return decoder_.decode_file(path); })));
  });
  router.add("plugin:image|rgba", [this](const object& args, const CommandContext& context) {
    const auto image =
        resources_.get<Image>(context.window_label, resource_id_arg(args, "rid"), "image");
    boost::json::array bytes;
    bytes.reserve(image->rgba.size());
    // Each byte becomes a separate JSON number, so the page receives width * height * 4 numbers.
    for (const std::uint8_t byte : image->rgba) bytes.emplace_back(byte);
    return value(std::move(bytes));
  });
  router.add("plugin:image|size", [this](const object& args, const CommandContext& context) {
    const auto image =
        resources_.get<Image>(context.window_label, resource_id_arg(args, "rid"), "image");
    return value(object{{"width", image->width}, {"height", image->height}});
  });
}

}  // namespace quorvia::host
