#pragma once
// Field types that refer to other things: objects, behaviours on objects, templates; and colours.
#include <string>
#include <type_traits>

#include "platform/scene/handle.h"
#include "platform/scene/vec2.h"
#include "platform/scene/fwd.h"

namespace rf {

namespace detail {
template <class T>
struct TypeName {
  static inline const char* value = nullptr;
};
GameObject* ResolveHandle(Handle h);
}  // namespace detail

/// Registered type name of behaviour class T (set when T registers).
template <class T>
const char* TypeNameOf() {
  return detail::TypeName<T>::value;
}

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
};

/// A reference to a scene object. Reads as null once the object is destroyed.
struct ObjectRef {
  Handle handle;
  ObjectRef() = default;
  ObjectRef(Handle h) : handle(h) {}
  ObjectRef(const GameObject* o);
  GameObject* get() const { return detail::ResolveHandle(handle); }
  GameObject* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  /// Switches the referenced object on or off; an empty reference does nothing.
  void SetActive(bool on) const;
};

/// A reference to behaviour T on some object. Reads as null once that object is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* p);  // defined in object.h
  T* get() const { return detail::ResolveHandle(handle_) ? static_cast<T*>(ptr_) : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  Handle handle() const { return handle_; }

  // Filled by the scene loader.
  Handle handle_;
  Behaviour* ptr_ = nullptr;
};

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
  using type = T;
};

/// A template (prefab) by name; empty when the field was left empty.
struct TemplateRef {
  const Template* tmpl = nullptr;
  explicit operator bool() const { return tmpl != nullptr; }
};

}  // namespace rf
