#pragma once
// A move-only owner of one GObject reference.
//
// Ownership is always spelled out at the point where a pointer comes in:
// adopt() takes over a reference the caller already owns (a constructor's
// full reference, a transfer-full return), retain() adds one of its own
// (a borrowed pointer), ref_sink() takes a floating reference or adds one.

#include <glib-object.h>

#include <utility>

namespace vitrine::glib {

template <class T>
class GObjectPtr {
 public:
  GObjectPtr() = default;
  GObjectPtr(GObjectPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  GObjectPtr& operator=(GObjectPtr&& other) noexcept {
    if (this != &other) reset(std::exchange(other.object_, nullptr));
    return *this;
  }
  GObjectPtr(const GObjectPtr&) = delete;
  GObjectPtr& operator=(const GObjectPtr&) = delete;
  ~GObjectPtr() { reset(); }

  [[nodiscard]] static GObjectPtr adopt(T* object) { return GObjectPtr(object); }
  [[nodiscard]] static GObjectPtr retain(T* object) {
    if (object != nullptr) g_object_ref(object);
    return GObjectPtr(object);
  }
  [[nodiscard]] static GObjectPtr ref_sink(T* object) {
    if (object != nullptr) g_object_ref_sink(object);
    return GObjectPtr(object);
  }

  T* get() const { return object_; }
  T* operator->() const { return object_; }
  explicit operator bool() const { return object_ != nullptr; }

  // Gives the reference to the caller (for transfer-full arguments and returns).
  [[nodiscard]] T* release() { return std::exchange(object_, nullptr); }

  void reset(T* object = nullptr) {
    T* old = std::exchange(object_, object);
    if (old != nullptr) g_object_unref(old);
  }

 private:
  explicit GObjectPtr(T* object) : object_(object) {}
  T* object_ = nullptr;
};

// A signal connection that is broken when this object goes, unless the
// instance has gone first (the connection died with it). Keeps its own weak
// pointer to the instance, so it never touches a finalized object.
class SignalConnection {
 public:
  SignalConnection() = default;
  SignalConnection(gpointer instance, gulong id) : instance_(instance), id_(id) {
    if (instance_ != nullptr) g_object_add_weak_pointer(G_OBJECT(instance_), &instance_);
  }
  SignalConnection(SignalConnection&& other) noexcept { take(other); }
  SignalConnection& operator=(SignalConnection&& other) noexcept {
    if (this != &other) {
      disconnect();
      take(other);
    }
    return *this;
  }
  SignalConnection(const SignalConnection&) = delete;
  SignalConnection& operator=(const SignalConnection&) = delete;
  ~SignalConnection() { disconnect(); }

  void disconnect() {
    if (instance_ != nullptr) {
      if (id_ != 0 && g_signal_handler_is_connected(instance_, id_)) g_signal_handler_disconnect(instance_, id_);
      g_object_remove_weak_pointer(G_OBJECT(instance_), &instance_);
    }
    instance_ = nullptr;
    id_ = 0;
  }

 private:
  void take(SignalConnection& other) {
    instance_ = other.instance_;
    id_ = other.id_;
    if (instance_ != nullptr) {
      g_object_remove_weak_pointer(G_OBJECT(instance_), &other.instance_);
      g_object_add_weak_pointer(G_OBJECT(instance_), &instance_);
    }
    other.instance_ = nullptr;
    other.id_ = 0;
  }
  gpointer instance_ = nullptr;
  gulong id_ = 0;
};

// Connects `handler` (a plain function taking the signal's arguments and
// `data` last) and returns the connection that breaks it.
template <class Handler>
[[nodiscard]] SignalConnection connect_signal(gpointer instance, const char* signal, Handler handler, gpointer data) {
  gulong id = g_signal_connect_data(instance, signal, reinterpret_cast<GCallback>(handler), data, nullptr,
                                    static_cast<GConnectFlags>(0));
  return SignalConnection(instance, id);
}

}  // namespace vitrine::glib
