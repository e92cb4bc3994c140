/*
 * Implements the "plugin:path|..." commands: text-only POSIX path operations plus lookup of
 * well-known directories. Every path helper starts from split, which drops empty parts. join and
 * resolve both end in normalize, so their results share its form. base_directory maps a page's
 * directory number onto a UserDirectories entry and appends the app identifier for the app's own
 * directories. PathCommands keeps those directories and the identifier, and registers handlers
 * that read JSON arguments, call these helpers and throw CommandError for input they cannot
 * answer.
 */
#include "core/path_commands.h"

#include "core/command_args.h"

namespace quorvia::host {
namespace paths {
namespace {

// Splits on '/' and drops empty parts: "/a//b/" gives {"a", "b"}, so leading, repeated and
// trailing slashes vanish; the views point into path.
std::vector<std::string_view> split(std::string_view path) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  // Runs while start <= size so that a final part with no slash after it is taken; after that
  // part, start becomes size + 1.
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    if (end > start) parts.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

// The path without trailing "/" (but "/" itself stays).
std::string_view trim_trailing_slashes(std::string_view path) {
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  return path;
}

// Used by dirname and basename, and through basename by extname.
void require_not_empty(std::string_view path) {
  if (path.empty()) throw CommandError("the path must not be empty");
}

}  // namespace

std::string normalize(std::string_view path) {
  // Whether the path is absolute comes from the leading '/', which split discards, so it is
  // recorded before splitting.
  const bool absolute = is_absolute(path);
  std::vector<std::string_view> kept;
  for (const std::string_view part : split(path)) {
    if (part == ".") continue;
    // ".." removes the previous real part; with nothing to remove, a relative path keeps it and an
    // absolute one drops it: "a/../../b" gives "../b", and "/../x" gives "/x".
    if (part == "..") {
      if (!kept.empty() && kept.back() != "..") {
        kept.pop_back();
      } else if (!absolute) {
        kept.push_back(part);
      }
      continue;
    }
    kept.push_back(part);
  }
  // kept holds views into path, which lives for the whole call.
  std::string result = absolute ? "/" : "";
  for (std::size_t i = 0; i < kept.size(); ++i) {
    if (i > 0) result += '/';
    result += kept[i];
  }
  // Only a relative path can end empty, e.g. "a/.." gives "."; an absolute one gives at least "/".
  return result.empty() ? "." : result;
}

// A later absolute segment does not restart the path: {"a", "/b"} joins to "a//b" and normalizes
// to "a/b"; an empty list gives ".".
std::string join(const std::vector<std::string>& segments) {
  std::string joined;
  for (const std::string& segment : segments) {
    if (segment.empty()) continue;
    if (!joined.empty()) joined += '/';
    joined += segment;
  }
  return normalize(joined);
}

std::string resolve(const std::vector<std::string>& segments, std::string_view working_directory) {
  std::vector<std::string> from_last_absolute;
  // Walks backwards, putting each segment in front, and stops after the first absolute one: {"/x",
  // "a", "/y", "b"} keeps {"/y", "b"} and gives "/y/b".
  for (auto segment = segments.rbegin(); segment != segments.rend(); ++segment) {
    from_last_absolute.insert(from_last_absolute.begin(), *segment);
    if (is_absolute(*segment)) break;
  }
  // With no segments, or none absolute, the working directory goes in front; an empty or relative
  // working directory is refused.
  if (from_last_absolute.empty() || !is_absolute(from_last_absolute.front())) {
    if (!is_absolute(working_directory)) {
      throw CommandError("cannot resolve a relative path: the working directory is not known");
    }
    from_last_absolute.insert(from_last_absolute.begin(), std::string(working_directory));
  }
  return join(from_last_absolute);
}

std::string dirname(std::string_view path) {
  require_not_empty(path);
  // Trailing slashes go first, so "a/b/" has the parent "a".
  const std::string_view trimmed = trim_trailing_slashes(path);
  if (trimmed == "/") throw CommandError("\"/\" has no parent directory");
  const std::size_t slash = trimmed.rfind('/');
  if (slash == std::string_view::npos) return ".";
  // A slash at index 0 keeps "/" as the parent of "/a"; otherwise the prefix loses its trailing
  // slashes, so "/a//b" gives "/a".
  return std::string(trim_trailing_slashes(trimmed.substr(0, slash == 0 ? 1 : slash)));
}

std::string basename(std::string_view path, std::string_view ext) {
  require_not_empty(path);
  const std::string_view trimmed = trim_trailing_slashes(path);
  if (trimmed == "/") throw CommandError("\"/\" has no file name");
  const std::size_t slash = trimmed.rfind('/');
  std::string_view name = slash == std::string_view::npos ? trimmed : trimmed.substr(slash + 1);
  // A name no longer than ext stays whole, so the name "html" with ext "html" stays "html".
  if (!ext.empty() && name.size() > ext.size() && name.ends_with(ext)) {
    name.remove_suffix(ext.size());
    // "html" cuts ".html", as ".html" does.
    if (!ext.starts_with('.') && name.size() > 1 && name.back() == '.') name.remove_suffix(1);
  }
  return std::string(name);
}

std::string extname(std::string_view path) {
  // basename raises the errors for an empty path and for "/".
  const std::string name = basename(path);
  const std::size_t dot = name.rfind('.');
  // A leading dot names a hidden file, not an extension.
  if (dot == std::string::npos || dot == 0 || name == "..") {
    // ".." needs its own test because its last dot is at index 1, not 0.
    throw CommandError("\"" + std::string(path) + "\" has no extension");
  }
  // Everything after the last dot: "archive.tar.gz" gives "gz", and "a." gives an empty string.
  return name.substr(dot + 1);
}

bool is_absolute(std::string_view path) { return path.starts_with('/'); }

}  // namespace paths

namespace {

// Returns a reference to the caller's string, not a copy, so it is valid only as long as that
// string is.
const std::string& known(const std::string& directory, const char* name) {
  if (directory.empty()) {
    throw CommandError(std::string("the ") + name + " directory is not known on this system");
  }
  return directory;
}

std::vector<std::string> paths_arg(const boost::json::object& args) {
  std::vector<std::string> segments;
  // Each element must be a JSON string and is copied; a single non-string element fails the whole
  // call.
  for (const boost::json::value& segment : array_arg(args, "paths")) {
    if (!segment.is_string()) throw CommandError("argument \"paths\" must be a list of strings");
    segments.emplace_back(segment.get_string());
  }
  return segments;
}

}  // namespace

std::string base_directory(std::uint64_t directory, const UserDirectories& dirs,
                           std::string_view identifier) {
  // The app's own directory is the user's one plus the identifier: config "/home/u/.config" with
  // identifier "app.id" gives "/home/u/.config/app.id".
  const auto app = [&](const std::string& base, const char* name) {
    return paths::join({known(base, name), std::string(identifier)});
  };
  // The range is checked before the cast because the enum's underlying type has 8 bits: casting
  // 257 would yield 1 and answer as audio.
  if (directory < static_cast<std::uint64_t>(BaseDirectory::audio) ||
      directory > static_cast<std::uint64_t>(BaseDirectory::template_files)) {
    throw CommandError("unknown base directory " + std::to_string(directory));
  }
  switch (static_cast<BaseDirectory>(directory)) {
    case BaseDirectory::audio:
      return known(dirs.audio, "music");
    case BaseDirectory::cache:
      return known(dirs.cache, "cache");
    case BaseDirectory::config:
      return known(dirs.config, "configuration");
    case BaseDirectory::data:
    // Both data numbers, and their app forms below, resolve to the same path.
    case BaseDirectory::local_data:
      return known(dirs.data, "data");
    case BaseDirectory::document:
      return known(dirs.document, "documents");
    case BaseDirectory::download:
      return known(dirs.download, "downloads");
    case BaseDirectory::picture:
      return known(dirs.picture, "pictures");
    case BaseDirectory::public_share:
      return known(dirs.public_share, "public share");
    case BaseDirectory::video:
      return known(dirs.video, "videos");
    case BaseDirectory::resource:
      return known(dirs.resource, "resource");
    case BaseDirectory::temp:
      return known(dirs.temp, "temporary");
    case BaseDirectory::app_config:
      return app(dirs.config, "configuration");
    case BaseDirectory::app_data:
    case BaseDirectory::app_local_data:
      return app(dirs.data, "data");
    case BaseDirectory::app_cache:
      return app(dirs.cache, "cache");
    case BaseDirectory::app_log:
      // Logs and fonts are sub-directories of data, not UserDirectories entries of their own.
      return paths::join({app(dirs.data, "data"), "logs"});
    case BaseDirectory::desktop:
      return known(dirs.desktop, "desktop");
    case BaseDirectory::executable:
      return known(dirs.executable, "executable");
    case BaseDirectory::font:
      return paths::join({known(dirs.data, "data"), "fonts"});
    case BaseDirectory::home:
      return known(dirs.home, "home");
    case BaseDirectory::runtime:
      return known(dirs.runtime, "runtime");
    case BaseDirectory::template_files:
      return known(dirs.templates, "templates");
  }
  // Every value that passes the range check has a case above, so none of them reaches this line.
  throw CommandError("unknown base directory " + std::to_string(directory));
}

PathCommands::PathCommands(UserDirectories dirs, std::string identifier)
    : dirs_(std::move(dirs)), identifier_(std::move(identifier)) {}

void PathCommands::register_with(CommandRouter& router) {
  using boost::json::object;
  using boost::json::value;
  // A missing ext becomes an empty string, which basename treats as nothing to cut.
  router.add("plugin:path|basename", [](const object& args, const CommandContext&) {
    const std::optional<std::string> ext = optional_string_arg(args, "ext");
    return value(paths::basename(string_arg(args, "path"), ext.value_or("")));
  });
  router.add("plugin:path|dirname", [](const object& args, const CommandContext&) {
    return value(paths::dirname(string_arg(args, "path")));
  });
  router.add("plugin:path|extname", [](const object& args, const CommandContext&) {
    return value(paths::extname(string_arg(args, "path")));
  });
  router.add("plugin:path|is_absolute", [](const object& args, const CommandContext&) {
    return value(paths::is_absolute(string_arg(args, "path")));
  });
  router.add("plugin:path|normalize", [](const object& args, const CommandContext&) {
    return value(paths::normalize(string_arg(args, "path")));
  });
  router.add("plugin:path|join", [](const object& args, const CommandContext&) {
    return value(paths::join(paths_arg(args)));
  });
  // This handler and resolve_directory capture this and read dirs_ and identifier_ when called;
  // the other handlers capture nothing.
  router.add("plugin:path|resolve", [this](const object& args, const CommandContext&) {
    return value(paths::resolve(paths_arg(args), dirs_.working_directory));
  });
  router.add("plugin:path|resolve_directory", [this](const object& args, const CommandContext&) {
    const std::string base = base_directory(unsigned_arg(args, "directory"), dirs_, identifier_);
    const std::optional<std::string> path = optional_string_arg(args, "path");
    // A missing or empty path returns the base directory itself.
    if (!path || path->empty()) return value(base);
    if (paths::is_absolute(*path)) {
      throw CommandError("the path inside a base directory must be relative, not \"" + *path +
                         "\"");
    }
    // Joined and then normalized, so "a/./b" gives the base followed by "/a/b".
    return value(paths::join({base, *path}));
  });
}

}  // namespace quorvia::host
