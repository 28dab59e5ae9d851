// The house's map border (its question and its choice of the next level) and the world map.
#include "flow/borde_mapa.h"
#include "flow/flow_fixture.h"
#include "flow/gui_mapa_general.h"

namespace rf::test {
namespace {

using MapTest = FlowFixture;

// One stored progress state and the level the border must choose for it; each row starts from an
// emptied store, so a flag left out counts as 0.
struct BorderCase {
  const char* what;
  std::vector<std::pair<const char*, int>> flags;  // besides "Fase1" 1
  const char* leadsTo;                             // null: nothing happens
};

// The rows pin the order of the choice as well as its conditions. With "Fase2" at 2 and "Fase3"
// missing, the road wins over the second supermarket visit; with "Fase2" at 2 and "Fase7" set,
// that second visit still wins, though "Fase7" with "Fase2" at 3 leads nowhere.
TEST_F(MapTest, TheBorderAsksThenTakesTheFirstMatchingLevel) {
  const BorderCase cases[] = {
      {"first level done", {}, "Supermercado_2"},
      {"supermarket done", {{keys::kFase2, 1}}, "Carretera_3"},
      {"road done", {{keys::kFase2, 1}, {keys::kFase3, 1}}, "Urbanizacion_4"},
      {"estate done", {{keys::kFase2, 1}, {keys::kFase3, 1}, {keys::kFase4, 1}}, "Colegio_5"},
      {"school done", {{keys::kFase2, 2}, {keys::kFase3, 1}, {keys::kFase4, 1}, {keys::kFase5, 1}}, "Supermercado_2v2"},
      {"school done before the road", {{keys::kFase2, 2}, {keys::kFase4, 1}, {keys::kFase5, 1}}, "Carretera_3"},
      {"third visit cleared", {{keys::kFase2, 3}, {keys::kFase3, 1}, {keys::kFase4, 1}, {keys::kFase5, 1}},
       "Supermercado_2v3"},
      {"Fase2 1 with 3 to 5 done", {{keys::kFase2, 1}, {keys::kFase3, 1}, {keys::kFase4, 1}, {keys::kFase5, 1}},
       "Supermercado_2v3"},
      {"Fase7 set, Fase2 not 2",
       {{keys::kFase2, 3}, {keys::kFase3, 1}, {keys::kFase4, 1}, {keys::kFase5, 1}, {keys::kFase7, 1}}, nullptr},
      {"Fase7 set, Fase2 2 comes first",
       {{keys::kFase2, 2}, {keys::kFase3, 1}, {keys::kFase4, 1}, {keys::kFase5, 1}, {keys::kFase7, 1}},
       "Supermercado_2v2"},
  };
  for (const BorderCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The rows share one store. Without this, "school done before the road" would inherit "Fase3"
    // 1 from the row above it and lead to Supermercado_2v2 instead of Carretera_3.
    store().DeleteAll();
    Enter(kSceneHouse);
    store().SetInt(keys::kFase1, 1);
    // Written once the house is already running, so the border has to pick up flags that changed
    // after its scene loaded.
    for (auto [key, value] : c.flags) store().SetInt(key, value);
    // Looked up anew in each pass, because Enter loads the scenes again and a pointer from the
    // previous row would be stale.
    BordeMapa* border = engine->FindBehaviour<BordeMapa>();
    ASSERT_NE(border, nullptr);
    EXPECT_FALSE(Shown("PanelMapaPreguntar"));
    // The collision is delivered by hand, so no walking or physics step is needed to open the
    // question.
    border->OnCollisionEnter(player()->object());
    EXPECT_TRUE(Shown("PanelMapaPreguntar"));
    EXPECT_EQ(engine->timeScale, 0.0f);
    ASSERT_TRUE(Press("BotonSiguienteNivel"));
    // The array index is one below the number in the key: fase[6] mirrors "Fase7", and must do so
    // by the time the button has been pressed.
    EXPECT_EQ(border->fase[6], store().GetInt(keys::kFase7));
    // Runs at least two frames even when no load is pending, so a row that leads nowhere also gets
    // time to show an unwanted scene change.
    Settle();
    if (c.leadsTo) {
      EXPECT_EQ(engine->activeSceneName(), c.leadsTo);
      EXPECT_EQ(engine->timeScale, 1.0f);
      EXPECT_EQ(Int(keys::kFaseAJugar), *SceneNumber(c.leadsTo));
    } else {
      // With no matching level the button neither closes the question nor resumes the game; the
      // close button has to do both.
      EXPECT_EQ(engine->activeSceneName(), "Casa2");
      EXPECT_TRUE(Shown("PanelMapaPreguntar"));
      EXPECT_EQ(engine->timeScale, 0.0f);
      ASSERT_TRUE(Press("BotonCerrarPanelMapaPreg"));
      EXPECT_FALSE(Shown("PanelMapaPreguntar"));
      EXPECT_EQ(engine->timeScale, 1.0f);
    }
  }
}

TEST_F(MapTest, OnlyTheSurvivorOpensTheQuestion) {
  Enter(kSceneHouse);
  BordeMapa* border = engine->FindBehaviour<BordeMapa>();
  // This object carries the tag "Enemy" and stands in for anything other than the survivor
  // touching the border.
  border->OnCollisionEnter(*engine->Find("ZombiePendiente"));
  EXPECT_FALSE(Shown("PanelMapaPreguntar"));
  EXPECT_EQ(engine->timeScale, 1.0f);
}

struct FogCase {
  const char* what;
  std::vector<std::pair<const char*, int>> flags;
  std::vector<const char*> changed;  // objects whose state differs from the laid-out map
};

// "Fase1" must be exactly 1, while "Fase2" at 2 or 3 keeps open what 1 opened. "Fase7" in the last
// row adds no change of its own.
TEST_F(MapTest, TheWorldMapOpensLevelsByTheFlagsAndKeepsThemOpen) {
  const FogCase cases[] = {
      {"nothing done", {}, {}},
      {"first level", {{keys::kFase1, 1}}, {"fase2MapaNiebla", "textoFase2"}},
      {"Fase1 2 is not 1", {{keys::kFase1, 2}}, {}},
      {"supermarket",
       {{keys::kFase2, 1}},
       {"fase3MapaNiebla", "fase4MapaNiebla", "fase5MapaNiebla", "textoFase3", "textoFase4", "textoFase5",
        "cuadroTexto3_NO", "cuadroTexto4_NO", "cuadroTexto5_NO"}},
      {"school done: 6 opens, 3 to 5 stay open", {{keys::kFase2, 2}}, {"fase3MapaNiebla", "fase4MapaNiebla",
       "fase5MapaNiebla", "textoFase3", "textoFase4", "textoFase5", "cuadroTexto3_NO", "cuadroTexto4_NO",
       "cuadroTexto5_NO", "fase6MapaNiebla", "textoFase6", "fase2MapaFIN"}},
      {"third visit cleared: everything stays open", {{keys::kFase2, 3}}, {"fase3MapaNiebla", "fase4MapaNiebla",
       "fase5MapaNiebla", "textoFase3", "textoFase4", "textoFase5", "cuadroTexto3_NO", "cuadroTexto4_NO",
       "cuadroTexto5_NO", "fase6MapaNiebla", "textoFase6", "fase2MapaFIN"}},
      {"level markers",
       {{keys::kFase3, 1}, {keys::kFase4, 1}, {keys::kFase5, 1}, {keys::kFase6, 1}, {keys::kFase7, 1}},
       {"fase3MapaFIN", "fase4MapaFIN", "fase5MapaFIN", "fase6MapaFIN"}},
  };
  // Comes from the same builder as the scene file, so objects a row does not list are checked too,
  // for staying as laid out.
  const nlohmann::json laidOut = WorldMapObjects()[0]["children"];
  for (const FogCase& c : cases) {
    SCOPED_TRACE(c.what);
    store().DeleteAll();
    // Stored before the map loads, since the test only looks at the state the map shows after
    // loading.
    for (auto [key, value] : c.flags) store().SetInt(key, value);
    StartMenu();
    ASSERT_TRUE(engine->RequestSceneLoad("Mapa General"));
    Settle();
    ASSERT_EQ(engine->activeSceneName(), "Mapa General");
    for (const auto& o : laidOut) {
      const std::string name = o["name"];
      const bool changed = std::find(c.changed.begin(), c.changed.end(), name) != c.changed.end();
      // Listing an object flips its expected state: fase2MapaNiebla starts shown and must be
      // hidden, fase2MapaFIN starts hidden and must be shown.
      EXPECT_EQ(Shown(name), o["active"].get<bool>() != changed) << name;
    }
  }
}

TEST_F(MapTest, TheLevelButtonsLoadWithoutCheckingAnyFlag) {
  // A nonzero starting value, so that a write by the map would be noticed below.
  store().SetInt(keys::kFaseAJugar, 6);
  StartMenu();
  ASSERT_TRUE(engine->RequestSceneLoad("Mapa General"));
  Settle();
  GUIMapaGeneral* map = engine->FindBehaviour<GUIMapaGeneral>();
  map->LoadScene(0);
  Settle();
  EXPECT_EQ(engine->activeSceneName(), "Mapa General");
  EXPECT_EQ(Int(keys::kFaseAJugar), 6) << "the map itself writes nothing";
  for (int bad : {6, 7, -1}) {
    // Fetched again for each number, because a load in between would leave the earlier pointer
    // stale.
    engine->FindBehaviour<GUIMapaGeneral>()->LoadScene(bad);
    Settle();
    EXPECT_EQ(engine->activeSceneName(), "Mapa General") << bad;
  }
  engine->FindBehaviour<GUIMapaGeneral>()->LoadScene(kSceneSchool);
  // Checked before Settle: the number is stored at the call itself, not once the level has loaded.
  EXPECT_EQ(Int(keys::kFaseAJugar), kSceneSchool);
  Settle();
  EXPECT_EQ(engine->activeSceneName(), "Colegio_5");
  // The school opened with no progress flag stored, and entering it does not mark it done.
  EXPECT_EQ(Int(keys::kFase5), 0);
  EXPECT_EQ(adverts.shown, 0);
}

}  // namespace
}  // namespace rf::test
