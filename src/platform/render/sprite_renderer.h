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
        .Field("fillAmount", &SpriteRenderer::fillAmount);
  }

  // Visibility against the camera's view, kept by the engine's render system.
  bool visible = false;
  // The render system's entry for this sprite (-1 while not registered).
  int renderEntry = -1;
};

}  // namespace rf
