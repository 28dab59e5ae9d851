#pragma once
// Words on the UI.
#include <string>

#include "platform/render/text.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/refs.h"
#include "platform/scene/registry.h"

namespace rf {

class UiText : public Behaviour {
 public:
  std::string text;
  Color color;
  float fontSize = 36;              ///< reference pixels
  std::string align = "center";     ///< "left", "center" or "right"; vertically always centred
  bool raycastTarget = false;       ///< catches the pointer
  /// The layout it was last drawn with (not a field: never saved, read or shown): a label drawn
  /// unchanged is not laid out again.
  FitMemo drawn;

  static void Describe(TypeBuilder<UiText>& t) {
    t.Field("text", &UiText::text)
        .Field("color", &UiText::color)
        .Field("fontSize", &UiText::fontSize)
        .Field("align", &UiText::align)
        .Field("raycastTarget", &UiText::raycastTarget);
  }
};

}  // namespace rf
