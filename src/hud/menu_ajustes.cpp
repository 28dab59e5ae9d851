/*
 * Edits a working copy of the game options, options_, which Abrir loads from the store. Each
 * setting's button alters one value and calls Changed, which saves the copy, applies what can be
 * applied here and rewrites the texts. Rebinding takes several frames: StartCapture notes the
 * action and device, OnFrame waits for a press, and Take cancels, refuses or binds it. While that
 * runs, capturing_ holds the action's index and the engine input's capturing flag is true; the two
 * must be set and cleared together.
 */
#include "hud/menu_ajustes.h"

#include <algorithm>
#include <cmath>

#include "core/sounds.h"
#include "i18n/i18n_link.h"
#include "platform/audio/audio.h"
#include "platform/audio/sound.h"
#include "platform/input/gamepad_kind.h"
#include "platform/render/render_system.h"
#include "platform/scene/engine.h"
#include "platform/scene/log.h"
#include "platform/store/settings_store.h"

namespace rf {

RF_REGISTER_BEHAVIOUR(MenuAjustes)

namespace {

constexpr float kVolumeStep = 0.1f;

using i18n::Tr;
using i18n::TrFormat;

// The cases must follow the order of kControlActions, because callers pass indices into that
// table. Any other index, such as the -1 of ActionIndex, gives an empty name.
std::string ActionName(int i) {
  switch (i) {
    case 0: return Tr("Pausa");
    case 1: return Tr("Recargar");
    case 2: return Tr("Coger");
    case 3: return Tr("Curar");
    case 4: return Tr("Mochila");
    default: return {};
  }
}

int ActionIndex(const std::string& id) {
  for (size_t i = 0; i < kControlActions.size(); ++i)
    if (id == kControlActions[i].id) return int(i);
  return -1;
}

// Rounds instead of truncating, so a float slightly under a whole percent doesn't show one less.
std::string Percent(float v) { return std::to_string(int(std::lround(v * 100.0f))) + " %"; }
std::string YesNo(bool on) { return on ? Tr("Sí") : Tr("No"); }
std::string FrameRate(int cap) { return cap > 0 ? std::to_string(cap) : Tr("Sin límite"); }

// kFrameRateCaps in the order the - and + buttons walk them: the caps rising, then no cap.
int FrameRateRank(int cap) {
  // Relies on the table holding 0, meaning no cap, at index 0: entry i gets rank i - 1 and 0 gets
  // the last rank. With five entries, entry 1 has rank 0, entry 4 has rank 3 and no cap has rank
  // 4. A cap missing from the table gets -1, so both buttons then lead to the lowest cap.
  const auto it = std::find(kFrameRateCaps.begin(), kFrameRateCaps.end(), cap);
  const int i = it == kFrameRateCaps.end() ? 0 : int(it - kFrameRateCaps.begin());
  return cap == 0 ? int(kFrameRateCaps.size()) - 1 : i - 1;
}
std::string DifficultyText(Difficulty d) {
  switch (d) {
    case Difficulty::kFacil: return Tr("Fácil");
    case Difficulty::kNormal: return Tr("Normal");
    case Difficulty::kDificil: return Tr("Difícil");
  }
  return {};
}

// Inverse of FrameRateRank. Clamping makes a step past either end stay there instead of wrapping
// round.
int FrameRateAtRank(int rank) {
  rank = std::clamp(rank, 0, int(kFrameRateCaps.size()) - 1);
  return rank == int(kFrameRateCaps.size()) - 1 ? 0 : kFrameRateCaps[size_t(rank) + 1];
}

// A gamepad button as it is marked on the player's pad: "a" -> "A" on an Xbox pad, "✕" on a
// PlayStation one.
std::string ButtonLabel(const std::string& b) { return GamepadButtonLabel(b, LastGamepadKind()); }

// The fixed name comes first and is shown as given, while button names are turned into the pad's
// labels. For example, fixed "Esc" with the key "P" gives "Esc / P"; with no names at all a dash
// is shown.
std::string Joined(const std::vector<std::string>& names, bool buttons, const char* fixed) {
  std::string s = fixed ? fixed : "";
  for (const std::string& n : names) {
    if (!s.empty()) s += " / ";
    s += buttons ? ButtonLabel(n) : n;
  }
  return s.empty() ? "—" : s;
}

// A text the scene did not set is skipped, so a panel may leave out rows.
void SetText(const Ref<UiText>& t, const std::string& s) {
  if (UiText* u = t.get()) u->text = s;
}

}  // namespace

// Either system may be absent and is then passed over. Full screen, vertical sync, the frame rate
// cap and the difficulty are not applied here; Changed only stores them and shows their texts.
void AplicarOpciones(Engine& engine, const GameOptions& o) {
  if (auto* a = engine.GetSystem<AudioSystem>()) a->SetVolumes(o.musicVolume, o.effectsVolume);
  if (auto* r = engine.GetSystem<RenderSystem>()) {
    r->shakeEnabled = o.screenShake;
    r->hitFlashEnabled = o.hitFlash;
  }
  Canvas::userScale = o.uiScale;
}

void MenuAjustes::Describe(TypeBuilder<MenuAjustes>& t) {
  t.Field("textoMusica", &MenuAjustes::textoMusica)
      .Field("textoEfectos", &MenuAjustes::textoEfectos)
      .Field("textoPantallaCompleta", &MenuAjustes::textoPantallaCompleta)
      .Field("textoTemblor", &MenuAjustes::textoTemblor)
      .Field("textoDestello", &MenuAjustes::textoDestello)
      .Field("textoEscala", &MenuAjustes::textoEscala)
      .Field("textoSincronia", &MenuAjustes::textoSincronia)
      .Field("textoLimiteFps", &MenuAjustes::textoLimiteFps)
      .Field("textoDificultad", &MenuAjustes::textoDificultad)
      .Field("textoMensaje", &MenuAjustes::textoMensaje)
      .Field("tecla", &MenuAjustes::tecla)
      .Field("boton", &MenuAjustes::boton)
      .Op("Abrir", &MenuAjustes::Abrir)
      .Op("Cerrar", &MenuAjustes::Cerrar)
      .Op("SubirMusica", &MenuAjustes::SubirMusica)
      .Op("BajarMusica", &MenuAjustes::BajarMusica)
      .Op("SubirEfectos", &MenuAjustes::SubirEfectos)
      .Op("BajarEfectos", &MenuAjustes::BajarEfectos)
      .Op("CambiarPantallaCompleta", &MenuAjustes::CambiarPantallaCompleta)
      .Op("CambiarTemblor", &MenuAjustes::CambiarTemblor)
      .Op("CambiarDestello", &MenuAjustes::CambiarDestello)
      .Op("SubirEscala", &MenuAjustes::SubirEscala)
      .Op("BajarEscala", &MenuAjustes::BajarEscala)
      .Op("CambiarSincronia", &MenuAjustes::CambiarSincronia)
      .Op("SubirLimiteFps", &MenuAjustes::SubirLimiteFps)
      .Op("BajarLimiteFps", &MenuAjustes::BajarLimiteFps)
      .Op("SubirDificultad", &MenuAjustes::SubirDificultad)
      .Op("BajarDificultad", &MenuAjustes::BajarDificultad)
      .Op("CambiarTecla", &MenuAjustes::CambiarTecla)
      .Op("CambiarBoton", &MenuAjustes::CambiarBoton)
      .Op("RestaurarPredeterminados", &MenuAjustes::RestaurarPredeterminados);
}

// Reloads on every opening, so the panel starts from the stored values and not from an earlier
// working copy. Problems found while loading go to the log, not to the player.
void MenuAjustes::Abrir() {
  std::vector<std::string> problems;
  options_ = LoadOptions(engine().store(), &problems);
  for (const std::string& p : problems) LogLine(p);
  Message({});
  object().SetActive(true);
  Refresh();
}

void MenuAjustes::Cerrar() {
  StopCapture();
  object().SetActive(false);
}

bool MenuAjustes::Abierto() const { return object().ActiveInHierarchy(); }

// Covers the object being disabled by something other than Cerrar; otherwise the input's capturing
// flag would stay set with no panel to clear it. After Cerrar it finds no capture and returns at
// once.
void MenuAjustes::OnDisable() { StopCapture(); }

void MenuAjustes::Changed() {
  SaveOptions(engine().store(), options_);
  AplicarOpciones(engine(), options_);
  Refresh();
}

// Rewrites every row from options_, so callers needn't know which one changed. The row being
// captured shows "…" in the key or button column, and the pause action lists its fixed Esc or
// Start before the player's own bindings.
void MenuAjustes::Refresh() {
  SetText(textoMusica, Percent(options_.musicVolume));
  SetText(textoEfectos, Percent(options_.effectsVolume));
  SetText(textoPantallaCompleta, YesNo(options_.fullscreen));
  SetText(textoTemblor, YesNo(options_.screenShake));
  SetText(textoDestello, YesNo(options_.hitFlash));
  SetText(textoEscala, Percent(options_.uiScale));
  SetText(textoSincronia, YesNo(options_.vsync));
  SetText(textoLimiteFps, FrameRate(options_.frameRateCap));
  SetText(textoDificultad, DifficultyText(options_.difficulty));
  for (size_t i = 0; i < kControlActions.size(); ++i) {
    const ControlAction& a = kControlActions[i];
    const bool pause = std::string_view(a.id) == "pausa";
    // The scene's lists may be shorter than the action table; actions without a text are skipped.
    if (i < tecla.size())
      SetText(tecla[i], capturing_ == int(i) && !capturingButton_ ? "…" : Joined(options_.keys[a.id], false, pause ? "Esc" : nullptr));
    if (i < boton.size())
      SetText(boton[i], capturing_ == int(i) && capturingButton_ ? "…" : Joined(options_.buttons[a.id], true, pause ? ButtonLabel("start").c_str() : nullptr));
  }
}

void MenuAjustes::Message(const std::string& text) { SetText(textoMensaje, text); }

void MenuAjustes::SubirMusica() {
  // Rounding to tenths stops float error from building up over repeated steps and brings odd
  // stored values onto the grid: 0.72 goes to 0.82 and is stored as 0.8.
  options_.musicVolume = std::min(1.0f, std::round((options_.musicVolume + kVolumeStep) * 10.0f) / 10.0f);
  Changed();
}
void MenuAjustes::BajarMusica() {
  options_.musicVolume = std::max(0.0f, std::round((options_.musicVolume - kVolumeStep) * 10.0f) / 10.0f);
  Changed();
}
void MenuAjustes::SubirEfectos() {
  options_.effectsVolume = std::min(1.0f, std::round((options_.effectsVolume + kVolumeStep) * 10.0f) / 10.0f);
  // Must come before the sound, since this is what hands the new volume to the audio system.
  Changed();
  sound::PlayUi(sounds::kDisparoPistola);  // hear the new level
}
void MenuAjustes::BajarEfectos() {
  options_.effectsVolume = std::max(0.0f, std::round((options_.effectsVolume - kVolumeStep) * 10.0f) / 10.0f);
  Changed();
  sound::PlayUi(sounds::kDisparoPistola);
}
void MenuAjustes::CambiarPantallaCompleta() {
  options_.fullscreen = !options_.fullscreen;
  Changed();
}
void MenuAjustes::CambiarTemblor() {
  options_.screenShake = !options_.screenShake;
  Changed();
}
void MenuAjustes::CambiarDestello() {
  options_.hitFlash = !options_.hitFlash;
  Changed();
}
void MenuAjustes::SubirEscala() {
  // Rounds to the nearest 0.05 before limiting to the maximum. From a value on that grid, a step
  // under 0.025 would round back to where it began.
  options_.uiScale = std::min(kUiScaleMax, std::round((options_.uiScale + kUiScaleStep) * 20.0f) / 20.0f);
  Changed();
}
void MenuAjustes::BajarEscala() {
  options_.uiScale = std::max(kUiScaleMin, std::round((options_.uiScale - kUiScaleStep) * 20.0f) / 20.0f);
  Changed();
}
void MenuAjustes::CambiarSincronia() {
  options_.vsync = !options_.vsync;
  Changed();
}
void MenuAjustes::SubirLimiteFps() {
  // Steps by rank, not by value, so going up from the highest cap reaches no cap and stays there.
  options_.frameRateCap = FrameRateAtRank(FrameRateRank(options_.frameRateCap) + 1);
  Changed();
}
void MenuAjustes::BajarLimiteFps() {
  options_.frameRateCap = FrameRateAtRank(FrameRateRank(options_.frameRateCap) - 1);
  Changed();
}
void MenuAjustes::SubirDificultad() {
  // Stops at the hardest level instead of wrapping; the cast relies on the difficulties being
  // numbered from 0 without gaps.
  options_.difficulty = Difficulty(std::min(int(options_.difficulty) + 1, kDifficultyCount - 1));
  Changed();
}
void MenuAjustes::BajarDificultad() {
  options_.difficulty = Difficulty(std::max(int(options_.difficulty) - 1, 0));
  Changed();
}

void MenuAjustes::CambiarTecla(int accion) { StartCapture(accion, false); }
void MenuAjustes::CambiarBoton(int accion) { StartCapture(accion, true); }

// An index outside the action table is ignored. Starting while another capture is running simply
// replaces it, and the Refresh moves the "…" to the new row.
void MenuAjustes::StartCapture(int action, bool button) {
  if (action < 0 || action >= int(kControlActions.size())) return;
  capturing_ = action;
  capturingButton_ = button;
  captureFrame_ = engine().frameCount();
  engine().input().capturing = true;
  Message(button ? TrFormat("«{0}»: pulsa un botón del mando (Start cancela)", ActionName(action))
                 : TrFormat("«{0}»: pulsa una tecla (Esc cancela)", ActionName(action)));
  Refresh();
}

// Abandons a capture without touching the bindings. With none running it does nothing, so it can
// be called from every way out of the panel.
void MenuAjustes::StopCapture() {
  if (capturing_ < 0) return;
  capturing_ = -1;
  engine().input().capturing = false;
  Refresh();
}

// The capture ends first, so a later press can't rebind over the restored defaults. The message
// comes last and replaces any capture prompt still on show.
void MenuAjustes::RestaurarPredeterminados() {
  StopCapture();
  options_ = GameOptions{};
  Changed();
  Message(Tr("Ajustes predeterminados restaurados"));
}

void MenuAjustes::OnFrame(float) {
  if (capturing_ < 0) {
    // Escape closes the panel where no pause menu takes it (the start menu).
    const auto& keys = engine().input().keysPressed;
    if (std::find(keys.begin(), keys.end(), "Escape") != keys.end() && !engine().Find(kPauseControl)) Cerrar();
    return;
  }
  // A press in that same frame would otherwise be taken as the new binding.
  if (engine().frameCount() == captureFrame_) return;  // the click that started it
  // Only the device being rebound is listened to, so Escape doesn't cancel a button capture, nor
  // Start a key capture. If several are pressed in one frame, the first listed is used.
  const auto& names = capturingButton_ ? engine().input().buttonsPressed : engine().input().keysPressed;
  if (!names.empty()) Take(names.front());
}

// Copies the capture state before ending it, since the rest still needs the action and device.
// Every path ends in Refresh, directly or through Changed, which removes the "…" from the row.
void MenuAjustes::Take(const std::string& name) {
  const int action = capturing_;
  const bool button = capturingButton_;
  capturing_ = -1;
  engine().input().capturing = false;
  // The cancel name is tested before Rebind, so cancelling leaves the bindings as they were.
  if (name == (button ? "start" : "Escape")) {
    Message({});
    Refresh();
    return;
  }
  const ControlAction& a = kControlActions[size_t(action)];
  // A reference into options_, so Rebind edits the working copy itself and Changed then saves the
  // result.
  Bindings& b = button ? options_.buttons : options_.keys;
  const std::string shown = button ? ButtonLabel(name) : name;
  RebindResult r = Rebind(b, a.id, name, button ? FixedButtons() : FixedKeys());
  switch (r.outcome) {
    case RebindOutcome::kRefused:
      // Returns before Changed, so a refused name causes no save.
      Message(TrFormat("{0} no se puede asignar: ya tiene un uso fijo", shown));
      Refresh();
      return;
    case RebindOutcome::kSwapped:
      // The row that lost the name is found from the action id Rebind reports, and the message
      // names it so the player knows a second action changed too.
      Message(TrFormat("{0} era de «{1}»: intercambiadas", shown, ActionName(ActionIndex(r.otherAction))));
      break;
    case RebindOutcome::kUnchanged:
    case RebindOutcome::kBound:
      Message(TrFormat("«{0}»: {1}", ActionName(action), shown));
      break;
  }
  Changed();
}

}  // namespace rf
