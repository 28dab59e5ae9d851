#pragma once
// The player's options: volumes, fullscreen, the controls on keyboard and gamepad, screen shake, hit
// flash, interface scale, vsync, the frame-rate cap and the difficulty. They live in the settings store under keys of their own (below), survive
// a new game, and are read back at start. Pure data and functions, apart from Load and Save.
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/difficulty.h"
#include "platform/store/fwd.h"

namespace rf {

namespace option_keys {
inline constexpr const char* kVolumenMusica = "OpcionVolumenMusica";        ///< float 0..1
inline constexpr const char* kVolumenEfectos = "OpcionVolumenEfectos";      ///< float 0..1
inline constexpr const char* kPantallaCompleta = "OpcionPantallaCompleta";  ///< int 0 / 1
inline constexpr const char* kTemblorPantalla = "OpcionTemblorPantalla";    ///< int 0 / 1
inline constexpr const char* kDestelloImpacto = "OpcionDestelloImpacto";    ///< int 0 / 1
inline constexpr const char* kEscalaInterfaz = "OpcionEscalaInterfaz";      ///< float
inline constexpr const char* kTeclas = "OpcionTeclas";    ///< string: {"action": ["key name", ...], ...}
inline constexpr const char* kBotones = "OpcionBotones";  ///< string: {"action": ["button name", ...], ...}
inline constexpr const char* kSincroniaVertical = "OpcionSincroniaVertical";  ///< int 0 / 1: wait for the display
inline constexpr const char* kLimiteFps = "OpcionLimiteFps";  ///< int: most frames a second; 0 = no limit
inline constexpr const char* kDificultad = "OpcionDificultad";  ///< int: Difficulty (0 Easy, 1 Normal, 2 Hard)
inline constexpr std::array<const char*, 11> kAll = {kVolumenMusica,  kVolumenEfectos, kPantallaCompleta,
                                                     kTemblorPantalla, kDestelloImpacto, kEscalaInterfaz,
                                                     kTeclas,          kBotones,         kSincroniaVertical,
                                                     kLimiteFps,       kDificultad};
}  // namespace option_keys

/// An action the player can bind: its id (the stored name), the control it presses (an object name
/// of the interface), the control that closes what it opened (pressed instead while that screen covers
/// the first), and its default keys and gamepad buttons (SDL names).
struct ControlAction {
  const char* id;
  const char* control;
  const char* closeControl;
  std::array<const char*, 2> keys;
  std::array<const char*, 2> buttons;
};

inline constexpr std::array<ControlAction, 5> kControlActions = {{
    {"pausa", "BotonPausa", nullptr, {"P", nullptr}, {nullptr, nullptr}},
    {"recargar", "BotonRecargar", nullptr, {"R", nullptr}, {"x", nullptr}},
    {"coger", "Interactuar", nullptr, {"E", nullptr}, {"a", nullptr}},
    {"curar", "BotonMedicina", nullptr, {"Q", "H"}, {"b", nullptr}},
    {"mochila", "BotonMochila", "botonCerrarMochila", {"Tab", "I"}, {"y", "back"}},
}};

/// Keys and buttons that always do what they do and cannot be given to an action: Escape and the
/// gamepad's Start pause (and cancel a rebinding), the walking keys walk, F11 and Return (with Alt)
/// switch fullscreen.
inline constexpr std::array<const char*, 12> kFixedKeys = {"Escape", "W", "A", "S", "D", "Up", "Down",
                                                            "Left", "Right", "F11", "Return", "Keypad Enter"};
inline constexpr std::array<const char*, 1> kFixedButtons = {"start"};
/// The control Escape and Start press.
inline constexpr const char* kPauseControl = "BotonPausa";
/// The control the interact action ("coger") presses: no object of that name, but the nearest
/// interaction control at hand (take, open, use), which the input source presses in its place.
inline constexpr const char* kInteractControl = "Interactuar";

/// Action id -> bound names (keys or buttons), in order.
using Bindings = std::map<std::string, std::vector<std::string>>;

Bindings DefaultKeyBindings();
Bindings DefaultButtonBindings();

struct GameOptions {
  float musicVolume = 0.6f;
  float effectsVolume = 0.8f;
  bool fullscreen = false;
  bool screenShake = true;
  bool hitFlash = true;
  float uiScale = 1.0f;
  bool vsync = true;     ///< frames wait for the display's refresh
  int frameRateCap = 0;  ///< most frames a second (kFrameRateCaps); 0 = none beyond vsync
  Difficulty difficulty = Difficulty::kNormal;
  Bindings keys = DefaultKeyBindings();
  Bindings buttons = DefaultButtonBindings();
};

/// Interface scales the options offer. Above 1 the interface would no longer fit the reference area,
/// which the canvas never crops, so 1 is the largest; an older save's larger value (up to
/// kUiScaleOldMax) reads as 1.
inline constexpr float kUiScaleMin = 0.75f, kUiScaleMax = 1.0f, kUiScaleStep = 0.05f, kUiScaleOldMax = 1.25f;

/// The frame-rate caps the options offer; 0 is no cap.
inline constexpr std::array<int, 6> kFrameRateCaps = {0, 30, 60, 120, 144, 240};

/// Reads the options; absent keys give the defaults. A value out of range or a binding document that
/// does not parse is reported (the key and the field named) and its default used; nothing is written.
GameOptions LoadOptions(const SettingsStore& store, std::vector<std::string>* problems = nullptr);
/// Writes every option key and counts the change (see OptionsSerial).
void SaveOptions(SettingsStore& store, const GameOptions& options);
/// Goes up by one on every SaveOptions: whoever applies the options (the window runner) re-reads them
/// when it changes.
int OptionsSerial();

/// What a rebinding did.
enum class RebindOutcome {
  kBound,      ///< the action now has the name
  kUnchanged,  ///< the action had it already
  kSwapped,    ///< another action had it; that action got this one's previous name
  kRefused,    ///< a fixed key or button, or an empty name: nothing changed
};
struct RebindResult {
  RebindOutcome outcome = RebindOutcome::kRefused;
  std::string otherAction;  ///< kSwapped: the action that had the name
};

/// Gives `name` to `action` as its first binding in `bindings` (its other names are dropped). `fixed`
/// lists names that cannot be bound. Refuses an action that is not one of kControlActions.
RebindResult Rebind(Bindings& bindings, std::string_view action, std::string_view name,
                    const std::vector<std::string>& fixed);
/// kFixedKeys / kFixedButtons as a list, for Rebind.
std::vector<std::string> FixedKeys();
std::vector<std::string> FixedButtons();

/// Every (name, control) pair of `bindings` (for binding an input source), in action order; a name of
/// an action with a close control comes twice, once with each.
std::vector<std::pair<std::string, std::string>> ControlsOf(const Bindings& bindings);

}  // namespace rf
