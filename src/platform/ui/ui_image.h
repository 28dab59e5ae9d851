#pragma once
// A UI picture or plain rectangle, whole or partly filled.
#include <string>

#include "platform/render/sprites.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/refs.h"
#include "platform/scene/registry.h"

namespace rf {

class UiImage : public Behaviour {
 public:
  std::string sprite;              ///< resource path; empty draws a plain rectangle of `color`
  Color color;
  float fillAmount = 1.0f;         ///< 0..1 of the picture shown
  std::string fillMethod = "none"; ///< "none", "horizontal" (from the left) or "radial" (clockwise from the top)
  bool raycastTarget = true;       ///< catches the pointer (off: the pointer goes through to what lies below)
  bool preserveAspect = false;
  /// The picture it was last drawn with, the path and the sprite cache it was found for (not fields:
  /// never saved, read or shown): an unchanged picture is not looked up again every frame.
  Sprite drawnPicture;
  std::string drawnPath;
  const SpriteCache* drawnFrom = nullptr;

  static void Describe(TypeBuilder<UiImage>& t) {
    t.Field("sprite", &UiImage::sprite)
        .Field("color", &UiImage::color)
        .Field("fillAmount", &UiImage::fillAmount)
        .Field("fillMethod", &UiImage::fillMethod)
        .Field("raycastTarget", &UiImage::raycastTarget)
        .Field("preserveAspect", &UiImage::preserveAspect);
  }
};

}  // namespace rf
