#pragma once
// Builds objects from scene and template files. See assets/README.md for the format.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/registry.h"
#include "platform/scene/fwd.h"

namespace rf {

class SceneLoader : public LoadContext {
 public:
  /// `file` names the document in error messages.
  SceneLoader(Engine& engine, std::string file) : engine_(engine), file_(std::move(file)) {}

  /// Builds one object entry (and its children) under `parent`. Null on error (see error()).
  /// `label` replaces "object '<name>'" in error messages about the entry's root (map objects use it).
  GameObject* Build(const Json& entry, GameObject* parent, const std::string& label = {});
  /// Names the document that the following Build calls come from, in error messages (one load may
  /// build a scene file and its map). References resolve across both; deferred ones keep their file.
  void SetFile(std::string file) { file_ = std::move(file); }
  /// A further id for an object already built (map objects answer to "#<map object id>").
  /// False (an error naming `where`) if the id is taken.
  bool AddId(const std::string& id, Handle h, const std::string& where);
  /// Resolves deferred references. False on error.
  bool Finish();
  /// Every object built so far (roots and children), in build order.
  const std::vector<Handle>& built() const { return built_; }
  const std::string& error() const { return error_; }

  Handle ResolveObject(std::string_view ref, std::string* error) override;
  const Template* ResolveTemplate(std::string_view name, std::string* error) override;
  void Defer(std::function<std::string()> fn) override;

  /// Sets fields of `b` from a JSON object of field values; `where` prefixes error messages.
  bool ApplyFields(Behaviour& b, const Json& fields, const std::string& where);

 private:
  bool Fail(const std::string& where, const std::string& msg);
  GameObject* BuildObject(const Json& entry, GameObject* parent, const std::string& path,
                          const std::string& label = {});
  GameObject* NewObjectFor(const Json& entry, GameObject* parent, const std::string& pathPrefix,
                           const std::string& where);
  bool ReadObjectKeys(const Json& entry, GameObject& object, const std::string& where);
  bool AttachBehaviours(const Json& entry, GameObject& object, const std::string& where);
  bool ApplyOverrides(const Json& entry, GameObject& object, const std::string& where);
  bool BuildChildren(const Json& entry, GameObject& object, const std::string& pathPrefix,
                     const std::string& where);

  Engine& engine_;
  std::string file_;
  std::string error_;
  std::map<std::string, Handle, std::less<>> ids_;
  std::multimap<std::string, Handle, std::less<>> names_;
  std::vector<Handle> built_;
  struct Deferred {
    std::string file;
    std::string where;
    std::function<std::string()> fn;
  };
  std::vector<Deferred> deferred_;
  std::string currentWhere_;
  // Templates being copied around the object being built, outermost first (a copy of one of them
  // inside itself would never end), and how deep the object being built is nested.
  std::vector<std::string> templateChain_;
  int depth_ = 0;
  struct Inner {
    std::string where, name;
    std::unique_ptr<SceneLoader> loader;
  };
  std::vector<Inner> inners_;  // template copies whose references resolve when this load finishes
};

}  // namespace rf
