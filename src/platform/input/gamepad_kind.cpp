#include "platform/input/gamepad_kind.h"

#include <cctype>

namespace rf {

namespace {
GamepadKind g_last = GamepadKind::kXbox;
}

GamepadKind LastGamepadKind() { return g_last; }
void SetLastGamepadKind(GamepadKind kind) { g_last = kind; }

std::string GamepadButtonLabel(std::string_view b, GamepadKind kind) {
  // SDL names the face buttons by their place on an Xbox pad (a at the bottom); Nintendo pads come
  // through SDL with their own letters (SDL reads them by label), so only PlayStation pads differ.
  struct Label {
    std::string_view sdl, xbox, playStation, nintendo;
  };
  static constexpr Label kLabels[] = {
      {"a", "A", "✕", "A"},           {"b", "B", "○", "B"},           {"x", "X", "□", "X"},
      {"y", "Y", "△", "Y"},           {"leftshoulder", "LB", "L1", "L"}, {"rightshoulder", "RB", "R1", "R"},
      {"leftstick", "L3", "L3", "LS"}, {"rightstick", "R3", "R3", "RS"}, {"back", "Back", "Share", "−"},
      {"start", "Start", "Options", "+"}, {"guide", "Guide", "PS", "Home"}, {"misc1", "Share", "Mic", "Capture"},
  };
  for (const Label& l : kLabels)
    if (l.sdl == b)
      return std::string(kind == GamepadKind::kPlayStation ? l.playStation : kind == GamepadKind::kNintendo ? l.nintendo : l.xbox);
  if (b.substr(0, 2) == "dp") return "D-" + std::string(b.substr(2));
  std::string s(b);
  if (!s.empty()) s[0] = char(std::toupper(static_cast<unsigned char>(s[0])));
  return s;
}

}  // namespace rf
