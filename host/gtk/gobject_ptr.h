#pragma once

#include <glib-object.h>

#include <memory>

namespace quorvia::host {

struct GObjectUnref {
  void operator()(gpointer object) const { g_object_unref(object); }
};

// Owns one reference to a GObject and drops it when it goes. Takes over a reference the caller
// already holds (a "transfer full" return value); GObjectPtr<T>(nullptr) holds none.
template <typename T>
using GObjectPtr = std::unique_ptr<T, GObjectUnref>;

template <typename T>
GObjectPtr<T> adopt(T* object) {
  return GObjectPtr<T>(object);
}

}  // namespace quorvia::host
