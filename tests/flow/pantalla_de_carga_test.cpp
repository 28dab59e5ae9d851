// The loading screen's fade sequence, its single instance, reloads and a scene that cannot load.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "flow/pantalla_de_carga.h"
#include "core/engine_names.h"
#include "platform/scene/engine.h"
#include "platform/scene/log.h"

namespace rf {
namespace {

// The constructor writes both scene files before any engine exists, and the destructor removes the
// whole directory. The process id in the path keeps test processes running side by side out of
// each other's files.
struct Assets {
  std::filesystem::path root = std::filesystem::temp_directory_path() / ("rf_carga_" + std::to_string(::getpid()));
  Assets() {
    std::filesystem::create_directories(root / "scenes");
    // The stream is a temporary, so it closes at the end of the statement and the file is complete
    // before the engine reads it.
    std::ofstream(root / "scenes/Inicio.json") << R"({"objects":[
      {"name":"Carga","behaviours":[{"type":"PantallaDeCarga","imageDeCarga":"Imagen","velocidadAparecer":0.3}],
       "children":[{"name":"Imagen","behaviours":[{"type":"UiImage","color":[0.2,0.3,0.4,1]}]}]}]})";
    // This scene has no loading screen of its own, so an instance seen after loading it has
    // outlived the change from the start scene.
    std::ofstream(root / "scenes/Nivel.json") << R"({"objects":[{"name":"Suelo"}]})";
  }
  ~Assets() { std::filesystem::remove_all(root); }
};

struct CargaTest : ::testing::Test {
  // Declared before the engine, so it is destroyed after it: the files stay on disk for as long as
  // the engine runs.
  Assets assets;
  std::unique_ptr<Engine> engine;
  void SetUp() override {
    EngineDef def = GameEngineDef();
    def.assetsDir = assets.root.string();
    engine = std::make_unique<Engine>(def);
    std::string err;
    ASSERT_TRUE(engine->LoadSceneNow("Inicio", &err)) << err;
    engine->Frame(0.02f);
  }
  // Goes through the shared instance on every call, so a test may use it only while a loading
  // screen is alive.
  UiImage* Image() { return PantallaDeCarga::Instancia->imageDeCarga.get(); }
  // Alpha shown at the end of each frame, or -1 while the image is hidden.
  std::vector<float> Run(const std::string& scene, int frames) {
    PantallaDeCarga::Instancia->CargarEscena(scene);
    // The first sample comes before any frame has run, so the request itself must show the image
    // at alpha 0. Ten frames therefore give eleven samples.
    std::vector<float> seen{Image()->object().activeSelf() ? Image()->color.a : -1};
    for (int i = 0; i < frames; ++i) {
      engine->Frame(0.02f);
      seen.push_back(Image()->object().activeSelf() ? Image()->color.a : -1);
    }
    return seen;
  }
};

TEST_F(CargaTest, FadesInLoadsThenFadesOutAtSpeedPointThree) {
  auto seen = Run("Nivel", 10);
  // 0, 0.3, 0.6, 0.9 while fading in; the load is asked with a = 1.2; out: 1.2, 0.9, 0.6, 0.3, hidden.
  std::vector<float> want{0, 0.3f, 0.6f, 0.9f, 0.9f, 1.2f, 0.7f, 0.2f, -1, -1, -1};
  ASSERT_EQ(seen.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(seen[i], want[i], 1e-4) << "frame " << i;
  EXPECT_EQ(engine->activeSceneName(), "Nivel");
  // The fade may change the alpha only; the tint from the scene file has to survive it.
  EXPECT_FLOAT_EQ(Image()->color.r, 0.2f);
  EXPECT_FLOAT_EQ(Image()->color.b, 0.4f);
}

TEST_F(CargaTest, ASecondLoadingScreenDestroysItselfAndTheFirstStays) {
  PantallaDeCarga* first = PantallaDeCarga::Instancia.get();
  std::string err;
  ASSERT_TRUE(engine->LoadSceneNow("Inicio", &err)) << err;  // the start scene again: a second copy
  engine->Frame(0.02f);
  EXPECT_EQ(PantallaDeCarga::Instancia.get(), first);
  int copies = 0;
  for (GameObject* o : engine->AllObjects()) copies += o->name == "Carga";
  EXPECT_EQ(copies, 1);
}

// The active scene's name is the same before and after a reload, so it cannot prove that anything
// ran. The 0.9 sample does, as the fade passes through it.
TEST_F(CargaTest, ReloadingTheActiveSceneStillFades) {
  auto seen = Run("Inicio", 12);
  EXPECT_EQ(engine->activeSceneName(), "Inicio");
  EXPECT_EQ(seen.back(), -1);
  EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](float a) { return std::abs(a - 0.9f) < 1e-4; }));
}

TEST_F(CargaTest, ASceneThatCannotLoadFadesOutAndStays) {
  SetLogToStderr(false);
  std::vector<std::string> lines;
  // The capture refers to a local vector, so it has to be cleared before the test returns.
  SetLogCapture([&](std::string_view l) { lines.emplace_back(l); });
  auto seen = Run("NoExiste", 20);
  SetLogCapture(nullptr);
  SetLogToStderr(true);
  EXPECT_EQ(engine->activeSceneName(), "Inicio");
  EXPECT_EQ(seen.back(), -1);
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.back().find("could not be loaded"), std::string::npos);
}

}  // namespace
}  // namespace rf
