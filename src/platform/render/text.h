#pragma once
// Unicode text: fonts found through fontconfig, shaped by SDL_ttf/HarfBuzz (Arabic joined and
// right to left), word-wrapped and aligned, rendered once into a cached white image that the
// renderer tints.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/render/draw_types.h"
#include "platform/render/sprites.h"

namespace rf {

/// Writing system of a string, which picks the font and the shaping.
enum class Script { Latin, Arabic, Han, Hangul };

/// Detects the script of UTF-8 text: the first Arabic, Han/Kana or Hangul code point decides;
/// text with none of them (Latin, Cyrillic, digits...) is Latin. Invalid bytes are skipped.
Script DetectScript(std::string_view utf8);

/// Horizontal and vertical alignment inside a box.
enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

/// Paragraph direction. Auto is right to left when the text holds Arabic letters.
enum class TextDirection { Auto, LeftToRight, RightToLeft };

/// How a text is laid out.
struct TextStyle {
  /// Font size in pixels (em height).
  int sizePx = 24;
  HAlign align = HAlign::Left;
  VAlign valign = VAlign::Top;
  /// Wrap at word boundaries (and between CJK characters) to fit the box width; '\n' always breaks.
  bool wrap = true;
  /// A right-to-left paragraph aligned Left is drawn aligned Right (Center and Right stay).
  TextDirection direction = TextDirection::Auto;

  friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

/// A rendered block of text: white glyphs with alpha, lines aligned among themselves.
/// Cheap to copy (the image is shared).
struct TextLayout {
  /// The rendered pixels; empty for an empty string or when no font is available.
  Sprite image;
  /// Size of the block in pixels.
  int width = 0, height = 0;
  /// The style it was laid out with (the renderer places the block by align/valign).
  TextStyle style;
  Script script = Script::Latin;
  /// The paragraph runs right to left (style.align was mirrored for it).
  bool rightToLeft = false;
  /// The text of each line after wrapping, top to bottom (logical order).
  std::vector<std::string> lines;
  /// Where each line starts, in pixels from the top of the block. A line is as tall as its ink
  /// (at least the font's height), so a line holding «أ» or the dots of «ي» is taller.
  std::vector<int> lineTops;
  /// A word had to be split between characters to fit the box width.
  bool splitWord = false;
};

/// One stretch of a line in a single direction, in the order it is drawn (left to right).
struct BidiRun {
  std::string text;  ///< logical order; a right-to-left run is reversed by shaping
  bool rightToLeft = false;
  friend bool operator==(const BidiRun&, const BidiRun&) = default;
};

/// Splits one line into runs by the Unicode bidirectional algorithm (FriBidi) and orders them for
/// display. `rightToLeft` is the paragraph direction. Text with no right-to-left letters in a
/// left-to-right paragraph is one run.
std::vector<BidiRun> BidiRuns(std::string_view utf8, bool rightToLeft);

/// The paragraph direction TextDirection::Auto picks for a text.
bool IsRightToLeftText(std::string_view utf8);

/// The language Han characters are read in when a text has no kana or Hangul to tell ("ja", "ko",
/// anything else Chinese): the game sets its display language. Every TextRenderer follows it.
void SetTextLanguage(std::string_view tag);

/// A label's last layout and what it was laid out for (see TextRenderer::LayoutToFit with a memo).
struct FitMemo {
  uint64_t renderer = 0;  ///< TextRenderer::Serial() of the renderer that made it; 0: none yet
  uint64_t language = 0;  ///< TextLanguageSerial() when it was made
  std::string text;
  TextStyle style;
  float boxWidth = 0, boxHeight = 0;
  TextLayout layout;
};

/// Changes every time SetTextLanguage changes the language (Han text may then take other forms).
uint64_t TextLanguageSerial();

/// Settings of a TextRenderer.
struct TextRendererDef {
  /// Font family for Latin, Cyrillic and Arabic text (Debian package fonts-dejavu-core).
  std::string latinFamily = "DejaVu Sans";
  /// Font family for Chinese text, and for Japanese and Korean when their own is missing (Debian
  /// package fonts-wqy-microhei).
  std::string cjkFamily = "WenQuanYi Micro Hei";
  /// Font families for Japanese and Korean text, so Han characters take their forms in those
  /// languages (the face is picked with fontconfig's :lang= match, Debian package fonts-noto-cjk).
  /// The web page packs no Noto: there WenQuanYi draws every CJK language.
#if defined(__EMSCRIPTEN__)
  std::string japaneseFamily = "WenQuanYi Micro Hei";
  std::string koreanFamily = "WenQuanYi Micro Hei";
#else
  std::string japaneseFamily = "Noto Sans CJK JP";
  std::string koreanFamily = "Noto Sans CJK KR";
#endif
  /// Rendered layouts kept; the least recently used goes first.
  size_t cacheCapacity = 512;
  /// Where font problems are reported, one line each. Null writes them to stderr.
  LogFn log{};
};

/// Finds fonts once, lays out and renders UTF-8 text. A missing font is reported once with the
/// package to install; text in it then falls back to the other font, or renders empty when
/// there is none. Main thread only; needs no window.
class TextRenderer {
 public:
  explicit TextRenderer(TextRendererDef def = {});
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  /// Lays out and renders `utf8` for a box `boxWidth` pixels wide (used for wrapping; ≤ 0 means
  /// no limit). Results are cached by text, style and box width.
  TextLayout Layout(std::string_view utf8, const TextStyle& style, float boxWidth);
  /// Lays out `utf8` to fit a box: wrapped at its width and, when the lines are still wider or
  /// taller than the box or a word would have to be split, shrunk step by step down to a quarter
  /// of the size (at least 6 px). The result never exceeds the box unless even that size cannot.
  TextLayout LayoutToFit(std::string_view utf8, const TextStyle& style, float boxWidth, float boxHeight);
  /// LayoutToFit for a label drawn every frame: when `memo` holds this renderer's layout of the same
  /// text, style and box in the same text language it is given back as it is (no key is built, nothing
  /// is looked up or copied); otherwise the memo takes the new layout. Valid while the memo is.
  const TextLayout& LayoutToFit(std::string_view utf8, const TextStyle& style, float boxWidth, float boxHeight,
                                FitMemo& memo);
  /// Tells renderers apart for memos: no two renderers of one run share a serial.
  uint64_t Serial() const { return serial_; }
  /// Width and height in pixels of one unwrapped line.
  PointF Measure(std::string_view utf8, int sizePx);
  /// The characters of `utf8` (spaces and line breaks aside) that the font picked for it lacks,
  /// which would be drawn as empty boxes. Empty when every glyph is there.
  std::u32string MissingGlyphs(std::string_view utf8);
  /// The font file picked for a text of `script` (Han text: Japanese when it holds kana or the text
  /// language is Japanese, Korean when that is Korean, else Chinese), or empty when none was found.
  std::string FontFile(Script script, std::string_view utf8 = {}) const;
  /// True when the fonts of all four roles (Latin, Chinese, Japanese, Korean) were found.
  bool AllFontsFound() const;
  /// Cached layouts right now.
  size_t CacheSize() const { return cache_.size(); }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  struct Entry {
    std::string key;
    TextLayout layout;
  };
  std::list<Entry> lru_;
  std::unordered_map<std::string, std::list<Entry>::iterator> cache_;
  std::unordered_map<std::string, int> fitSize_;  // LayoutToFit's chosen size per text and box
  size_t capacity_;
  uint64_t serial_;
};

/// Breaks text into lines no wider than `maxWidth` with `measure` giving the pixel width of a
/// candidate line. Breaks after spaces and around CJK characters; a word wider than the limit
/// is split between characters; '\n' always breaks. Trailing spaces of a line are dropped.
/// Exposed for tests; maxWidth ≤ 0 only splits at '\n'. `splitWord`, when given, tells whether a
/// word was split.
std::vector<std::string> WrapLines(std::string_view utf8, float maxWidth,
                                   const std::function<float(std::string_view)>& measure,
                                   bool* splitWord = nullptr);

}  // namespace rf
