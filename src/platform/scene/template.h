#pragma once
// Templates (prefabs): object trees kept as parsed scene-file JSON, copied into the scene on demand.
#include <nlohmann/json.hpp>

#include <string>

namespace rf {

struct Template {
  std::string name;  ///< the template's name, also the copies' name
  std::string file;  ///< the file it came from, for error messages
  nlohmann::json root;
};

}  // namespace rf
