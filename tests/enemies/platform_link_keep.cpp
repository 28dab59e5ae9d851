// The platform archive is linked piecemeal: a behaviour registered in a platform file that nothing
// else references (sprite renderer, UI elements) would be left out of the test binary, and scenes
// and templates using it would fail to load. These references keep those files in.
#include "platform/sprite_renderer.h"
#include "platform/ui.h"

namespace rf {
float (SpriteRenderer::*volatile keepSpriteRendererLinked)() const = &SpriteRenderer::BoundingRadius;
UiRect::Box (UiRect::*volatile keepUiLinked)() const = &UiRect::WorldBox;
}  // namespace rf
