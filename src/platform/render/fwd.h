#pragma once
// Names of the render room's types, for headers that only point at them.

namespace rf {

struct Rgba;
struct PointF;
struct RectF;
struct ScreenMapping;
class Animator;
class BakedLayers;
struct RenderSystemDef;
class RenderSystem;
class Renderer;
class NullRenderer;
class SdlRenderer;
class SpriteRenderer;
class Sprite;
class SpriteCache;
struct TextStyle;
class TextRenderer;
struct WindowDef;
class Window;

}  // namespace rf
