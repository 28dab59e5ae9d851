#pragma once
// Templates (prefabs): object trees kept as parsed scene-file JSON, copied into the scene on demand.
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

#include "platform/scene/fwd.h"

namespace rf {

struct Template {
  std::string name;  ///< the template's name, also the copies' name
  std::string file;  ///< the file it came from, for error messages
  nlohmann::json root;
};

/// Makes templates that have no file of their own, such as one per item from a shared pattern.
/// Returns false when `name` is none of its templates. Otherwise it fills `t.root` and `t.file`
/// (the file to name in messages) and returns true, or sets `error` (naming the file and field at
/// fault) and returns true: the name was its, but the template cannot be made.
using TemplateSource = bool (*)(Engine& engine, std::string_view name, Template& t, std::string* error);
/// Adds a source; Engine::FindTemplate asks the sources, in the order added, for a name without a
/// template file. Called from static initialisers (RF_REGISTER_TEMPLATE_SOURCE).
void RegisterTemplateSource(TemplateSource source);

#define RF_REGISTER_TEMPLATE_SOURCE(fn) \
  static const bool rf_template_source_registered_##fn = (::rf::RegisterTemplateSource(fn), true)

}  // namespace rf
