#pragma once
// The scene's camera: an orthographic view centred on its object, kept inside the level's bounds.
//
// The interface may cover the view's edges (a bar of buttons at the top, sticks at the bottom). The
// camera can be told how far it covers each edge, measured like a canvas in reference pixels: the
// view is then shifted so that the camera's object is drawn at the centre of the uncovered area, and
// its `subject` (the survivor) is never drawn under the interface, at the bounds' edge too, where the
// view goes past the bounds as far as that takes.
#include "platform/scene/behaviour.h"
#include "platform/scene/registry.h"
#include "platform/scene/refs.h"

namespace rf {

class ViewCamera : public Behaviour {
 public:
  float size = 5.0f;                      ///< half the view's shorter side (its height when wide) in world units
  Color background{0.08f, 0.08f, 0.1f, 1};
  /// The world area the view keeps inside. Unset (max not beyond min): the scene's map, if it has one.
  Vec2 boundsMin, boundsMax;
  /// Kept inside the uncovered area of the view; none: the view only follows the camera's object.
  ObjectRef subject;
  /// How far the interface covers the view from its left and top edges, and from its right and bottom
  /// ones, in a wide view (width at least the height); the `Tall` pair in a view taller than wide.
  /// Reference pixels of a canvas of `coverReference`, scaled as a canvas is (by the smaller of
  /// width / x and height / y).
  Vec2 coverLeftTop, coverRightBottom, coverLeftTopTall, coverRightBottomTall;
  Vec2 coverReference{1920, 1080};

  static void Describe(TypeBuilder<ViewCamera>& t) {
    t.Field("size", &ViewCamera::size)
        .Field("background", &ViewCamera::background)
        .Field("boundsMin", &ViewCamera::boundsMin)
        .Field("boundsMax", &ViewCamera::boundsMax)
        .Field("subject", &ViewCamera::subject)
        .Field("coverLeftTop", &ViewCamera::coverLeftTop)
        .Field("coverRightBottom", &ViewCamera::coverRightBottom)
        .Field("coverLeftTopTall", &ViewCamera::coverLeftTopTall)
        .Field("coverRightBottomTall", &ViewCamera::coverRightBottomTall)
        .Field("coverReference", &ViewCamera::coverReference);
  }
};

}  // namespace rf
