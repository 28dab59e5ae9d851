#include "platform/content/scene_texts.h"

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <system_error>

#include "platform/scene/template.h"

namespace rf {

SceneTexts::SceneTexts(Engine& engine) : engine_(engine) {
  namespace fs = std::filesystem;
  std::error_code ec;
  for (fs::directory_iterator it(fs::path(engine.assetsDir()) / "templates", ec), end; !ec && it != end;
       it.increment(ec))
    if (it->path().extension() == ".json") templateFiles_.insert(it->path().stem().string());
}

void SceneTexts::Add(const nlohmann::json& entry) {
  std::vector<std::string> templates;
  Walk(entry, templates);
  // A template named here is walked once, whichever entry named it first. One that does not load is
  // left to the copy that needs it, which reports it.
  while (!templates.empty()) {
    const std::string name = std::move(templates.back());
    templates.pop_back();
    if (const Template* t = engine_.FindTemplate(name)) Walk(t->root, templates);
  }
}

void SceneTexts::Walk(const nlohmann::json& root, std::vector<std::string>& templates) {
  // By hand rather than by recursion: a document nested however deep (the loader refuses it later)
  // must not run the stack out.
  std::vector<const nlohmann::json*> stack{&root};
  while (!stack.empty()) {
    const nlohmann::json& j = *stack.back();
    stack.pop_back();
    if (j.is_string()) {
      const std::string& s = j.get_ref<const std::string&>();
      if (!seen_.insert(s).second) continue;
      texts_.push_back(s);
      if (templateFiles_.count(s)) templates.push_back(s);
    } else if (j.is_structured()) {
      // Pushed last to first, so the strings come out in the document's order.
      const size_t mark = stack.size();
      for (const auto& v : j) stack.push_back(&v);
      std::reverse(stack.begin() + std::ptrdiff_t(mark), stack.end());
    }
  }
}

}  // namespace rf
