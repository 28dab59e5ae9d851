#pragma once
// Draws a sprite (by resource path) at its object in the world. Depth orders drawing.
#include <string>

#include "platform/scene/behaviour.h"
#include "platform/scene/refs.h"
#include "platform/scene/registry.h"

namespace rf {

class SpriteRenderer : public Behaviour {
 public:
  std::string sprite;        ///< resource path under the content folder's sprites/, e.g. "Armas/M16"; empty draws nothing
  Vec2 size{1, 1};           ///< world units before the object's scale
  Color color;               ///< tint and alpha
  bool flipX = false;
  int order = 0;             ///< ties of equal depth: higher draws on top
  float fillAmount = 1.0f;   ///< 0..1 of the picture drawn, from its left edge (a bar in the world)
  /// A picture that stays put (a floor tile): drawn from the render system's pre-rendered chunks of
  /// its depth and order instead of on its own every frame. Moving or changing it redraws its chunks
  /// within a few frames; switching it off or destroying it, at once. It takes no part in the
  /// visibility pass (no OnBecameVisible). Bars (fillAmount < 1) are drawn on their own.
  bool baked = false;
  /// A mark on the floor (blood): at the end of the frame it is made in, drawn once into the
  /// pre-rendered chunks of its depth and order, and its object is destroyed, so any number of marks
  /// costs the same. An object with children or other behaviours is kept, as a baked picture.
  bool mark = false;

  /// Radius of a circle around the object that holds the whole sprite (world units).
  float BoundingRadius() const;

  /// Joins and leaves the render system's registry of live sprites.
  void OnEnable() override;
  void OnDisable() override;

  static void Describe(TypeBuilder<SpriteRenderer>& t) {
    t.Field("sprite", &SpriteRenderer::sprite)
        .Field("size", &SpriteRenderer::size)
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("order", &SpriteRenderer::order)
        .Field("fillAmount", &SpriteRenderer::fillAmount)
        .Field("baked", &SpriteRenderer::baked)
        .Field("mark", &SpriteRenderer::mark);
  }

  // Visibility against the camera's view, kept by the engine's render system.
  bool visible = false;
  // The render system's entry for this sprite (-1 while not registered).
  int renderEntry = -1;
  // Its picture in the render system's pre-rendered chunks (-1: none; -2: a mark waiting to be drawn).
  int bakeEntry = -1;
};

}  // namespace rf
