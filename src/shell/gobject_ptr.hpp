/*
 * Each deleter lets a std::unique_ptr release its GLib handle with the matching free or unref call
 * when it goes out of scope.
 */
#pragma once
// Owners for GLib and GObject handles.
#include <glib-object.h>

#include <memory>

namespace vantu {

struct GObjectUnref {
  void operator()(gpointer object) const {
    if (object) g_object_unref(object);
  }
};
template <typename T>
using GObjectPtr = std::unique_ptr<T, GObjectUnref>;

// Takes a new reference of a borrowed object.
template <typename T>
GObjectPtr<T> ref_object(T* object) {
  // A null object stays null, and no reference is taken then.
  return GObjectPtr<T>(object ? static_cast<T*>(g_object_ref(object)) : nullptr);
}

struct GFreeDeleter {
  // g_free already ignores a null pointer, so this deleter needs no check of its own.
  void operator()(gpointer p) const { g_free(p); }
};
using GCharPtr = std::unique_ptr<gchar, GFreeDeleter>;

struct GErrorDeleter {
  void operator()(GError* e) const {
    if (e) g_error_free(e);
  }
};
using GErrorPtr = std::unique_ptr<GError, GErrorDeleter>;

struct GBytesUnref {
  void operator()(GBytes* b) const {
    if (b) g_bytes_unref(b);
  }
};
using GBytesPtr = std::unique_ptr<GBytes, GBytesUnref>;

}  // namespace vantu
