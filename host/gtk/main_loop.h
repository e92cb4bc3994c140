#pragma once

#include <functional>

namespace quorvia::host {

// Runs task on the thread of GLib's default main context (GTK's) when it is next idle. Safe to
// call from any thread; the one way host code hands work back to the UI thread.
void post_to_main_loop(std::function<void()> task);

}  // namespace quorvia::host
