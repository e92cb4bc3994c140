#pragma once

// Drives command handlers the way the shell does: through a router with the real permission
// table, as a page at the service origin in a named window.
#include <boost/json.hpp>
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/command_router.h"
#include "core/host_config.h"
#include "core/images.h"
#include "core/page_permissions.h"
#include "core/window_shell.h"

namespace quorvia::host::testing {

inline HostConfig test_host_config() {
  BuildSettings settings;
  settings.service_origin = "https://app.quorvia.test";
  settings.bundle_identifier = "com.quorvia.desktop";
  settings.version = "3.1.49";
  return make_host_config(settings);
}

// Windows that exist only as labels, each with a web view of the same label; scripts sent to
// them are kept for the test to read.
class RecordingWindows : public WindowShell {
 public:
  void create_window(const WindowOptions& options) override { labels.push_back(options.label); }
  void add_webview(const std::string& window_label, const WebViewOptions& options) override {
    added_webviews.push_back({options.label, window_label});
  }
  std::vector<std::string> window_labels() const override { return labels; }
  std::vector<WebViewEntry> webviews() const override {
    std::vector<WebViewEntry> entries;
    for (const std::string& label : labels) entries.push_back({label, label});
    entries.insert(entries.end(), added_webviews.begin(), added_webviews.end());
    return entries;
  }
  void run_script(const std::string& label, const std::string& script) override {
    scripts.push_back({label, script});
  }

  struct Script {
    std::string label;
    std::string text;
  };
  std::vector<std::string> labels = {"main", "meeting-1"};
  std::vector<WebViewEntry> added_webviews;
  std::vector<Script> scripts;
};

class PageCalls {
 public:
  PageCalls()
      : config(test_host_config()),
        permissions(make_page_permissions(config)),
        router(permissions) {}

  // The handler's answer; fails the test when the call fails.
  boost::json::value call(const std::string& command, boost::json::object args = {},
                          const std::string& window = "main") {
    const CommandResult result = invoke(command, std::move(args), window);
    EXPECT_TRUE(result.ok()) << command << ": " << result.error;
    return result.value;
  }

  // The error of a call that must fail.
  std::string error(const std::string& command, boost::json::object args = {},
                    const std::string& window = "main") {
    const CommandResult result = invoke(command, std::move(args), window);
    EXPECT_FALSE(result.ok()) << command << " answered " << boost::json::serialize(result.value);
    return result.error;
  }

  CommandResult invoke(const std::string& command, boost::json::object args,
                       const std::string& window = "main") const {
    return router.invoke({command, window, "https://app.quorvia.test/", std::move(args)});
  }

  HostConfig config;
  PermissionTable permissions;
  CommandRouter router;
};

// For handlers that need an image decoder but are never given an image.
class NoDecoder : public ImageDecoder {
 public:
  std::shared_ptr<Image> decode(std::span<const std::uint8_t>) const override {
    throw std::runtime_error("no decoder");
  }
  std::shared_ptr<Image> decode_file(const std::string&) const override {
    throw std::runtime_error("no decoder");
  }
};

}  // namespace quorvia::host::testing
