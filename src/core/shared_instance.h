#pragma once
// A class's shared instance: set when its object is created if still empty. It is a handle, so an
// instance destroyed with an earlier scene reads as empty and the next scene's first object takes over.
#include "platform/scene/object.h"

namespace rf {

template <class T>
class SharedInstance {
 public:
  /// Becomes `self` if empty (or if the previous instance's object is gone). Call from OnCreate.
  void SetIfEmpty(T* self) {
    if (!get()) ref_ = Ref<T>(self);
  }
  /// The instance, or null when there is none.
  T* get() const { return ref_.get(); }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  void Clear() { ref_ = {}; }

 private:
  Ref<T> ref_;
};

}  // namespace rf
