/*
 * Turns the settings store into a GameOptions value and back, and edits the binding tables in it.
 * Loading goes key by key: an absent or unusable value leaves the default, and the unusable ones
 * are described in the caller's problem list if it passed one. Saving writes the full set and
 * raises a shared serial, which the window runner compares each frame to know when to apply the
 * options again. Rebind changes only the table it is given, so its result lasts only once
 * SaveOptions stores it.
 */
#include "core/game_options.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/store/settings_store.h"

namespace rf {

namespace {

// Counts saves. Only a difference from a number seen earlier has a meaning, so readers keep the
// last one and compare.
std::atomic<int> gSerial{0};

const ControlAction* FindAction(std::string_view id) {
  for (const ControlAction& a : kControlActions)
    if (id == a.id) return &a;
  return nullptr;
}

// The member pointer picks the keys or the buttons, so one loop serves both tables. An action
// whose names are all null still gets an entry with an empty list.
template <size_t N>
Bindings Defaults(std::array<const char*, N> ControlAction::*field) {
  Bindings b;
  for (const ControlAction& a : kControlActions) {
    auto& list = b[a.id];
    for (const char* n : a.*field)
      if (n) list.emplace_back(n);
  }
  return b;
}

// Reads one binding document; problems name the key and the action.
Bindings ReadBindings(const SettingsStore& store, const char* key, Bindings defaults, std::vector<std::string>* problems) {
  if (!store.HasKey(key)) return defaults;
  auto report = [&](const std::string& what) {
    if (problems) problems->push_back("Options: '" + std::string(key) + "' " + what);
  };
  // With exceptions off, broken text parses to a discarded value, which is no object, so it ends
  // in the same branch as valid JSON of another shape.
  nlohmann::json doc = nlohmann::json::parse(store.GetString(key), nullptr, false);
  if (!doc.is_object()) {
    report("is not a JSON object of bindings; the default controls are used");
    return defaults;
  }
  // Starting from the defaults lets a partial document work: actions it leaves out, or lists
  // wrongly, keep their default names.
  Bindings out = defaults;
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    if (!FindAction(it.key())) {
      report("field '" + it.key() + "': not an action of the game; left out");
      continue;
    }
    const nlohmann::json& v = it.value();
    // One bad name rejects the whole list: ["W", ""] gives the default, not just W. An empty array
    // is accepted and leaves the action with no names.
    bool ok = v.is_array();
    std::vector<std::string> names;
    if (ok)
      for (const auto& n : v) {
        if (!n.is_string() || n.get<std::string>().empty()) {
          ok = false;
          break;
        }
        names.push_back(n.get<std::string>());
      }
    if (!ok) {
      report("field '" + it.key() + "': not a list of names; its default is used");
      continue;
    }
    out[it.key()] = names;
  }
  return out;
}

// Entries whose id is not in kControlActions are dropped here, as ReadBindings would refuse them
// anyway.
nlohmann::json WriteBindings(const Bindings& b) {
  nlohmann::ordered_json doc = nlohmann::ordered_json::object();
  for (const ControlAction& a : kControlActions)
    if (auto it = b.find(a.id); it != b.end()) doc[a.id] = it->second;
  return doc;
}

float ReadVolume(const SettingsStore& store, const char* key, float def, std::vector<std::string>* problems) {
  if (!store.HasKey(key)) return def;
  float v = store.GetFloat(key, def);
  // NaN passes both range comparisons, hence the separate finite check. A value out of range is
  // replaced, not clamped: 1.2 gives `def`, not 1.
  if (!std::isfinite(v) || v < 0.0f || v > 1.0f) {
    if (problems) problems->push_back("Options: '" + std::string(key) + "' is " + std::to_string(v) +
                                      ", not a volume from 0 to 1; " + std::to_string(def) + " is used");
    return def;
  }
  return v;
}

// Any stored number other than 0 counts as on.
bool ReadFlag(const SettingsStore& store, const char* key, bool def) {
  return store.HasKey(key) ? store.GetInt(key, def ? 1 : 0) != 0 : def;
}

}  // namespace

Bindings DefaultKeyBindings() { return Defaults(&ControlAction::keys); }
Bindings DefaultButtonBindings() { return Defaults(&ControlAction::buttons); }

GameOptions LoadOptions(const SettingsStore& store, std::vector<std::string>* problems) {
  GameOptions o;
  o.musicVolume = ReadVolume(store, option_keys::kVolumenMusica, o.musicVolume, problems);
  o.effectsVolume = ReadVolume(store, option_keys::kVolumenEfectos, o.effectsVolume, problems);
  o.fullscreen = ReadFlag(store, option_keys::kPantallaCompleta, o.fullscreen);
  o.screenShake = ReadFlag(store, option_keys::kTemblorPantalla, o.screenShake);
  o.hitFlash = ReadFlag(store, option_keys::kDestelloImpacto, o.hitFlash);
  if (store.HasKey(option_keys::kEscalaInterfaz)) {
    float s = store.GetFloat(option_keys::kEscalaInterfaz, 1.0f);
    // The small tolerance keeps a bound that lost a little precision as a float. Scales above
    // kUiScaleMax, up to kUiScaleOldMax, are still accepted and lowered to the present maximum
    // without a report.
    if (std::isfinite(s) && s >= kUiScaleMin - 1e-4f && s <= kUiScaleOldMax + 1e-4f) {
      o.uiScale = std::min(s, kUiScaleMax);
    } else if (problems) {
      problems->push_back("Options: '" + std::string(option_keys::kEscalaInterfaz) + "' is " + std::to_string(s) +
                          ", outside 0.75 to 1.25; 1 is used");
    }
  }
  o.vsync = ReadFlag(store, option_keys::kSincroniaVertical, o.vsync);
  if (store.HasKey(option_keys::kLimiteFps)) {
    const int cap = store.GetInt(option_keys::kLimiteFps, 0);
    if (std::find(kFrameRateCaps.begin(), kFrameRateCaps.end(), cap) != kFrameRateCaps.end()) {
      o.frameRateCap = cap;
    } else if (problems) {
      problems->push_back("Options: '" + std::string(option_keys::kLimiteFps) + "' is " + std::to_string(cap) +
                          ", not one of 0, 30, 60, 120, 144 or 240; no cap is used");
    }
  }
  o.difficulty = StoredDifficulty(store);
  // StoredDifficulty replaces a bad number silently, so the raw number is compared with its
  // result: a stored 7 becomes 1, and 7 != 1 is reported.
  if (problems && store.HasKey(option_keys::kDificultad) &&
      store.GetInt(option_keys::kDificultad, -1) != int(o.difficulty))
    problems->push_back("Options: '" + std::string(option_keys::kDificultad) + "' is " +
                        std::to_string(store.GetInt(option_keys::kDificultad, -1)) +
                        ", not 0 (easy), 1 (normal) or 2 (hard); normal is used");
  o.keys = ReadBindings(store, option_keys::kTeclas, DefaultKeyBindings(), problems);
  o.buttons = ReadBindings(store, option_keys::kBotones, DefaultButtonBindings(), problems);
  return o;
}

// Writes every option, not only changed ones, so a caller changing a single field loads the
// options first, as the window runner does for fullscreen.
void SaveOptions(SettingsStore& store, const GameOptions& o) {
  store.SetFloat(option_keys::kVolumenMusica, std::clamp(o.musicVolume, 0.0f, 1.0f));
  store.SetFloat(option_keys::kVolumenEfectos, std::clamp(o.effectsVolume, 0.0f, 1.0f));
  store.SetInt(option_keys::kPantallaCompleta, o.fullscreen ? 1 : 0);
  store.SetInt(option_keys::kTemblorPantalla, o.screenShake ? 1 : 0);
  store.SetInt(option_keys::kDestelloImpacto, o.hitFlash ? 1 : 0);
  store.SetFloat(option_keys::kEscalaInterfaz, std::clamp(o.uiScale, kUiScaleMin, kUiScaleMax));
  store.SetInt(option_keys::kSincroniaVertical, o.vsync ? 1 : 0);
  store.SetInt(option_keys::kLimiteFps, o.frameRateCap);
  store.SetInt(option_keys::kDificultad, int(o.difficulty));
  store.SetString(option_keys::kTeclas, WriteBindings(o.keys).dump());
  store.SetString(option_keys::kBotones, WriteBindings(o.buttons).dump());
  // Raised after the last write, so that whoever sees the new number loads the finished set.
  ++gSerial;
}

int OptionsSerial() { return gSerial.load(); }

// Gives `action` the name as its only one and hands its former first name to an action that held
// the new one. With A on Q and B on E, binding A to E leaves A on E and B on Q, reported as
// kSwapped with B. An empty or fixed name, or an unknown action, returns before the table is
// touched.
RebindResult Rebind(Bindings& bindings, std::string_view action, std::string_view name,
                    const std::vector<std::string>& fixed) {
  RebindResult r;
  if (name.empty() || !FindAction(action)) return r;
  if (std::find(fixed.begin(), fixed.end(), name) != fixed.end()) return r;
  auto& mine = bindings[std::string(action)];
  // Only the first name counts as the current one. Choosing it again still drops the alternatives:
  // {W, Up} bound to W becomes {W}.
  if (!mine.empty() && mine.front() == name) {
    mine.resize(1);
    r.outcome = RebindOutcome::kUnchanged;
    return r;
  }
  const std::string previous = mine.empty() ? std::string() : mine.front();
  r.outcome = RebindOutcome::kBound;
  for (auto& [other, names] : bindings) {
    if (other == action) continue;
    auto it = std::find(names.begin(), names.end(), name);
    if (it == names.end()) continue;
    // The other action had it: it takes this action's previous name in its place (or loses it).
    if (previous.empty()) names.erase(it);
    else *it = previous;
    r.outcome = RebindOutcome::kSwapped;
    r.otherAction = other;
  }
  mine.assign(1, std::string(name));
  return r;
}

std::vector<std::string> FixedKeys() { return {kFixedKeys.begin(), kFixedKeys.end()}; }
std::vector<std::string> FixedButtons() { return {kFixedButtons.begin(), kFixedButtons.end()}; }

// Flattens the table into pairs of name and control. An action with two names and a closeControl
// yields four pairs, and one missing from the table yields none.
std::vector<std::pair<std::string, std::string>> ControlsOf(const Bindings& bindings) {
  std::vector<std::pair<std::string, std::string>> out;
  for (const ControlAction& a : kControlActions)
    if (auto it = bindings.find(a.id); it != bindings.end())
      for (const std::string& n : it->second) {
        out.emplace_back(n, a.control);
        if (a.closeControl) out.emplace_back(n, a.closeControl);
      }
  return out;
}

}  // namespace rf
