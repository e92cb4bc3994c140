/*
 * Queues a task on GLib's default main context as a one-shot idle source. Its destroy notify
 * deletes the heap copy once the task has run.
 */
#include "gtk/main_loop.h"

#include <glib.h>

namespace quorvia::host {

void post_to_main_loop(std::function<void()> task) {
  g_idle_add_full(
      G_PRIORITY_DEFAULT_IDLE,
      [](gpointer data) -> gboolean {
        (*static_cast<std::function<void()>*>(data))();
        return G_SOURCE_REMOVE;
      },
      new std::function<void()>(std::move(task)),
      [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
}

}  // namespace quorvia::host
