/*
 * Builds a picture with one row per language from a fixed table. The saving function sizes a
 * software surface from the table, opens a frame, has the rows drawn into it and writes the PNG.
 * The drawing function can also be used alone on another renderer, inside a frame that its caller
 * has begun.
 */
#include "support/language_samples.h"

#include "platform/services/locale.h"
#include "platform/render/renderer_sdl.h"

namespace rf {

namespace {
constexpr int kScreenW = 960;
constexpr int kRowH = 56;
constexpr int kTop = 16;
}  // namespace

const std::vector<LanguageSample>& LanguageSamples() {
  static const std::vector<LanguageSample> samples = {
      {kLangArabic, "Arabic", "انجُ من الليل"},
      {kLangEnglish, "English", "Survive the night"},
      {kLangFrench, "French", "Survivez à la nuit"},
      {kLangJapanese, "Japanese", "夜を生き延びろ"},
      {kLangKorean, "Korean", "밤을 살아남아라"},
      {kLangPortuguese, "Portuguese", "Sobreviva à noite"},
      {kLangRussian, "Russian", "Переживи ночь"},
      {kLangSpanish, "Spanish", "Sobrevive a la noche"},
      {kLangChineseSimplified, "Chinese (Simplified)", "熬过这个夜晚"},
  };
  return samples;
}

void DrawLanguageSamples(Renderer& renderer, TextRenderer& text) {
  TextStyle label{.sizePx = 20, .align = HAlign::Left, .valign = VAlign::Middle, .wrap = false};
  TextStyle sample{.sizePx = 32, .align = HAlign::Left, .valign = VAlign::Middle, .wrap = true};
  float y = kTop;
  for (const LanguageSample& s : LanguageSamples()) {
    // The bar is 6 pixels shorter than the row step, which leaves a gap between rows.
    renderer.DrawRect({8.0f, y, kScreenW - 16.0f, kRowH - 6.0f}, Rgba{40, 44, 52, 255}, true);
    renderer.DrawText(text.Layout(std::to_string(s.code) + "  " + s.name, label, 0.0f),
                      {20.0f, y, 260.0f, kRowH - 6.0f}, Rgba{170, 180, 190, 255});
    // Right-to-left text sits at the right edge of its box, the others at the left.
    sample.align = DetectScript(s.text) == Script::Arabic ? HAlign::Right : HAlign::Left;
    // Runs from x 300 to 940; the same width goes to the layout, so wrapping and right alignment
    // agree with the box.
    RectF box{300.0f, y, kScreenW - 320.0f, kRowH - 6.0f};
    renderer.DrawText(text.Layout(s.text, sample, box.w), box, Rgba{255, 230, 160, 255});
    y += kRowH;
  }
}

bool SaveLanguageSampleScreen(TextRenderer& text, const std::string& pngPath, std::string* error) {
  // Nine rows give 16 * 2 + 56 * 9 = 536 pixels, so a new sample makes the picture taller.
  int height = kTop * 2 + kRowH * static_cast<int>(LanguageSamples().size());
  std::string why;
  // The callback keeps the latest line in why, which is also what a failed save reports below. It
  // captures why by reference, so why must be declared before r to outlive it.
  auto r = SdlRenderer::Software(kScreenW, height, &why, [&](std::string_view line) { why = line; });
  if (!r) {
    if (error) *error = why;
    return false;
  }
  r->BeginFrame(Rgba{16, 18, 22, 255});
  DrawLanguageSamples(*r, text);
  r->EndFrame();
  if (!r->SavePng(pngPath)) {
    if (error) *error = why;
    return false;
  }
  return true;
}

}  // namespace rf
