/*
 * Tests ImageCommands, which lets a page create images from raw RGBA bytes or from encoded bytes,
 * read their size and pixels, and refer to them by resource ids kept in a ResourceTable under the
 * calling window's label. The fixture registers both the image commands and the resource commands
 * on the router from PageCalls. Its call, error and invoke helpers act as the main window unless
 * another label is given. The tests cover round trips, ownership per window, closing, argument
 * errors, and from_path being limited to app pages.
 */
#include "core/images.h"

#include <gtest/gtest.h>

#include "page_calls.h"

namespace quorvia::host {
namespace {

namespace json = boost::json;

// Stands in for the platform's image library: "P1" followed by one RGBA pixel is an image.
class OnePixelDecoder : public ImageDecoder {
 public:
  // Accepts exactly six bytes beginning with P1, and the last four become the single pixel's RGBA
  // values. Anything else throws, and the commands report that as "cannot read the image".
  std::shared_ptr<Image> decode(std::span<const std::uint8_t> bytes) const override {
    if (bytes.size() != 6 || bytes[0] != 'P' || bytes[1] != '1') {
      throw std::runtime_error("unrecognized image format");
    }
    return make_image({bytes.begin() + 2, bytes.end()}, 1, 1);
  }
  // Always throws with the path in the message, so from_path can only fail, and the page sees that
  // text.
  std::shared_ptr<Image> decode_file(const std::string& path) const override {
    throw std::runtime_error("cannot open \"" + path + "\"");
  }
};

class ImageCommandsTest : public ::testing::Test, public testing::PageCalls {
 protected:
  // images is declared after resources and decoder, so both exist when it is built. Both command
  // sets share one router, which lets the resource close command free images.
  ImageCommandsTest() : images(resources, decoder) {
    images.register_with(router);
    resources.register_with(router);
  }

  ResourceTable resources;
  OnePixelDecoder decoder;
  ImageCommands images;
};

TEST_F(ImageCommandsTest, PagesMakeImagesAndReadThemBack) {
  const json::value rid =
      call("plugin:image|new", {{"rgba", {1, 2, 3, 4, 5, 6, 7, 8}}, {"width", 2}, {"height", 1}});
  ASSERT_TRUE(rid.is_number());
  // A 2 by 1 image carries 2 × 1 × 4 = 8 RGBA bytes, returned in the order given.
  EXPECT_EQ(call("plugin:image|size", {{"rid", rid}}), (json::value{{"width", 2}, {"height", 1}}));
  EXPECT_EQ(call("plugin:image|rgba", {{"rid", rid}}), (json::value{1, 2, 3, 4, 5, 6, 7, 8}));

  const json::value decoded = call("plugin:image|from_bytes", {{"bytes", {'P', '1', 9, 8, 7, 6}}});
  // P1 followed by 9, 8, 7, 6 decodes to one pixel with exactly those four bytes.
  EXPECT_EQ(call("plugin:image|rgba", {{"rid", decoded}}), (json::value{9, 8, 7, 6}));
}

TEST_F(ImageCommandsTest, ImagesBelongToThePageThatMadeThemUntilClosed) {
  const json::value rid =
      call("plugin:image|new", {{"rgba", {0, 0, 0, 255}}, {"width", 1}, {"height", 1}});
  // The new image counts against the main window's table only.
  EXPECT_EQ(resources.size("main"), 1u);

  // Another page cannot read or close it.
  EXPECT_EQ(error("plugin:image|size", {{"rid", rid}}, "meeting-1"),
            "no image with id " + json::serialize(rid) + " is held by this page");
  // Closing from another window fails too, so a page cannot free an image another page holds.
  EXPECT_FALSE(invoke("plugin:resources|close", {{"rid", rid}}, "meeting-1").ok());

  EXPECT_EQ(call("plugin:resources|close", {{"rid", rid}}), json::value(nullptr));
  EXPECT_EQ(resources.size("main"), 0u);
  // After closing, both the image commands and the resource table report the id as unknown, each
  // with its own message.
  EXPECT_EQ(error("plugin:image|size", {{"rid", rid}}),
            "no image with id " + json::serialize(rid) + " is held by this page");
  EXPECT_EQ(error("plugin:resources|close", {{"rid", rid}}),
            "no resource with id " + json::serialize(rid) + " is held by this page");

  call("plugin:image|new", {{"rgba", {0, 0, 0, 255}}, {"width", 1}, {"height", 1}});
  // close_window releases the window's resources without one close call per id; here that is the
  // image made just before.
  resources.close_window("main");
  EXPECT_EQ(resources.size("main"), 0u);
}

TEST_F(ImageCommandsTest, RefusesBadImagesWithAMessage) {
  struct Case {
    const char* command;
    json::object args;
    const char* message;
  };
  // A 1 by 1 image needs 1 × 1 × 4 = 4 bytes, so three are refused. Each side must be 1 to 16384
  // pixels, and each byte must lie in 0 to 255. rid must be a JSON number, and 0 is not a resource
  // id.
  const Case cases[] = {
      {"plugin:image|new",
       {{"rgba", {1, 2, 3}}, {"width", 1}, {"height", 1}},
       "a 1 by 1 image needs 4 RGBA bytes, not 3"},
      {"plugin:image|new",
       {{"rgba", json::array{}}, {"width", 0}, {"height", 1}},
       "an image must be 1 to 16384 pixels wide and high, not 0 by 1"},
      {"plugin:image|new",
       {{"rgba", {1, 2, 3, 256}}, {"width", 1}, {"height", 1}},
       "argument \"rgba\" must be a list of bytes (0 to 255)"},
      {"plugin:image|new",
       {{"rgba", {1, 2, 3, -1}}, {"width", 1}, {"height", 1}},
       "argument \"rgba\" must be a list of bytes (0 to 255)"},
      {"plugin:image|from_bytes",
       {{"bytes", {1, 2}}},
       "cannot read the image: unrecognized image format"},
      {"plugin:image|size", {{"rid", "1"}}, "argument \"rid\" must be a number"},
      {"plugin:image|rgba", {{"rid", 0}}, "argument \"rid\" is not a resource id"},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(error(test.command, test.args), test.message) << json::serialize(test.args);
  }
}

TEST_F(ImageCommandsTest, FromPathIsForAppPagesOnly) {
  // The page used by invoke is refused outright, while the same call from an app-scheme page
  // passes the check and then fails in the decoder with the path in its message.
  const CommandResult remote = invoke("plugin:image|from_path", {{"path", "/tmp/x.png"}});
  EXPECT_EQ(remote.status, CommandResult::Status::refused);
  const CommandResult local = router.invoke({"plugin:image|from_path",
                                             "main",
                                             "quorvia://localhost/index.html",
                                             {{"path", "/tmp/x.png"}}});
  EXPECT_EQ(local.status, CommandResult::Status::failed);
  EXPECT_EQ(local.error, "cannot read the image: cannot open \"/tmp/x.png\"");
}

}  // namespace
}  // namespace quorvia::host
