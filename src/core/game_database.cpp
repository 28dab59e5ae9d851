/*
 * Keeps one item database for the whole program behind an optional test override. A lookup goes to
 * the override first and then to the loaded copy. Start-up normally fills that copy through
 * LoadGameDatabase; otherwise the first lookup does.
 */
#include "core/game_database.h"

#include <algorithm>
#include <memory>
#include <string>

#include "platform/content/asset_paths.h"
#include "platform/scene/engine.h"
#include "platform/scene/log.h"

namespace rf {
namespace {
const Database* g_override = nullptr;
std::unique_ptr<Database> g_loaded;
}  // namespace

const Database& GameDatabase() {
  if (g_override) return *g_override;
  if (!g_loaded) {
    Engine* e = Engine::Current();
    std::string path = (e ? e->assetsDir() : DefaultAssetsDir()) + "/items.json";
    std::string error;
    auto db = Database::Load(path, &error);
    if (db) {
      g_loaded = std::make_unique<Database>(std::move(*db));
    } else {
      LogLine("item database " + path + " not loaded, items unavailable: " + error);
      // Storing the empty database also stops retries: later calls find g_loaded set and skip the
      // file.
      g_loaded = std::make_unique<Database>();
    }
  }
  return *g_loaded;
}

bool LoadGameDatabase(const std::string& assetsDir, std::string* error) {
  const std::string path = assetsDir + "/items.json";
  auto db = Database::Load(path, error);
  if (!db) return false;
  // Destroys whatever database was held before, so references handed out earlier end here. A
  // failed load leaves the old one in place.
  g_loaded = std::make_unique<Database>(std::move(*db));
  return true;
}

std::vector<std::string> GameItemPictures() {
  std::vector<std::string> pictures;
  for (const Item& item : GameDatabase().items())
    if (!item.itemImage.empty() && std::find(pictures.begin(), pictures.end(), item.itemImage) == pictures.end())
      pictures.push_back(item.itemImage);
  return pictures;
}

void SetGameDatabaseForTests(const Database* db) { g_override = db; }

}  // namespace rf
