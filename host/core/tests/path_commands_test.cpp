#include "core/path_commands.h"

#include <gtest/gtest.h>

#include "page_calls.h"

namespace quorvia::host {
namespace {

namespace json = boost::json;

TEST(Paths, Normalize) {
  const std::pair<const char*, const char*> cases[] = {
      {"", "."},
      {".", "."},
      {"/", "/"},
      {"//a//b/", "/a/b"},
      {"a/./b/../c", "a/c"},
      {"/a/b/../../..", "/"},
      {"/../x", "/x"},
      {"../a/../../b", "../../b"},
      {"a/..", "."},
      {"./a/b/.", "a/b"},
  };
  for (const auto& [path, normalized] : cases)
    EXPECT_EQ(paths::normalize(path), normalized) << path;
}

TEST(Paths, JoinAndResolve) {
  struct Case {
    std::vector<std::string> segments;
    const char* joined;
    const char* resolved;  // against /home/ada
  };
  const Case cases[] = {
      {{"a", "b", "c.txt"}, "a/b/c.txt", "/home/ada/a/b/c.txt"},
      {{"/data", "quorvia", "../logs/"}, "/data/logs", "/data/logs"},
      {{"a", "/abs", "b"}, "a/abs/b", "/abs/b"},
      {{"", "a", ""}, "a", "/home/ada/a"},
      {{}, ".", "/home/ada"},
      {{"..", ".."}, "../..", "/"},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(paths::join(test.segments), test.joined) << test.joined;
    EXPECT_EQ(paths::resolve(test.segments, "/home/ada"), test.resolved) << test.resolved;
  }
  EXPECT_EQ(paths::resolve({"/x", "y"}, ""), "/x/y");
  EXPECT_THROW(paths::resolve({"y"}, ""), CommandError);
}

TEST(Paths, PartsOfAPath) {
  struct Case {
    const char* path;
    const char* dirname;   // nullptr: an error
    const char* basename;  // nullptr: an error
    const char* extname;   // nullptr: an error
  };
  const Case cases[] = {
      {"/a/b/index.html", "/a/b", "index.html", "html"},
      {"/a/b/", "/a", "b", nullptr},
      {"archive.tar.gz", ".", "archive.tar.gz", "gz"},
      {"/top", "/", "top", nullptr},
      {"//a//b", "//a", "b", nullptr},
      {"/home/.bashrc", "/home", ".bashrc", nullptr},
      {"trailing.", ".", "trailing.", ""},
      {"/", nullptr, nullptr, nullptr},
      {"", nullptr, nullptr, nullptr},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.path);
    if (test.dirname) {
      EXPECT_EQ(paths::dirname(test.path), test.dirname);
    } else {
      EXPECT_THROW(paths::dirname(test.path), CommandError);
    }
    if (test.basename) {
      EXPECT_EQ(paths::basename(test.path), test.basename);
    } else {
      EXPECT_THROW(paths::basename(test.path), CommandError);
    }
    if (test.extname) {
      EXPECT_EQ(paths::extname(test.path), test.extname);
    } else {
      EXPECT_THROW(paths::extname(test.path), CommandError);
    }
  }
}

TEST(Paths, BasenameCutsAGivenExtension) {
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"/a/app.conf", ".conf", "app"},
      {"/a/app.conf", "conf", "app"},
      {"/a/app.conf", ".json", "app.conf"},
      {"/a/.conf", ".conf", ".conf"},  // nothing would be left
  };
  for (const auto& [path, ext, name] : cases) EXPECT_EQ(paths::basename(path, ext), name) << ext;
}

TEST(Paths, IsAbsolute) {
  EXPECT_TRUE(paths::is_absolute("/"));
  EXPECT_TRUE(paths::is_absolute("/a/b"));
  EXPECT_FALSE(paths::is_absolute("a/b"));
  EXPECT_FALSE(paths::is_absolute("./a"));
  EXPECT_FALSE(paths::is_absolute(""));
}

UserDirectories test_directories() {
  UserDirectories dirs;
  dirs.home = "/home/ada";
  dirs.config = "/home/ada/.config";
  dirs.data = "/home/ada/.local/share";
  dirs.cache = "/home/ada/.cache";
  dirs.executable = "/home/ada/.local/bin";
  dirs.desktop = "/home/ada/Desktop";
  dirs.document = "/home/ada/Documents";
  dirs.download = "/home/ada/Downloads";
  dirs.picture = "/home/ada/Pictures";
  dirs.video = "/home/ada/Videos";
  dirs.audio = "/home/ada/Music";
  dirs.public_share = "/home/ada/Public";
  dirs.templates = "/home/ada/Templates";
  dirs.temp = "/tmp";
  dirs.resource = "/opt/quorvia";
  dirs.working_directory = "/home/ada/work";
  // runtime stays unknown, as on a system without $XDG_RUNTIME_DIR.
  return dirs;
}

TEST(PathCommands, ResolvesBaseDirectoriesByTheirNumbers) {
  const std::pair<int, const char*> cases[] = {
      {1, "/home/ada/Music"},
      {2, "/home/ada/.cache"},
      {3, "/home/ada/.config"},
      {4, "/home/ada/.local/share"},
      {5, "/home/ada/.local/share"},
      {6, "/home/ada/Documents"},
      {7, "/home/ada/Downloads"},
      {8, "/home/ada/Pictures"},
      {9, "/home/ada/Public"},
      {10, "/home/ada/Videos"},
      {11, "/opt/quorvia"},
      {12, "/tmp"},
      {13, "/home/ada/.config/com.quorvia.desktop"},
      {14, "/home/ada/.local/share/com.quorvia.desktop"},
      {15, "/home/ada/.local/share/com.quorvia.desktop"},
      {16, "/home/ada/.cache/com.quorvia.desktop"},
      {17, "/home/ada/.local/share/com.quorvia.desktop/logs"},
      {18, "/home/ada/Desktop"},
      {19, "/home/ada/.local/bin"},
      {20, "/home/ada/.local/share/fonts"},
      {21, "/home/ada"},
      {23, "/home/ada/Templates"},
  };
  const UserDirectories dirs = test_directories();
  for (const auto& [number, path] : cases) {
    EXPECT_EQ(base_directory(number, dirs, "com.quorvia.desktop"), path) << number;
  }
}

class PathCommandsTest : public ::testing::Test, public testing::PageCalls {
 protected:
  PathCommandsTest() : commands(test_directories(), config.identifier) {
    commands.register_with(router);
  }
  PathCommands commands;
};

TEST_F(PathCommandsTest, AnswersPagesInTheirShapes) {
  EXPECT_EQ(call("plugin:path|join", {{"paths", {"/data", "users", "..", "avatar.png"}}}),
            json::value("/data/avatar.png"));
  EXPECT_EQ(call("plugin:path|resolve", {{"paths", {"notes", "a.txt"}}}),
            json::value("/home/ada/work/notes/a.txt"));
  EXPECT_EQ(call("plugin:path|normalize", {{"path", "/a/./b/../c/"}}), json::value("/a/c"));
  EXPECT_EQ(call("plugin:path|basename", {{"path", "/a/app.conf"}, {"ext", ".conf"}}),
            json::value("app"));
  EXPECT_EQ(call("plugin:path|basename", {{"path", "/a/app.conf"}, {"ext", nullptr}}),
            json::value("app.conf"));
  EXPECT_EQ(call("plugin:path|dirname", {{"path", "/a/b"}}), json::value("/a"));
  EXPECT_EQ(call("plugin:path|extname", {{"path", "/a/b.png"}}), json::value("png"));
  EXPECT_EQ(call("plugin:path|is_absolute", {{"path", "a"}}), json::value(false));
  EXPECT_EQ(call("plugin:path|resolve_directory", {{"directory", 14}}),
            json::value("/home/ada/.local/share/com.quorvia.desktop"));
  EXPECT_EQ(call("plugin:path|resolve_directory", {{"directory", 11}, {"path", "icons/x.png"}}),
            json::value("/opt/quorvia/icons/x.png"));
}

TEST_F(PathCommandsTest, RefusesBadArgumentsWithAMessage) {
  struct Case {
    const char* command;
    json::object args;
    const char* message;
  };
  const Case cases[] = {
      {"plugin:path|join", {{"paths", "a/b"}}, "argument \"paths\" must be an array"},
      {"plugin:path|join", {{"paths", {"a", 1}}}, "argument \"paths\" must be a list of strings"},
      {"plugin:path|normalize", {}, "argument \"path\" must be a string"},
      {"plugin:path|extname", {{"path", "/a/README"}}, "\"/a/README\" has no extension"},
      {"plugin:path|dirname", {{"path", "/"}}, "\"/\" has no parent directory"},
      {"plugin:path|basename", {{"path", ""}}, "the path must not be empty"},
      {"plugin:path|resolve_directory", {{"directory", 0}}, "unknown base directory 0"},
      {"plugin:path|resolve_directory", {{"directory", 257}}, "unknown base directory 257"},
      {"plugin:path|resolve_directory",
       {{"directory", "AppData"}},
       "argument \"directory\" must be a number"},
      {"plugin:path|resolve_directory",
       {{"directory", 22}},
       "the runtime directory is not known on this system"},
      {"plugin:path|resolve_directory",
       {{"directory", 14}, {"path", "/etc"}},
       "the path inside a base directory must be relative, not \"/etc\""},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(error(test.command, test.args), test.message) << test.command;
  }
}

}  // namespace
}  // namespace quorvia::host
