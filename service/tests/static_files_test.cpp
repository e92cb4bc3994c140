/*
 * Exercises lookup_static_file against a scratch directory holding an index page, one asset under
 * assets and one top-level script, and content_type_for on bare file names. The first test builds
 * the tree, runs every request target through one lookup, and compares the kind, the page-shell
 * flag and, when one is expected, the resolved path. The tree is removed at the end.
 */
#include "net/static_files.h"

#include <gtest/gtest.h>

#include <fstream>

namespace quorvia::net {
namespace {

// Targets that name no file and are not refused get index.html with is_page_shell set. Targets
// that name a real file get that file with the flag clear.
TEST(StaticFiles, DecidesBetweenPageShellFilesAndBadPaths) {
  const auto root = std::filesystem::temp_directory_path() / "quorvia-static-test";
  std::filesystem::create_directories(root / "assets");
  std::ofstream(root / "index.html") << "shell";
  std::ofstream(root / "assets" / "main.js") << "js";
  std::ofstream(root / "sw.js") << "sw";

  using Kind = StaticLookup::Kind;
  struct Case {
    std::string target;
    Kind kind;
    std::string file;  // relative to root; empty when none
    bool page_shell;
  };
  // Query strings and fragments are ignored when matching, so "/sw.js?v=2" finds sw.js. "/assets",
  // a directory, gets the shell. Dot-dot segments (plain or percent-encoded), an encoded NUL,
  // malformed escapes, a target without a leading slash and backslashes are all bad requests.
  const std::vector<Case> cases = {
      {"/", Kind::file, "index.html", true},
      {"/overview/tasks", Kind::file, "index.html", true},
      {"/signin?redirect=/x.js", Kind::file, "index.html", true},
      {"/chats/abc#thread", Kind::file, "index.html", true},
      {"/assets/main.js", Kind::file, "assets/main.js", false},
      {"/sw.js?v=2", Kind::file, "sw.js", false},
      {"/index.html", Kind::file, "index.html", true},
      {"/assets/missing.js", Kind::not_found, "", false},
      {"/_internal/route", Kind::not_found, "", false},
      {"/assets", Kind::file, "index.html", true},
      {"/../secret.txt", Kind::bad_request, "", false},
      {"/assets/%2e%2e/%2e%2e/etc/passwd", Kind::bad_request, "", false},
      {"/a%00.js", Kind::bad_request, "", false},
      {"/bad%zz", Kind::bad_request, "", false},
      {"/trailing%2", Kind::bad_request, "", false},
      {"relative.js", Kind::bad_request, "", false},
      {"/dir\\..\\x.js", Kind::bad_request, "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    const StaticLookup lookup = lookup_static_file(root, c.target);
    EXPECT_EQ(lookup.kind, c.kind);
    EXPECT_EQ(lookup.is_page_shell, c.page_shell);
    // A path is compared only when one is expected; not_found and bad_request cases carry an empty
    // file.
    if (!c.file.empty()) {
      EXPECT_EQ(lookup.file, root / c.file);
    }
  }
  std::filesystem::remove_all(root);
}

// Anything not recognised falls back to application/octet-stream.
TEST(StaticFiles, NamesContentTypesByExtension) {
  EXPECT_EQ(content_type_for("a/index.html"), "text/html; charset=utf-8");
  EXPECT_EQ(content_type_for("a/app.js"), "text/javascript; charset=utf-8");
  EXPECT_EQ(content_type_for("manifest.webmanifest"), "application/manifest+json");
  EXPECT_EQ(content_type_for("blob.unknown"), "application/octet-stream");
}

}  // namespace
}  // namespace quorvia::net
