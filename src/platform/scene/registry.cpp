/*
 * Looks up behaviour types and their fields by name, and turns the JSON values of scene files into
 * typed field values. A reader returns an empty string on success, or a message that leaves naming
 * the file and object to its caller. Plain values and templates are stored at once, while object
 * and behaviour references are only queued with LoadContext::Defer and stay unresolved until the
 * queue runs. A field handed to a reference reader must therefore keep its address until then.
 */
#include "platform/scene/registry.h"

#include <charconv>

#include "platform/scene/engine.h"
#include "platform/scene/object.h"

namespace rf {

// Built on first use, because behaviours register from static initialisers, whose order across
// source files is not fixed.
Registry& Registry::Instance() {
  static Registry r;
  return r;
}

const BehaviourType* Registry::Find(std::string_view name) const {
  auto it = types_.find(name);
  return it == types_.end() ? nullptr : it->second.get();
}

// A name added twice yields the entry already there, with its fields and ops kept. Entries live
// behind unique_ptr, so the reference stays valid as more types are added.
BehaviourType& Registry::Add(std::string name) {
  auto& slot = types_[name];
  if (!slot) slot = std::make_unique<BehaviourType>();
  slot->name = std::move(name);
  return *slot;
}

std::vector<std::string> Registry::Names() const {
  std::vector<std::string> out;
  for (auto& [k, v] : types_) out.push_back(k);
  return out;
}

// An exact name wins over a series: with a field "slot2" and a series "slot", the key "slot2"
// finds the field, while "slot3" finds the series with index 3. The bare key "slot" leaves the
// index at -1, meaning the whole array.
const FieldDesc* BehaviourType::FindField(std::string_view key, int* seriesIndex) const {
  *seriesIndex = -1;
  for (auto& f : fields)
    if (f.name == key) return &f;
  // A numbered series: name + digits.
  for (auto& f : fields) {
    if (!f.series || key.size() <= f.name.size() || key.substr(0, f.name.size()) != f.name) continue;
    std::string_view digits = key.substr(f.name.size());
    int n = 0;
    auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    // The digits must fill the rest of the key, so "slot1x" is refused, and so is "slot-1", which
    // from_chars would read as a number. The upper bound limits how far one key can make the
    // series vector grow.
    if (ec == std::errc() && p == digits.data() + digits.size() && n >= 0 && n < 100000) {
      *seriesIndex = n;
      return &f;
    }
  }
  return nullptr;
}

std::string ReadValue(const Json& v, int& out) {
  if (v.is_number_integer()) {
    out = v.get<int>();
    return {};
  }
  // 3.0 equals its truncated value and is read as 3; 2.5 truncates to 2 and is refused.
  if (v.is_number_float() && v.get<double>() == double(int64_t(v.get<double>()))) {
    out = int(v.get<double>());
    return {};
  }
  return "expected a whole number";
}

std::string ReadValue(const Json& v, float& out) {
  if (!v.is_number()) return "expected a number";
  out = v.get<float>();
  return {};
}

std::string ReadValue(const Json& v, bool& out) {
  if (!v.is_boolean()) return "expected true or false";
  out = v.get<bool>();
  return {};
}

std::string ReadValue(const Json& v, std::string& out) {
  if (!v.is_string()) return "expected a string";
  out = v.get<std::string>();
  return {};
}

std::string ReadValue(const Json& v, Vec2& out) {
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return "expected [x, y]";
  out = {v[0].get<float>(), v[1].get<float>()};
  return {};
}

std::string ReadValue(const Json& v, Color& out) {
  if (v.is_string()) {
    // "#rrggbb" or "#rrggbbaa"
    std::string s = v.get<std::string>();
    if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
      unsigned vals[4] = {255, 255, 255, 255};
      // Seven characters give three passes, so alpha keeps its preset 255; nine give four.
      // "#ff8000" becomes 255, 128, 0, 255.
      for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
        auto [p, ec] = std::from_chars(s.data() + 1 + i * 2, s.data() + 3 + i * 2, vals[i], 16);
        // from_chars stops quietly at the first non-hex character, so a pair such as "1g" is
        // caught only by checking where it stopped.
        if (ec != std::errc() || p != s.data() + 3 + i * 2) return "expected a colour \"#rrggbb[aa]\"";
      }
      out = {vals[0] / 255.f, vals[1] / 255.f, vals[2] / 255.f, vals[3] / 255.f};
      return {};
    }
    return "expected a colour \"#rrggbb[aa]\"";
  }
  if (!v.is_array() || (v.size() != 3 && v.size() != 4)) return "expected [r, g, b(, a)] from 0 to 1";
  for (auto& c : v)
    if (!c.is_number()) return "expected [r, g, b(, a)] from 0 to 1";
  out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v.size() == 4 ? v[3].get<float>() : 1.0f};
  return {};
}

std::string ReadValue(const Json& v, ObjectRef& out, LoadContext& ctx) {
  if (v.is_null()) {
    out = {};
    return {};
  }
  if (!v.is_string()) return "expected the name or id of an object";
  std::string ref = v.get<std::string>();
  // The object named may come later in the file, so the lookup waits. The name is captured by
  // copy, but `out` and `ctx` by reference: both must outlive the queued call.
  ctx.Defer([&out, ref, &ctx]() -> std::string {
    std::string err;
    out.handle = ctx.ResolveObject(ref, &err);
    return err;
  });
  return {};
}

std::string ReadValue(const Json& v, TemplateRef& out, LoadContext& ctx) {
  if (v.is_null() || (v.is_string() && v.get<std::string>().empty())) {
    out = {};
    return {};
  }
  if (!v.is_string()) return "expected a template name";
  std::string err;
  out.tmpl = ctx.ResolveTemplate(v.get<std::string>(), &err);
  return out.tmpl ? std::string{} : err;
}

std::string ReadBehaviourRef(const Json& v, Handle& handle, Behaviour*& ptr, std::string_view typeName,
                             LoadContext& ctx) {
  if (v.is_null()) {
    handle = {};
    ptr = nullptr;
    return {};
  }
  if (!v.is_string()) return "expected the name or id of an object";
  std::string ref = v.get<std::string>();
  std::string type(typeName);
  ctx.Defer([&handle, &ptr, ref, type, &ctx]() -> std::string {
    std::string err;
    handle = ctx.ResolveObject(ref, &err);
    if (!err.empty()) return err;
    // An object without the behaviour is a load error; the handle is already set by then, but the
    // null pointer keeps Ref::get() null.
    GameObject* o = detail::ResolveHandle(handle);
    ptr = o ? o->GetByTypeName(type) : nullptr;
    if (!ptr) return "object '" + ref + "' has no " + type;
    return {};
  });
  return {};
}

}  // namespace rf
