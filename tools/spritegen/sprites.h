// The list of sprites the generator draws, filled by the drawing files.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "raster.h"

namespace rf::art {

/// One picture: its resource path (no extension), a short description and its painter.
struct SpriteDef {
  std::string path;
  std::string what;
  std::function<Canvas()> draw;
  int border = 0;  ///< frame width in pixels of a nine-slice picture (listed in slices.txt)
};

using Registry = std::vector<SpriteDef>;

void addCharacters(Registry& r);  // survivor, zombie, boss
void addItems(Registry& r);       // weapons, medicines, armour, ammunition boxes, money
void addEffects(Registry& r);     // projectiles, explosions, blood
void addWorld(Registry& r);       // floors, walls, furniture and props
void addInterface(Registry& r);   // HUD icons, panels, buttons, screens
void addPrompts(Registry& r);     // the pad's buttons by family, the goal arrow
void addWear(Registry& r);        // floor details, road barriers, painted plaster

/// Marks of use for the floor `floor` (its last path part, "Linoleo") over some of the tiles of a
/// block of n x n tiles; false when that floor has no worn look.
bool drawWear(Canvas& c, const std::string& floor, int n);

/// The game's icon at `size` x `size` pixels (the desktop's icon sizes; 64 is also the sprite "Icono").
Canvas gameIcon(int size);

/// Paints a blood splat of radius r (pixels) centred at (cx, cy); the same seed gives the same splat.
void splat(Canvas& c, float cx, float cy, float r, uint32_t seed, float opacity);

// Shared palette.
namespace pal {
inline const Color ink = hex(0x17141a);       // outlines
inline const Color skin = hex(0xd9a47c);
inline const Color hair = hex(0x4a2f1f);
inline const Color jacket = hex(0x4f6b3f);
inline const Color jeans = hex(0x35435c);
inline const Color pack = hex(0x7a5632);
inline const Color gunMetal = hex(0x2d3036);
inline const Color steel = hex(0x8a9099);
inline const Color wood = hex(0x8b5a2b);
inline const Color olive = hex(0x5d6b3a);
inline const Color tan = hex(0xb49a6a);
inline const Color brass = hex(0xd4a73c);
inline const Color blood = hex(0x8c0f14);
inline const Color bloodDark = hex(0x560a0d);
inline const Color zSkin = hex(0x88a06e);
inline const Color zShirt = hex(0x5a4a6e);
inline const Color zPants = hex(0x4a4038);
inline const Color bossSkin = hex(0x9a5a6a);
inline const Color goo = hex(0x8fd13a);
inline const Color uiDark = hex(0x1f2630);
inline const Color uiMid = hex(0x33404f);
inline const Color uiEdge = hex(0x8aa0b4);
inline const Color accent = hex(0xe0902a);
inline const Color healthRed = hex(0xd8343a);
inline const Color white = hex(0xf2f0ea);
}  // namespace pal

}  // namespace rf::art
