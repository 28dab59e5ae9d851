#pragma once
// The window's events, read once per frame: pointer events go to the interface first, and what it
// does not take goes to the sticks and keys. Also the display's pace for the frame loop.
#include <string>

#include "platform/render/draw_types.h"
#include "platform/input/fwd.h"
#include "platform/render/fwd.h"
#include "platform/ui/fwd.h"

namespace rf {

/// Reads every pending window event. `screen` is the drawable size in pixels (for touches);
/// `windowSize` the window's size in its own coordinates, which mouse events are scaled from (the two
/// differ on a hi-DPI display).
void PumpWindowEvents(SdlInput& input, UiSystem& ui, PointF screen, PointF windowSize);
/// The refresh period of the display the window is on, in seconds (1/60 when unknown).
double DisplayRefreshPeriod(const Window& window);
/// Sleeps the calling thread for `seconds`.
void SleepSeconds(double seconds);
/// The last error the window system reported.
std::string WindowSystemError();

}  // namespace rf
