/*
 * Builds game objects from JSON entries, with their behaviours, children and template copies, and
 * resolves the references between them. Build creates the objects at once and records their ids,
 * names and handles; work that must wait for other objects is queued with Defer and run by Finish,
 * so Finish comes after the last Build. Each template copy is built by a loader of its own, kept
 * until Finish, with separate ids and names. The first error is kept and stops the load, but
 * objects already created are left to the caller, who finds handles in built().
 */
#include "platform/content/scene_loader.h"

#include <algorithm>

#include "platform/content/repeat_entries.h"
#include "platform/scene/engine.h"
#include "platform/scene/object.h"

namespace rf {

namespace {
// How deep objects may be nested in a scene or template (the game's deepest are about ten).
constexpr int kMaxObjectDepth = 64;
}  // namespace

namespace {
// BuildObject refuses an entry with a key outside this list, so a misspelt key is reported rather
// than ignored, and a new key has to be added here as well as read. "repeat" is absent because
// BuildChildren replaces repeats before it builds the entries.
const char* kObjectKeys[] = {"name", "id", "tag", "layer", "active", "keep", "position", "depth", "rotation",
                             "scale", "template", "behaviours", "children", "set", "comment"};
bool IsObjectKey(std::string_view k) {
  for (auto* s : kObjectKeys)
    if (k == s) return true;
  return false;
}
}  // namespace

// Keeps the first message, which comes from the deepest place; callers further up may call Fail
// again on their way out without hiding it.
bool SceneLoader::Fail(const std::string& where, const std::string& msg) {
  if (error_.empty()) error_ = file_ + ": " + where + ": " + msg;
  return false;
}

// Stores the file and field of this moment with the function, because both will have moved on by
// the time Finish runs it. The function returns an empty string on success, otherwise the error
// text.
void SceneLoader::Defer(std::function<std::string()> fn) {
  deferred_.push_back({file_, currentWhere_, std::move(fn)});
}

// Adds a further id for an object, in the same table as the "id" keys of entries, so the two kinds
// must not collide either.
bool SceneLoader::AddId(const std::string& id, Handle h, const std::string& where) {
  if (ids_.emplace(id, h).second) return true;
  return Fail(where, "duplicate id '" + id + "'");
}

const Template* SceneLoader::ResolveTemplate(std::string_view name, std::string* error) {
  return engine_.FindTemplate(name, error);
}

// Tries the narrowest scope first: ids, then names recorded by this loader, then every object it
// built, copies' insides included, then the world. The last step is also how a reference inside a
// template copy reaches an object outside it, since the copy's loader knows only its own objects.
// A null handle comes back with `*error` set.
Handle SceneLoader::ResolveObject(std::string_view ref, std::string* error) {
  if (auto it = ids_.find(ref); it != ids_.end()) return it->second;
  auto [lo, hi] = names_.equal_range(ref);
  if (lo != hi) {
    // Two objects of one name are allowed and become an error only here, when a reference needs
    // one of them. An id avoids this because it is looked up before names.
    if (std::next(lo) != hi) {
      *error = "object name '" + std::string(ref) + "' is not unique; give the object an \"id\"";
      return {};
    }
    return lo->second;
  }
  // Objects inside template copies made by this load (the first in build order). The scene being
  // replaced may still hold objects of the same names, so this comes before the world.
  for (Handle h : built_)
    if (GameObject* o = engine_.Get(h); o && o->name == ref) return o->handle();
  // Objects already in the world: kept across loads, or of the scene a template is copied into.
  for (GameObject* o : engine_.AllObjects())
    if (o->name == ref && !o->IsDestroyed() && (o->keepAcrossLoads() || o->sceneSerial() == engine_.sceneSerial()))
      return o->handle();
  *error = "no object '" + std::string(ref) + "'";
  return {};
}

bool SceneLoader::ApplyFields(Behaviour& b, const Json& fields, const std::string& where) {
  const BehaviourType& t = b.type();
  for (auto& [key, value] : fields.items()) {
    // These keys sit beside the fields but are not fields of the type; without the skip, the
    // lookup below would be asked for them and could report them as unknown.
    if (key == "type" || key == "enabled" || key == "comment") continue;
    int index = -1;
    const FieldDesc* f = t.FindField(key, &index);
    std::string fieldWhere = where + " " + t.name + "." + key;
    if (!f) return Fail(where, "unknown field '" + key + "' of " + t.name);
    // Set before the read, because the reader receives this loader and whatever it defers is filed
    // under this place.
    currentWhere_ = fieldWhere;
    std::string err = f->read(b, value, index, *this);
    if (!err.empty()) return Fail(where, "field '" + key + "' of " + t.name + ": " + err);
  }
  return true;
}

// The label replaces the path in messages about this one object; its children are named by path
// again.
GameObject* SceneLoader::Build(const Json& entry, GameObject* parent, const std::string& label) {
  std::string path = parent ? parent->name + "/" : "";
  return BuildObject(entry, parent, path, label);
}

GameObject* SceneLoader::BuildObject(const Json& entry, GameObject* parent, const std::string& pathPrefix,
                                     const std::string& label) {
  // Deeper trees are no scene of the game's, and each level costs every frame.
  struct DepthGuard {
    // Refers to the loader's own counter, and the destructor lowers it on each way out, so
    // siblings start from the same level however the previous one ended. Level 64 is still built;
    // level 65 is refused.
    int& depth;
    explicit DepthGuard(int& d) : depth(++d) {}
    ~DepthGuard() { --depth; }
  } guard(depth_);
  if (depth_ > kMaxObjectDepth) {
    // Paths grow with each level, so a very deep one is cut to 120 characters to keep the message
    // readable.
    Fail("object under '" + pathPrefix.substr(0, 120) + (pathPrefix.size() > 120 ? "...'" : "'"),
         "objects are nested more than " + std::to_string(kMaxObjectDepth) + " levels deep");
    return nullptr;
  }
  if (!entry.is_object()) {
    Fail("object under '" + pathPrefix + "'", "expected an object entry");
    return nullptr;
  }
  std::string name = entry.value("name", std::string{});
  if (entry.contains("name") && !entry["name"].is_string()) {
    Fail("object under '" + pathPrefix + "'", "\"name\" must be a string");
    return nullptr;
  }
  std::string where = label.empty() ? "object '" + pathPrefix + name + "'" : label;
  for (auto& [k, v] : entry.items())
    if (!IsObjectKey(k)) {
      Fail(where, "unknown key '" + k + "'");
      return nullptr;
    }

  GameObject* o = NewObjectFor(entry, parent, pathPrefix, where);
  if (!o) return nullptr;
  // A template copy whose entry gives no name has the template's. Under Hall, an entry without a
  // name is first "object 'Hall/'" and, once a copy called Door exists, "object 'Hall/Door'".
  if (label.empty()) where = "object '" + pathPrefix + o->name + "'";
  // The order matters: behaviours are attached before overrides, so "set" can reach those of the
  // template and those this entry adds, and the children come last, under an object that already
  // has its final name and fields.
  if (!ReadObjectKeys(entry, *o, where) || !AttachBehaviours(entry, *o, where) || !ApplyOverrides(entry, *o, where) ||
      !BuildChildren(entry, *o, pathPrefix, where))
    return nullptr;
  return o;
}

// A copy of the entry's template, or a new empty object.
GameObject* SceneLoader::NewObjectFor(const Json& entry, GameObject* parent, const std::string& pathPrefix,
                                      const std::string& where) {
  const std::string name = entry.value("name", std::string{});
  GameObject* o = nullptr;
  if (entry.contains("template")) {
    if (!entry["template"].is_string()) {
      Fail(where, "\"template\" must be a template name");
      return nullptr;
    }
    std::string err;
    const Template* t = engine_.FindTemplate(entry["template"].get<std::string>(), &err);
    if (!t) {
      Fail(where + " field 'template'", err);
      return nullptr;
    }
    // The chain holds the templates being expanded from the outermost inwards. If A contains B and
    // B contains A again, the loader for B has the chain A, B and finds A in it, so the circle
    // ends here instead of recursing.
    if (std::find(templateChain_.begin(), templateChain_.end(), t->name) != templateChain_.end()) {
      std::string chain;
      for (const std::string& n : templateChain_) chain += "'" + n + "' -> ";
      Fail(where + " field 'template'", "templates include each other in a circle: " + chain + "'" + t->name + "'");
      return nullptr;
    }
    // The template's own references resolve inside the copy first; the rest, once the whole file is
    // built, among the objects of the scene (so a copy may name objects that come after it).
    auto inner = std::make_unique<SceneLoader>(engine_, t->file);
    inner->templateChain_ = templateChain_;
    inner->templateChain_.push_back(t->name);
    // With this entry at level 5 the inner loader starts at 4 and its own guard raises that to 5,
    // so the nesting limit counts straight through templates.
    inner->depth_ = depth_ - 1;  // the copy's root stands where this entry stands
    o = inner->BuildObject(t->root, parent, pathPrefix);
    if (!o) {
      Fail(where, "template '" + t->name + "': " + inner->error());
      return nullptr;
    }
    // Lets ResolveObject of this loader find objects inside the copy by name, and gives them to
    // whoever reads built(). Ids inside the copy stay in the inner loader, so two copies of one
    // template do not clash. The handles are read before `inner` is moved away below.
    for (Handle h : inner->built()) built_.push_back(h);
    inners_.push_back({where, t->name, std::move(inner)});
    // Renamed only after the copy is built: the inner loader has recorded the template's own name,
    // so references within the template still work, while ReadObjectKeys records the new name in
    // this loader.
    if (entry.contains("name")) o->SetName(name);
  } else {
    o = engine_.NewObject(name, parent);
    built_.push_back(o->handle());
  }
  return o;
}

// The object's own keys: tag, layer, transform, active, keep, id.
bool SceneLoader::ReadObjectKeys(const Json& entry, GameObject& object, const std::string& where) {
  GameObject* o = &object;
  // The JSON getters throw when a value has the wrong type; the catch below turns that into an
  // ordinary load error. A key that is absent changes nothing, so a template copy keeps the
  // template's value.
  try {
    if (entry.contains("tag")) o->SetTag(entry.at("tag").get<std::string>());
    if (entry.contains("layer")) {
      int layer = entry.at("layer").get<int>();
      if (layer < 0 || layer > 31) {
        Fail(where + " field 'layer'", "layer must be 0 to 31");
        return false;
      }
      o->layer = layer;
    }
    if (entry.contains("position")) {
      if (auto e = ReadValue(entry["position"], o->local.position); !e.empty()) {
        Fail(where + " field 'position'", e);
        return false;
      }
    }
    if (entry.contains("scale")) {
      if (auto e = ReadValue(entry["scale"], o->local.scale); !e.empty()) {
        Fail(where + " field 'scale'", e);
        return false;
      }
    }
    if (entry.contains("depth")) o->local.depth = entry.at("depth").get<float>();
    if (entry.contains("rotation")) o->local.rotation = entry.at("rotation").get<float>();
    if (entry.contains("active")) o->active_ = entry.at("active").get<bool>();
    if (entry.contains("keep")) o->keep_ = entry.at("keep").get<bool>();
  } catch (const std::exception& ex) {
    Fail(where, std::string("bad value: ") + ex.what());
    return false;
  }
  if (entry.contains("id")) {
    if (!entry["id"].is_string()) {
      Fail(where + " field 'id'", "expected a string");
      return false;
    }
    std::string id = entry["id"].get<std::string>();
    // Fails for an id already taken in this loader, by another entry or through AddId.
    if (!ids_.emplace(id, o->handle()).second) {
      Fail(where + " field 'id'", "duplicate id '" + id + "'");
      return false;
    }
  }
  // Comes after any renaming, and takes repeated names without complaint; ResolveObject deals with
  // those.
  names_.emplace(o->name, o->handle());
  return true;
}

// The entry's behaviours, each with its fields.
bool SceneLoader::AttachBehaviours(const Json& entry, GameObject& object, const std::string& where) {
  GameObject* o = &object;
  if (entry.contains("behaviours")) {
    const Json& list = entry["behaviours"];
    if (!list.is_array()) {
      Fail(where + " field 'behaviours'", "expected an array");
      return false;
    }
    for (const Json& bj : list) {
      if (!bj.is_object() || !bj.contains("type") || !bj["type"].is_string()) {
        Fail(where + " field 'behaviours'", "each behaviour needs a \"type\"");
        return false;
      }
      std::string typeName = bj["type"].get<std::string>();
      const BehaviourType* t = Registry::Instance().Find(typeName);
      if (!t) {
        Fail(where, "unknown behaviour '" + typeName + "'");
        return false;
      }
      auto b = t->make();
      // Taken before the pointer is moved: the object owns the behaviour from Attach on, and this
      // plain pointer is used to finish setting it up.
      Behaviour* raw = b.get();
      o->Attach(std::move(b), t);
      // Read here because ApplyFields passes over "enabled". Without the key the behaviour keeps
      // the state it was made with.
      if (bj.contains("enabled")) {
        if (!bj["enabled"].is_boolean()) {
          Fail(where + " " + typeName + ".enabled", "expected true or false");
          return false;
        }
        raw->enabled_ = bj["enabled"].get<bool>();
      }
      if (!ApplyFields(*raw, bj, where)) return false;
    }
  }
  return true;
}

// Field overrides on a template copy: {"Type": {field: value}}.
bool SceneLoader::ApplyOverrides(const Json& entry, GameObject& object, const std::string& where) {
  // If the template and the override both defer work for the same field, the override's runs last,
  // because Finish completes the inner loaders before its own queue.
  GameObject* o = &object;
  if (entry.contains("set")) {
    const Json& set = entry["set"];
    if (!set.is_object()) {
      Fail(where + " field 'set'", "expected {\"Behaviour\": {\"field\": value}}");
      return false;
    }
    for (auto& [typeName, fields] : set.items()) {
      Behaviour* b = o->GetByTypeName(typeName);
      if (!b) {
        Fail(where + " field 'set'", "the object has no behaviour '" + typeName + "'");
        return false;
      }
      if (!fields.is_object()) {
        Fail(where + " field 'set." + typeName + "'", "expected an object of field values");
        return false;
      }
      if (!ApplyFields(*b, fields, where)) return false;
    }
  }
  return true;
}

// The entry's children, built under the object.
bool SceneLoader::BuildChildren(const Json& entry, GameObject& object, const std::string& pathPrefix,
                                const std::string& where) {
  GameObject* o = &object;
  if (entry.contains("children")) {
    const Json& kids = entry["children"];
    if (!kids.is_array()) {
      Fail(where + " field 'children'", "expected an array");
      return false;
    }
    // Repeats stand for their copies (repeat_entries.h); a list without one is built as it stands.
    Json expanded;
    // Points at the list as written or at `expanded`, so a list without repeats is not copied.
    // `expanded` is declared outside the branch because the loop below still reads it.
    const Json* list = &kids;
    if (std::any_of(kids.begin(), kids.end(), [](const Json& k) { return IsRepeatEntry(k); })) {
      RepeatError e;
      expanded = Json::array();
      if (!ExpandRepeats(kids, expanded, &e)) {
        // The field begins with the index in the list, giving for example
        // "children[3].repeat.count".
        Fail(where + " field 'children" + e.field + "'", e.message);
        return false;
      }
      list = &expanded;
    }
    for (const Json& k : *list)
      if (!BuildObject(k, o, pathPrefix + o->name + "/")) return false;
  }
  return true;
}

bool SceneLoader::Finish() {
  // After a failed Build nothing deferred is run, since the objects it refers to may not exist.
  if (!error_.empty()) return false;
  // Template copies settle their own references first, while the objects of this loader all exist
  // already, so a copy may refer to an object built after it.
  for (auto& in : inners_)
    if (!in.loader->Finish()) return Fail(in.where, "template '" + in.name + "': " + in.loader->error());
  inners_.clear();
  for (size_t i = 0; i < deferred_.size(); ++i) {
    std::string err = deferred_[i].fn();
    if (!err.empty()) {
      // Fail puts `file_` in front of the message, and by now that may be another file than the
      // one this work was read from, as when a map and its scene share one loader.
      file_ = deferred_[i].file;
      return Fail(deferred_[i].where, err);
    }
  }
  // Clearing both queues after success means a second Finish has nothing left to run twice.
  deferred_.clear();
  return true;
}

}  // namespace rf
