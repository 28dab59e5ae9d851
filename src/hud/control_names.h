#pragma once
// How the player works an action with the device in use, for prompts and the tutorial's words: the
// key it is bound to ("E"), the pad's button as the player's pad marks it ("A", "✕") with its picture,
// or nothing on touch, where the on-screen buttons and sticks show themselves.
#include <string>
#include <string_view>

#include "platform/scene/fwd.h"

namespace rf::controls {

/// The name of what works `action` (an id of kControlActions): the first bound key on keyboard and
/// mouse, the first bound pad button's marking on a pad, empty on touch or when nothing is bound.
std::string ActionName(Engine& engine, std::string_view action);
/// The picture of the pad button bound to `action` on the pad kind in use ("UI/Mando/a_xbox"), empty
/// unless a pad is the device in use.
std::string ActionPicture(Engine& engine, std::string_view action);
/// The resource path of the picture of pad button `button` (SDL name) on pads of the kind used last.
std::string PadButtonPicture(std::string_view button);

}  // namespace rf::controls
