#pragma once
// A renderer that draws nothing: for headless runs and tests. It counts calls (Stats()) and
// culls like the real backends, so tests can check what would have been drawn.

#include "platform/render/renderer.h"

namespace rf {

class NullRenderer final : public Renderer {
 public:
  /// A pretend target of `width` × `height` pixels (used for culling and OutputSize).
  explicit NullRenderer(float width = 1280.0f, float height = 720.0f) : size_{width, height} {}

  void BeginFrame(Rgba clear) override;
  void DrawSprite(const Sprite& sprite, RectF dst, float rotationDeg = 0.0f, Rgba tint = {},
                  bool flipX = false) override;
  void DrawSpriteFilled(const Sprite& sprite, RectF dst, float fraction, FillMethod method,
                        float rotationDeg = 0.0f, Rgba tint = {}, bool flipX = false) override;
  void DrawRect(RectF rect, Rgba color, bool filled) override;
  void DrawCircle(PointF center, float radius, Rgba color, bool filled) override;
  void EndFrame() override {}
  PointF OutputSize() const override { return size_; }
  /// Always false: there are no pixels to save.
  bool SavePng(const std::string& path) override { return false; }

  /// Changes the pretend target size.
  void SetOutputSize(float width, float height) { size_ = {width, height}; }

 private:
  PointF size_;
};

}  // namespace rf
