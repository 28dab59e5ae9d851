#pragma once
// The top room holds only the engine's set-up (engine_setup.cpp), which registers itself: nothing in
// it is named from outside. Its names are those of the rooms below.
#include "platform/audio/fwd.h"
#include "platform/content/fwd.h"
#include "platform/input/fwd.h"
#include "platform/physics/fwd.h"
#include "platform/render/fwd.h"
#include "platform/scene/fwd.h"
#include "platform/services/fwd.h"
#include "platform/store/fwd.h"
#include "platform/ui/fwd.h"
