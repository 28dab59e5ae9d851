#pragma once
// A test screen showing one line in each of the game's nine languages, to check fonts and
// shaping by eye (Arabic joined and right to left, Hangul and Han present).

#include <string>
#include <vector>

#include "platform/render/renderer.h"
#include "platform/render/text.h"

namespace rf {

struct LanguageSample {
  int code;          ///< language code (platform/locale.h)
  const char* name;  ///< English name of the language
  const char* text;  ///< "Survive the night" in that language, UTF-8
};

/// The nine samples, in the order of the language-code table.
const std::vector<LanguageSample>& LanguageSamples();

/// Draws the sample screen (one row per language: code, name, sample) into `renderer`'s
/// current frame, with text laid out by `text`. Call between BeginFrame and EndFrame.
void DrawLanguageSamples(Renderer& renderer, TextRenderer& text);

/// Renders the sample screen on a software surface and writes it to `pngPath`. False with
/// `error` when the surface or the file cannot be made.
bool SaveLanguageSampleScreen(TextRenderer& text, const std::string& pngPath, std::string* error);

}  // namespace rf
