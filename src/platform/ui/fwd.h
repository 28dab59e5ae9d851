#pragma once
// Names of the ui room's types, for headers that only point at them.

namespace rf {

class Canvas;
class DragSource;
class DropTarget;
class UiRect;
class UiImage;
class UiText;
struct ControlCall;
class UiButton;
struct UiSystemDef;
class UiSystem;
class PadFocus;

}  // namespace rf
