#pragma once
// Builds objects from scene and template files. See assets/README.md for the format.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/registry.h"

namespace rf {

class Engine;
class GameObject;

class SceneLoader : public LoadContext {
 public:
  /// `file` names the document in error messages.
  SceneLoader(Engine& engine, std::string file) : engine_(engine), file_(std::move(file)) {}

  /// Builds one object entry (and its children) under `parent`. Null on error (see error()).
  GameObject* Build(const Json& entry, GameObject* parent);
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
  GameObject* BuildObject(const Json& entry, GameObject* parent, const std::string& path);

  Engine& engine_;
  std::string file_;
  std::string error_;
  std::map<std::string, Handle, std::less<>> ids_;
  std::multimap<std::string, Handle, std::less<>> names_;
  std::vector<Handle> built_;
  std::vector<std::pair<std::string, std::function<std::string()>>> deferred_;
  std::string currentWhere_;
};

}  // namespace rf
