#include "app/web_page.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten/emscripten.h>

#include <algorithm>
#include <memory>
#include <cstdlib>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/app.h"
#include "app/browser_storage.h"
#include "i18n/i18n_link.h"
#include "platform/services/locale.h"
#include "player/survivor_link.h"
#include "platform/render/render_system.h"
#include "platform/render/renderer.h"
#include "platform/render/text.h"
#include "platform/ui/ui_system.h"
#include "player/disparar_arma_equipada.h"
#include "player/joystick_player.h"

namespace rf {
namespace {

struct BrowserLoop {
  App* app = nullptr;
  std::function<void()> frame;
  std::vector<double> workMs;     // the last frames' own work
  std::size_t next = 0;
  double firstMenuAt = -1;        // page time (ms since the page began) of the first start menu drawn
  bool aliveOnly = false;         // only frames that begin with the survivor alive are measured
  // The survivor's aim, for the test's measure of how soon a touch turns and fires: the frame
  // count when it last turned and when its gun last spent a cartridge.
  float angle = 0;
  int ammo = -1;
  int turnedAt = -1, shotAt = -1;
  int language = -1;  // the language the page was last told of
  std::string scene;  // the scene the page was last told of
};
constexpr std::size_t kMeasuredFrames = 600;

PageEvents g_pageEvents;  // since the last frame

BrowserLoop& Loop() {
  static BrowserLoop loop;
  return loop;
}

// The survivor's facing and the gun's cartridges after a frame (cheap: one look-up and six counters).
void NoteAim(BrowserLoop& l) {
  GameObject* player = l.app->engine->Find("Player");
  if (!player) return;
  int ammo = 0;
  for (int kind : {5, 7, 9, 20, 25, 50}) ammo += survivor::AmmoTotal(kind).value_or(0);
  if (player->Rotation() != l.angle) l.turnedAt = l.app->frame;
  if (l.ammo >= 0 && ammo < l.ammo) l.shotAt = l.app->frame;
  l.angle = player->Rotation();
  l.ammo = ammo;
}

// Tells the page the language the game shows when it changes (web/page_fonts.js remembers it for
// the next start, and fetches the font of Chinese, Japanese and Korean text for it).
void NoteLanguage(BrowserLoop& l) {
  const int language = i18n::CurrentLanguage();
  if (language == l.language) return;
  l.language = language;
  const std::string tag(LanguageTag(language));
  EM_ASM({ if (Module.refugioLanguageShown) Module.refugioLanguageShown(UTF8ToString($0)); }, tag.c_str());
}

// Tells the page whether the start menu is shown when the scene changes: the page's own fullscreen
// button (web/phone_page.js) shows there only, not over a level's controls and captions.
void NoteScene(BrowserLoop& l) {
  const std::string& scene = l.app->engine->activeSceneName();
  if (scene == l.scene) return;
  l.scene = scene;
  EM_ASM({ if (Module.refugioStartMenuShown) Module.refugioStartMenuShown(!!$0); }, scene == kStartScene ? 1 : 0);
}

void OneFrame(void*) {
  BrowserLoop& l = Loop();
  const JoystickPlayer* survivor = JoystickPlayer::sharedInstance.get();
  const bool measured = !l.aliveOnly || (survivor && survivor->vidaPlayer > 0.0f);
  const double t0 = emscripten_get_now();
  l.frame();
  const double ms = emscripten_get_now() - t0;
  if (measured) {
    if (l.workMs.size() < kMeasuredFrames) l.workMs.push_back(ms); else l.workMs[l.next] = ms;
    l.next = (l.next + 1) % kMeasuredFrames;
  }
  NoteStoreWrites(*l.app);
  NoteAim(l);
  NoteLanguage(l);
  NoteScene(l);
  if (l.firstMenuAt < 0 && l.app->engine->activeSceneName() == kStartScene) l.firstMenuAt = emscripten_get_now();
}

}  // namespace

void RunBrowserLoop(App& app, std::function<void()> frame) {
  Loop().app = &app;
  Loop().frame = std::move(frame);
  // 0: at the display's rate (requestAnimationFrame); true: main's stack is left, never returned to.
  emscripten_set_main_loop_arg(OneFrame, nullptr, 0, true);
  std::abort();  // not reached
}

PageEvents TakePageEvents() {
  const PageEvents events = g_pageEvents;
  g_pageEvents = {};
  return events;
}

}  // namespace rf

/// Called by web/phone_page.js when the browser's back gesture is taken back from the history.
extern "C" EMSCRIPTEN_KEEPALIVE void refugio_back() { rf::g_pageEvents.back = true; }

/// Called by web/phone_page.js at the player's first gesture (or once the game runs, when it came
/// while the page was loading).
extern "C" EMSCRIPTEN_KEEPALIVE void refugio_page_gesture() { rf::g_pageEvents.gesture = true; }

/// Called by web/page_fonts.js when a font the page fetched after the start is in the packed fonts'
/// folder.
extern "C" EMSCRIPTEN_KEEPALIVE void refugio_fonts_arrived() { rf::g_pageEvents.fonts = true; }

/// Called by web/phone_page.js when the page is hidden (another tab, another app, the screen off).
extern "C" EMSCRIPTEN_KEEPALIVE void refugio_page_hidden() { rf::g_pageEvents.hidden = true; }

/// For the browser test: the scene, the frame, the survivor's position and health and the equipped
/// gun's rounds ("ammo"); with `full` also what --dump-state gives (the state hash) and the bullets in
/// flight, which walk every object and so cost the page a few milliseconds; then the frame's own work
/// over the last frames in milliseconds (mean, median, p90), when the start menu was first drawn, the
/// language shown and the font file Chinese text is drawn with ("hanFont").
/// A JSON text owned by the page until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* refugio_test_state(int full) {
  static std::string text;
  rf::BrowserLoop& l = rf::Loop();
  nlohmann::json out = nlohmann::json::object();
  if (l.app && l.app->engine) {
    rf::Engine& engine = *l.app->engine;
    out["scene"] = engine.activeSceneName();
    out["frame"] = l.app->frame;
    if (const auto* p = rf::JoystickPlayer::sharedInstance.get()) {
      const rf::Vec2 at = p->object().Position();
      out["player"] = {at.x, at.y};
      out["health"] = p->vidaPlayer;
    }
    // A shot takes a round, whether or not its bullet still flies when the test looks.
    if (const auto* gun = rf::DispararArmaEquipada::sharedInstance.get()) out["ammo"] = gun->currentAmmunition;
    if (full) {
      const nlohmann::json state = engine.DumpState();
      out["hash"] = state.value("hash", "");
      int bullets = 0;
      for (const auto& o : state["objects"])
        if (o.value("name", "").rfind("Bala", 0) == 0 && o.value("active", false)) ++bullets;
      out["bullets"] = bullets;
    }
  }
  std::vector<double> w = l.workMs;
  std::sort(w.begin(), w.end());
  double sum = 0;
  for (double v : w) sum += v;
  out["frames"] = w.size();
  out["workMean"] = w.empty() ? 0.0 : sum / double(w.size());
  out["workMedian"] = w.empty() ? 0.0 : w[w.size() / 2];
  out["workP90"] = w.empty() ? 0.0 : w[w.size() * 9 / 10];
  out["firstMenuAt"] = l.firstMenuAt;
  out["language"] = std::string(rf::LanguageTag(rf::i18n::CurrentLanguage()));
  // The font Chinese text is drawn with ("" when none: it falls back to the Latin one).
  if (auto* render = l.app && l.app->engine ? l.app->engine->GetSystem<rf::RenderSystem>() : nullptr)
    if (rf::Renderer* r = render->renderer(); r && r->GetTextRenderer())
      out["hanFont"] = r->GetTextRenderer()->FontFile(rf::Script::Han, "中文");
  text = out.dump();
  return text.c_str();
}

/// For the browser test: the frame count and the survivor's aim (angle, cartridges, the frame counts
/// when it last turned and last fired), as a JSON text owned by the page until the next call. Cheap
/// enough to call from an event handler.
extern "C" EMSCRIPTEN_KEEPALIVE const char* refugio_test_aim() {
  static std::string text;
  rf::BrowserLoop& l = rf::Loop();
  text = nlohmann::json{{"frame", l.app ? l.app->frame : 0}, {"angle", l.angle}, {"ammo", l.ammo},
                        {"turnedAt", l.turnedAt}, {"shotAt", l.shotAt}}.dump();
  return text.c_str();
}

/// For the browser test: the centre (canvas pixels) of the on-screen control or picture named
/// `name` (a button, a backpack slot), as a JSON array [x, y], or "null" when it is not shown.
extern "C" EMSCRIPTEN_KEEPALIVE const char* refugio_test_where(const char* name) {
  static std::string text;
  text = "null";
  rf::BrowserLoop& l = rf::Loop();
  if (!l.app || !l.app->engine) return text.c_str();
  rf::Engine& engine = *l.app->engine;
  auto* ui = engine.GetSystem<rf::UiSystem>();
  rf::GameObject* o = engine.FindPressable(name);
  if (!o) o = engine.Find(name);
  if (o && ui)
    if (auto c = ui->CentreOnScreen(*o)) text = nlohmann::json::array({c->x, c->y}).dump();
  return text.c_str();
}

/// For the browser test: the name of the on-screen control a pointer at (x, y) (canvas pixels) lands
/// on, as a JSON string, or "null" when it reaches the level (where a press aims and fires).
extern "C" EMSCRIPTEN_KEEPALIVE const char* refugio_test_hit(float x, float y) {
  static std::string text;
  text = "null";
  rf::BrowserLoop& l = rf::Loop();
  if (!l.app || !l.app->engine) return text.c_str();
  if (auto* ui = l.app->engine->GetSystem<rf::UiSystem>())
    if (rf::GameObject* hit = ui->HitTest({x, y})) text = nlohmann::json(hit->name).dump();
  return text.c_str();
}

/// For the browser test: the bot plays the scene `name` from the next frame on, with the store as it
/// is (after a new game, its rounds and money), so a measured level is played, not stood in. 1 when
/// the scene exists.
extern "C" EMSCRIPTEN_KEEPALIVE int refugio_test_play(const char* name) {
  rf::BrowserLoop& l = rf::Loop();
  if (!l.app || !l.app->engine) return 0;
  if (!l.app->bot) l.app->bot = std::make_unique<rf::AutoplayBot>();
  return l.app->engine->RequestSceneLoad(name) ? 1 : 0;
}

/// For the browser test: the whole settings store as --dump-store gives it, as a JSON text owned by
/// the page until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* refugio_test_store() {
  static std::string text;
  rf::BrowserLoop& l = rf::Loop();
  text = l.app && l.app->store ? l.app->store->Dump().dump() : "null";
  return text.c_str();
}

/// For the browser test: forgets the frames measured so far (the next ones are of the scene now shown);
/// with `aliveOnly`, from now on only the frames that begin with the survivor alive are measured (a
/// level's frames, not its death screen's or the next scene's loading).
extern "C" EMSCRIPTEN_KEEPALIVE void refugio_test_reset_frames(int aliveOnly) {
  rf::Loop().workMs.clear();
  rf::Loop().next = 0;
  rf::Loop().aliveOnly = aliveOnly != 0;
}
#endif
