// The pick-up of every item: template "Loot N" is the shared pattern templates/Loot.json with the
// picture of item N from items.json, so a new item needs no template file of its own.
#include <charconv>
#include <map>
#include <memory>
#include <string>

#include "core/item.h"
#include "platform/scene/engine.h"
#include "platform/scene/template.h"

namespace rf {
namespace {

constexpr std::string_view kPrefix = "Loot ";

// The item database of a content folder, read once per folder (null and `error` set when it cannot
// be read). The pick-ups follow the content's own items.json, whatever database the game was given.
const Database* ContentDatabase(const std::string& path, std::string* error) {
  static std::map<std::string, std::unique_ptr<Database>> loaded;
  static std::map<std::string, std::string> failed;
  if (auto it = loaded.find(path); it != loaded.end()) return it->second.get();
  if (auto it = failed.find(path); it != failed.end()) {
    *error = it->second;
    return nullptr;
  }
  auto db = Database::Load(path, error);
  if (!db) {
    failed[path] = *error;
    return nullptr;
  }
  return (loaded[path] = std::make_unique<Database>(std::move(*db))).get();
}

bool LootTemplate(Engine& engine, std::string_view name, Template& t, std::string* error) {
  if (!name.starts_with(kPrefix)) return false;
  const std::string_view digits = name.substr(kPrefix.size());
  int id = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
  if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) return false;

  const std::string items = engine.assetsDir() + "/items.json";
  const Database* db = ContentDatabase(items, error);
  if (!db) return true;
  const Item* item = db->FindItemInDatabase(id);
  if (!item) {
    *error = "no item " + std::to_string(id) + " in " + items;
    return true;
  }
  std::string why;
  const Template* pattern = engine.FindTemplate("Loot", &why);
  if (!pattern) {
    *error = "the loot pattern is missing: " + why;
    return true;
  }
  t.file = pattern->file;
  t.root = pattern->root;
  auto& behaviours = t.root["behaviours"];
  if (behaviours.is_array())
    for (auto& b : behaviours)
      if (b.is_object() && b.value("type", "") == "SpriteRenderer") {
        b["sprite"] = item->itemImage;
        return true;
      }
  *error = pattern->file + ": field 'behaviours': the loot pattern needs a SpriteRenderer for the item's picture";
  return true;
}

}  // namespace

RF_REGISTER_TEMPLATE_SOURCE(LootTemplate);

}  // namespace rf
