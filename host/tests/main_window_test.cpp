// Runs the real GTK window and WebKit web view; needs a display (the test run uses Xvfb).
#include "gtk/main_window.h"

#include <gtest/gtest.h>
#include <webkit/webkit.h>

#include <filesystem>
#include <fstream>

namespace quorvia::host {
namespace {

// Spins the GTK main loop until done() holds or the time runs out.
template <typename Predicate>
bool run_loop_until(Predicate done, int timeout_ms) {
  const gint64 deadline = g_get_monotonic_time() + gint64{timeout_ms} * 1000;
  while (!done() && g_get_monotonic_time() < deadline) g_main_context_iteration(nullptr, FALSE);
  return done();
}

TEST(MainWindow, LoadsThePageAtTheConfiguredUrl) {
  ASSERT_TRUE(gtk_init_check()) << "no display; run under xvfb-run";
  const auto page = std::filesystem::temp_directory_path() / "quorvia-host-test.html";
  std::ofstream(page) << "<title>Quorvia host test</title><p>hello</p>";

  WindowSettings settings;
  settings.url = "file://" + page.string();
  GtkWindow* window = open_window(nullptr, settings);
  auto* web_view = WEBKIT_WEB_VIEW(window_web_view(window));

  const bool loaded = run_loop_until(
      [&] {
        const char* title = webkit_web_view_get_title(web_view);
        return title && std::string_view(title) == "Quorvia host test";
      },
      30000);
  EXPECT_TRUE(loaded) << "page title never arrived";
  EXPECT_STREQ(gtk_window_get_title(window), "Quorvia");
  int width = 0;
  int height = 0;
  gtk_window_get_default_size(window, &width, &height);
  EXPECT_EQ(width, 1600);
  EXPECT_EQ(height, 900);

  gtk_window_destroy(window);
  std::filesystem::remove(page);
}

}  // namespace
}  // namespace quorvia::host
