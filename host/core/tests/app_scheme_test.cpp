/*
 * Tests the app-scheme responder, which serves a Brotli-compressed client build from memory. Each
 * test compresses plain texts with the Brotli encoder, wraps them as EmbeddedFile entries, builds
 * EmbeddedAssets from them and sends request paths through respond_to_app_scheme. The cases check
 * four things: the order in which a request falls back (exact file, then .html, then /index.html
 * in a directory, then the root index), that bodies come back decompressed, which requests are
 * refused as bad requests, and how a missing index or corrupt data is reported. Separate tests
 * cover the decompressor's output limit and trailing bytes, and the MIME lookup by extension.
 */
#include "core/app_scheme.h"

#include <brotli/encode.h>
#include <gtest/gtest.h>

#include <vector>

#include "core/brotli.h"
#include "core/mime_types.h"

namespace quorvia::host {
namespace {

// Compresses at quality 5 into a buffer sized by the encoder's worst-case bound, then shrinks the
// buffer to the size the encoder wrote back through size. It throws if the encoder reports
// failure, so no test builds assets from a half-written buffer.
std::vector<unsigned char> compress(std::string_view text) {
  std::vector<unsigned char> out(BrotliEncoderMaxCompressedSize(text.size()));
  std::size_t size = out.size();
  const bool ok = BrotliEncoderCompress(
      /*quality=*/5, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, text.size(),
      reinterpret_cast<const uint8_t*>(text.data()), &size, out.data());
  if (!ok) throw std::runtime_error("compression failed");
  out.resize(size);
  return out;
}

std::string large_script() {
  std::string script;
  // Appends numbered console.log calls until the text passes 300,000 characters, giving the
  // decompressor an input far larger than any other asset here.
  for (int i = 0; script.size() < 300'000; ++i) script += "console.log(" + std::to_string(i) + ");";
  return script;
}

// A small client build, compressed like the embedded one.
class AppSchemeTest : public ::testing::Test {
 protected:
  // Entries only count once build runs, so a test that adds a file must call add before build.
  void add(std::string path, std::string content) {
    contents.emplace_back(std::move(path), std::move(content));
  }

  // Both backing vectors are cleared on every call, so repeated builds never carry old entries.
  // compressed is filled completely in the first loop, and the second loop pairs contents[i] with
  // compressed[i] by index.
  EmbeddedAssets build() {
    compressed.clear();
    files.clear();
    for (const auto& [path, content] : contents) compressed.push_back(compress(content));
    for (std::size_t i = 0; i < contents.size(); ++i) {
      files.push_back({contents[i].first, compressed[i]});
    }
    return EmbeddedAssets(files);
  }

  // Each entry feeds one fallback case: a flat .html page, a directory index, a name that exists
  // both as /docs.html and /docs/index.html, a large hashed script, a path with a space, an
  // upper-case extension and a file without an extension.
  std::vector<std::pair<std::string, std::string>> contents = {
      {"/index.html", "<!doctype html><div id=root></div>"},
      {"/about.html", "about page"},
      {"/privacy/index.html", "privacy page"},
      {"/docs.html", "docs page"},
      {"/docs/index.html", "docs index, shadowed by /docs.html"},
      {"/assets/index-3fa9c1.js", large_script()},
      {"/assets/style-1b2c.css", "body{}"},
      {"/sounds/ping chat.mp3", "ID3 sound"},
      {"/images/Logo.PNG", "png bytes"},
      {"/.well-known/apple-app-site-association", "{}"},
  };
  std::vector<std::vector<unsigned char>> compressed;
  std::vector<EmbeddedFile> files;
};

TEST_F(AppSchemeTest, ResolvesPathsInFallbackOrder) {
  const EmbeddedAssets assets = build();
  struct Case {
    std::string request;
    std::string resolved;
    std::string mime;
  };
  // Query strings and fragments are dropped before lookup, so /chats/65f1c2a9?type=private#m1
  // matches no file and ends at /index.html. %20 is decoded to the space in the stored sound path.
  const std::vector<Case> cases = {
      {"/index.html", "/index.html", "text/html"},
      {"/about", "/about.html", "text/html"},
      {"/privacy", "/privacy/index.html", "text/html"},
      {"/privacy/", "/privacy/index.html", "text/html"},
      {"/docs", "/docs.html", "text/html"},
      {"/overview", "/index.html", "text/html"},  // a client route
      {"/chats/65f1c2a9?type=private#m1", "/index.html", "text/html"},
      {"/", "/index.html", "text/html"},
      {"/assets/index-3fa9c1.js?v=2", "/assets/index-3fa9c1.js", "text/javascript"},
      {"/assets/style-1b2c.css", "/assets/style-1b2c.css", "text/css"},
      {"/sounds/ping%20chat.mp3", "/sounds/ping chat.mp3", "audio/mpeg"},
      {"/images/Logo.PNG", "/images/Logo.PNG", "image/png"},
      {"/.well-known/apple-app-site-association", "/.well-known/apple-app-site-association",
       "application/octet-stream"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.request);
    const AppSchemeResponse response = respond_to_app_scheme(assets, c.request);
    // ASSERT rather than EXPECT, so a non-ok status ends the test with its error text, and no path
    // or MIME checks run on a failed response.
    ASSERT_EQ(response.status, AppSchemeStatus::ok) << response.error;
    EXPECT_EQ(response.resolved_path, c.resolved);
    EXPECT_EQ(response.mime_type, c.mime);
  }
}

TEST_F(AppSchemeTest, ReturnsTheDecompressedContent) {
  const EmbeddedAssets assets = build();
  // Every stored path is requested exactly as stored, so the raw space in the sound path must be
  // accepted too, and the 300,000-character script must come back intact.
  for (const auto& [path, content] : contents) {
    SCOPED_TRACE(path);
    EXPECT_EQ(respond_to_app_scheme(assets, path).body, content);
  }
}

TEST_F(AppSchemeTest, RejectsPathsThatEscapeOrAreMalformed) {
  // /secret really exists, so a refusal below comes from the path check, not from a missing file.
  add("/secret", "must not be reachable through dot segments");
  const EmbeddedAssets assets = build();
  // Covers dot segments, both plain and percent-encoded in either letter case, an encoded slash, a
  // lone dot, backslashes both raw and encoded, an encoded NUL and newline, broken percent
  // escapes, a path without the leading slash, and the empty string.
  const std::vector<std::string> requests = {
      "/../secret",
      "/assets/../secret",
      "/%2e%2e/secret",
      "/%2E%2E/secret",
      "/assets/%2e%2e%2fsecret",
      "/./index.html",
      "/..",
      "/a\\..\\secret",
      "/a%5c..%5csecret",
      "/index.html%00.js",
      "/%0aindex",
      "/%zz",
      "/%2",
      "index.html",
      "",
  };
  for (const std::string& request : requests) {
    SCOPED_TRACE(request);
    const AppSchemeResponse response = respond_to_app_scheme(assets, request);
    EXPECT_EQ(response.status, AppSchemeStatus::bad_request);
    // A refused request must carry no body, not even the root index.
    EXPECT_TRUE(response.body.empty());
  }
}

TEST_F(AppSchemeTest, ReportsMissingFallbackAndCorruptData) {
  // Replacing contents drops /index.html: /about still resolves through its .html file, while a
  // client route has nothing to fall back to and reports not_found.
  contents = {{"/about.html", "about"}};
  const EmbeddedAssets without_index = build();
  EXPECT_EQ(respond_to_app_scheme(without_index, "/about").status, AppSchemeStatus::ok);
  EXPECT_EQ(respond_to_app_scheme(without_index, "/overview").status, AppSchemeStatus::not_found);

  // A short fixed byte sequence and a valid stream missing its last two bytes, built by hand
  // without build. Both paths are well formed, so the failure must show up as internal_error.
  const std::vector<unsigned char> garbage = {0x1b, 0xff, 0xff, 0xff, 0x00, 0x12};
  const std::vector<unsigned char> whole = compress("<html>index</html>");
  const std::vector<unsigned char> truncated(whole.begin(), whole.end() - 2);
  const std::vector<EmbeddedFile> broken = {{"/index.html", garbage}, {"/cut.html", truncated}};
  const EmbeddedAssets corrupt(broken);
  EXPECT_EQ(respond_to_app_scheme(corrupt, "/index.html").status, AppSchemeStatus::internal_error);
  EXPECT_EQ(respond_to_app_scheme(corrupt, "/cut.html").status, AppSchemeStatus::internal_error);
}

// The constructor checks its entries: a path without a leading slash and a path listed twice both
// throw invalid_argument.
TEST(EmbeddedAssets, RefusesBadOrDuplicatePaths) {
  const std::vector<unsigned char> data = compress("x");
  const std::vector<EmbeddedFile> relative = {{"index.html", data}};
  const std::vector<EmbeddedFile> duplicate = {{"/a.js", data}, {"/a.js", data}};
  EXPECT_THROW(EmbeddedAssets{relative}, std::invalid_argument);
  EXPECT_THROW(EmbeddedAssets{duplicate}, std::invalid_argument);
}

// 200,000 copies of one letter; a limit equal to the exact length succeeds and a limit one byte
// smaller throws, so the limit is inclusive.
TEST(BrotliDecompress, StopsAtTheOutputLimit) {
  const std::string content(200'000, 'a');
  const std::vector<unsigned char> data = compress(content);
  EXPECT_EQ(brotli_decompress(data, content.size()), content);
  EXPECT_THROW(brotli_decompress(data, content.size() - 1), DecompressionError);
}

TEST(BrotliDecompress, RefusesTrailingBytes) {
  std::vector<unsigned char> data = compress("payload");
  // One zero byte after a complete stream must be refused, not ignored; this call passes no limit.
  data.push_back(0x00);
  EXPECT_THROW(brotli_decompress(data), DecompressionError);
}

// Lookup goes by the last extension and ignores case (.WOFF2), so index.js.map is JSON. A name
// with no extension, an unknown extension, or a dot only in a directory name (dir.d/file) gets
// application/octet-stream.
TEST(MimeTypes, FallsBackToOctetStream) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"/manifest.webmanifest", "application/manifest+json"},
      {"/assets/index.js.map", "application/json"},
      {"/fonts/a.WOFF2", "font/woff2"},
      {"/robots.txt", "text/plain"},
      {"/sitemap.xml", "application/xml"},
      {"/LICENSE", "application/octet-stream"},
      {"/archive.tar.unknown", "application/octet-stream"},
      {"/dir.d/file", "application/octet-stream"},
  };
  for (const auto& [path, mime] : cases) EXPECT_EQ(mime_type_for_path(path), mime) << path;
}

}  // namespace
}  // namespace quorvia::host
