#include "story/level_tasks.h"

namespace rf::story {
namespace {
// A trigger that reacts when the survivor walks out counts once he has stood in it and moved on.
constexpr LevelTask kTasks[] = {
    {"Carretera_3", {"TextoOficina1", "TextoOficina2", "TextoCarretera3oficinaEntrar"}},
    {"Urbanizacion_4", {"TextoUrbanizacionCasa2", "TextoUrbanizacionCasa", {}}},
    {"Colegio_5", {"TextoColegioSotano", {}, {}}},
    {"Supermercado_2", {"HablarMujerSupermercado", {}, {}}},
};
}  // namespace

const LevelTask* FindLevelTask(std::string_view scene) {
  for (const LevelTask& t : kTasks)
    if (t.scene == scene) return &t;
  return nullptr;
}

}  // namespace rf::story
