#pragma once
// The behaviour registry: every behaviour class registers its name, its scene-set fields and the
// operations that controls, scheduled calls and named messages may call by name.
//
//   class Door : public Behaviour {
//    public:
//     float speed = 1;
//     ObjectRef target;
//     void Open();
//     static void Describe(TypeBuilder<Door>& t) {
//       t.Field("speed", &Door::speed).Field("target", &Door::target).Op("Open", &Door::Open);
//     }
//   };
//   RF_REGISTER_BEHAVIOUR(Door)
#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/scene/refs.h"

namespace rf {

using Json = nlohmann::json;

/// What a field reader may ask while a file is being loaded. Errors name file, object and field.
class LoadContext {
 public:
  virtual ~LoadContext() = default;
  /// Resolves a reference to an object of the file being loaded (by id, else by unique name).
  virtual Handle ResolveObject(std::string_view ref, std::string* error) = 0;
  /// Resolves a template by name, loading it if needed.
  virtual const Template* ResolveTemplate(std::string_view name, std::string* error) = 0;
  /// Runs `fn` once every object of the file exists; a non-empty return is a load error.
  virtual void Defer(std::function<std::string()> fn) = 0;
};

struct FieldDesc {
  std::string name;
  bool series = false;  ///< a numbered series: file keys name0, name1, ... or one array under `name`
  /// Reads one value. For a series, `index` is the element (-1: the whole array).
  std::function<std::string(Behaviour&, const Json&, int index, LoadContext&)> read;
};

struct OpDesc {
  std::function<void(Behaviour&)> call0;
  std::function<void(Behaviour&, int)> call1;
  std::function<void(Behaviour&, float)> message;
};

/// Bits of BehaviourType::stepHooks: the per-step hooks a type overrides (kAllStepHooks), and
/// whether it answers presses (OnPress).
enum StepHook : uint8_t {
  kHookFixedStep = 1, kHookFrame = 2, kHookAfterFrame = 4, kAllStepHooks = 7, kHookPress = 8,
  kHookContact = 16,  ///< any of the trigger and collision hooks
};

struct BehaviourType {
  std::string name;
  std::function<std::unique_ptr<Behaviour>()> make;
  /// StepHook bits of the hooks the class overrides; the engine's step walks pass over objects
  /// that have none of the hook in question.
  uint8_t stepHooks = kAllStepHooks | kHookPress | kHookContact;
  std::vector<FieldDesc> fields;
  std::map<std::string, OpDesc, std::less<>> ops;
  /// Registered names of the classes this one extends: a reference to one of them (a Ref<UiText>
  /// field, a "set" override) also finds this behaviour.
  std::vector<std::string> bases;

  bool IsA(std::string_view typeName) const {
    if (name == typeName) return true;
    for (const std::string& b : bases)
      if (b == typeName) return true;
    return false;
  }

  const FieldDesc* FindField(std::string_view key, int* seriesIndex) const;
  const OpDesc* FindOp(std::string_view op) const {
    auto it = ops.find(op);
    return it == ops.end() ? nullptr : &it->second;
  }
};

class Registry {
 public:
  static Registry& Instance();
  const BehaviourType* Find(std::string_view name) const;
  BehaviourType& Add(std::string name);
  std::vector<std::string> Names() const;

 private:
  std::map<std::string, std::unique_ptr<BehaviourType>, std::less<>> types_;
};

// ---------------------------------------------------------------- field codecs
std::string ReadValue(const Json& v, int& out);
std::string ReadValue(const Json& v, float& out);
std::string ReadValue(const Json& v, bool& out);
std::string ReadValue(const Json& v, std::string& out);
std::string ReadValue(const Json& v, Vec2& out);
std::string ReadValue(const Json& v, Color& out);
std::string ReadValue(const Json& v, std::map<std::string, bool, std::less<>>& out);
std::string ReadValue(const Json& v, ObjectRef& out, LoadContext& ctx);
std::string ReadValue(const Json& v, TemplateRef& out, LoadContext& ctx);
std::string ReadBehaviourRef(const Json& v, Handle& handle, Behaviour*& ptr, std::string_view typeName, LoadContext& ctx);

template <class M>
std::string ReadField(const Json& v, M& out, LoadContext& ctx) {
  if constexpr (requires { ReadValue(v, out, ctx); }) {
    return ReadValue(v, out, ctx);
  } else if constexpr (IsRef<M>::value) {
    const char* tn = TypeNameOf<typename IsRef<M>::type>();
    return ReadBehaviourRef(v, out.handle_, out.ptr_, tn ? tn : "", ctx);
  } else {
    return ReadValue(v, out);
  }
}

template <class T>
struct IsVector : std::false_type {};
template <class E>
struct IsVector<std::vector<E>> : std::true_type {};

/// Describes behaviour class T. With a second argument P it describes a part of T: a member object of
/// class P (a panel of an interface, say) whose fields and operations are T's own in scene files and
/// controls, listed by P next to its code (see Part).
template <class T, class P = T>
class TypeBuilder {
  static constexpr bool kWhole = std::is_same_v<T, P>;
  using PartPtr = std::conditional_t<kWhole, std::nullptr_t, P T::*>;

 public:
  explicit TypeBuilder(BehaviourType& t)
    requires kWhole
      : t_(t) {}
  TypeBuilder(BehaviourType& t, PartPtr part) : t_(t), part_(part) {}

  /// Declares that T extends the registered class `name` (list its fields again with Field).
  TypeBuilder& Base(const char* name) {
    t_.bases.emplace_back(name);
    return *this;
  }

  /// Registers member object `part` of T as part of T: Q::Describe(TypeBuilder<T, Q>&) lists its fields
  /// and operations, which scene files and controls then reach as T's own.
  template <class Q>
    requires kWhole
  TypeBuilder& Part(Q T::*part) {
    TypeBuilder<T, Q> b(t_, part);
    Q::Describe(b);
    return *this;
  }

  /// A scene-set field. std::vector fields are numbered series (name0, name1, ... or an array).
  template <class M, class B>
    requires std::is_base_of_v<B, P>
  TypeBuilder& Field(const char* name, M B::*member) {
    FieldDesc f;
    f.name = name;
    const PartPtr part = part_;
    if constexpr (IsVector<M>::value) {
      f.series = true;
      f.read = [member, part](Behaviour& b, const Json& v, int index, LoadContext& ctx) -> std::string {
        auto& vec = Of(b, part).*member;
        if (index < 0) {
          if (!v.is_array()) return "expected an array";
          vec.clear();
          vec.resize(v.size());
          for (size_t i = 0; i < v.size(); ++i)
            if (auto e = ReadField(v[i], vec[i], ctx); !e.empty()) return "[" + std::to_string(i) + "]: " + e;
          return {};
        }
        if (vec.size() <= size_t(index)) vec.resize(size_t(index) + 1);
        using E = typename M::value_type;
        if constexpr (std::is_same_v<E, ObjectRef> || IsRef<E>::value) {
          // A reference resolves once the whole file exists, and a later numbered key may grow (and
          // move) the vector meanwhile: resolve into a temporary, then copy it in by its number.
          auto resolved = std::make_shared<E>();
          if (auto e = ReadField(v, *resolved, ctx); !e.empty()) return e;
          Behaviour* self = &b;
          const size_t at = size_t(index);
          ctx.Defer([self, member, part, at, resolved]() -> std::string {
            auto& series = Of(*self, part).*member;
            if (series.size() <= at) series.resize(at + 1);
            series[at] = *resolved;
            return {};
          });
          return {};
        }
        return ReadField(v, vec[size_t(index)], ctx);
      };
    } else {
      f.read = [member, part](Behaviour& b, const Json& v, int, LoadContext& ctx) {
        return ReadField(v, Of(b, part).*member, ctx);
      };
    }
    t_.fields.push_back(std::move(f));
    return *this;
  }
  /// An operation without argument, callable by controls and scheduled calls.
  template <class B>
    requires std::is_base_of_v<B, P>
  TypeBuilder& Op(const char* name, void (B::*fn)()) {
    t_.ops[name].call0 = [fn, part = part_](Behaviour& b) { (Of(b, part).*fn)(); };
    return *this;
  }
  /// An operation with one int (an item id, a scene number), callable by controls.
  template <class B>
    requires std::is_base_of_v<B, P>
  TypeBuilder& Op(const char* name, void (B::*fn)(int)) {
    t_.ops[name].call1 = [fn, part = part_](Behaviour& b, int v) { (Of(b, part).*fn)(v); };
    return *this;
  }
  /// A named message with one float, delivered by GameObject::SendMessage.
  template <class B>
    requires std::is_base_of_v<B, P>
  TypeBuilder& Message(const char* name, void (B::*fn)(float)) {
    t_.ops[name].message = [fn, part = part_](Behaviour& b, float v) { (Of(b, part).*fn)(v); };
    return *this;
  }

 private:
  /// The described object inside behaviour `b`: the behaviour itself, or its part.
  static P& Of(Behaviour& b, PartPtr part) {
    if constexpr (kWhole) return static_cast<T&>(b);
    else return static_cast<T&>(b).*part;
  }

  BehaviourType& t_;
  PartPtr part_{};
};

template <class T>
concept Describable = requires(TypeBuilder<T>& b) { T::Describe(b); };

/// The StepHook bits of the hooks T (or a base between it and Behaviour) overrides, OnPress and the
/// contact hooks included.
template <class T>
constexpr uint8_t StepHooksOf() {
  uint8_t h = 0;
  if constexpr (!std::is_same_v<decltype(&T::OnFixedStep), void (Behaviour::*)(float)>) h |= kHookFixedStep;
  if constexpr (!std::is_same_v<decltype(&T::OnFrame), void (Behaviour::*)(float)>) h |= kHookFrame;
  if constexpr (!std::is_same_v<decltype(&T::OnAfterFrame), void (Behaviour::*)()>) h |= kHookAfterFrame;
  if constexpr (!std::is_same_v<decltype(&T::OnPress), bool (Behaviour::*)()>) h |= kHookPress;
  using Contact = void (Behaviour::*)(GameObject&);
  if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), Contact> ||
                !std::is_same_v<decltype(&T::OnTriggerStay), Contact> ||
                !std::is_same_v<decltype(&T::OnTriggerLeave), Contact> ||
                !std::is_same_v<decltype(&T::OnCollisionEnter), Contact> ||
                !std::is_same_v<decltype(&T::OnCollisionStay), Contact>)
    h |= kHookContact;
  return h;
}

template <class T>
bool RegisterBehaviour(const char* name) {
  BehaviourType& t = Registry::Instance().Add(name);
  t.make = [] { return std::make_unique<T>(); };
  t.stepHooks = StepHooksOf<T>();
  detail::TypeName<T>::value = t.name.c_str();
  if constexpr (Describable<T>) {
    TypeBuilder<T> b(t);
    T::Describe(b);
  }
  return true;
}

}  // namespace rf

#define RF_REGISTER_BEHAVIOUR(T) \
  namespace {                    \
  const bool rf_registered_##T = ::rf::RegisterBehaviour<T>(#T); \
  }
