#include "platform/render/text.h"
#include "support/temp_path.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/language_samples.h"
#include "platform/render/renderer_sdl.h"

namespace rf {
namespace {

// Pixels of a rendered image whose alpha is not zero.
int OpaquePixels(const Sprite& sprite) {
  // A layout without an image counts as zero pixels, so callers need no separate check for an
  // empty sprite.
  SDL_Surface* s = sprite.Image() ? sprite.Image()->Surface() : nullptr;
  if (!s) return 0;
  int count = 0;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    // The shift assumes 32-bit pixels with alpha in the top byte.
    for (int x = 0; x < s->w; ++x) count += (row[x] >> 24) != 0;
  }
  return count;
}

TEST(DetectScript, PicksTheFirstNonLatinScript) {
  struct Case {
    const char* text;
    Script want;
  } cases[] = {
      {"Survive the night", Script::Latin}, {"Переживи ночь", Script::Latin}, {"", Script::Latin},
      {"انجُ من الليل", Script::Arabic},    {"Nivel 3: 学校", Script::Han},     {"夜を生き延びろ", Script::Han},
      {"ひらがな", Script::Han},            {"밤을 살아남아라", Script::Hangul}, {"\xff\xfe bad", Script::Latin},
  };
  for (const Case& c : cases) EXPECT_EQ(DetectScript(c.text), c.want) << c.text;
}

// Each character is 10 px wide, spaces included.
float TenPerChar(std::string_view s) {
  size_t chars = 0;
  // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a three-byte CJK character
  // still counts once and measures 10.
  for (unsigned char c : s) chars += (c & 0xC0) != 0x80;
  return 10.0f * static_cast<float>(chars);
}

TEST(WrapLines, BreaksAtSpacesCjkAndInsideOverlongWords) {
  // At width 75, "aaa bbb" measures 70 and fits, but adding " ccc" would make 110. Width 0 turns
  // wrapping off, and a blank line survives as an empty string. Korean breaks at spaces, not
  // between syllables: in the 40 px case the second word is 50 wide, so only then is it split,
  // after four syllables.
  struct Case {
    const char* text;
    float width;
    std::vector<std::string> want;
  } cases[] = {
      {"aaa bbb ccc", 75, {"aaa bbb", "ccc"}},
      {"aaa bbb ccc", 0, {"aaa bbb ccc"}},
      {"one\ntwo", 1000, {"one", "two"}},
      {"a\n\nb", 1000, {"a", "", "b"}},
      {"abcdefghij", 40, {"abcd", "efgh", "ij"}},
      {"熬过这个夜晚", 30, {"熬过这", "个夜晚"}},
      // A closing mark stays on the line before, an opening one goes with what follows.
      {"信頼できる。", 50, {"信頼でき", "る。"}},
      {"残り「三体」だ", 30, {"残り", "「三", "体」だ"}},
      {"밤을 살아남아라", 40, {"밤을", "살아남아", "라"}},
      {"", 100, {""}},
  };
  for (const Case& c : cases) EXPECT_EQ(WrapLines(c.text, c.width, TenPerChar), c.want) << c.text;
}

class TextFixture : public ::testing::Test {
 protected:
  std::vector<std::string> log_;
  // Must stay declared after log_: members are built in order, and the renderer can already report
  // a missing font from its constructor.
  TextRenderer text_{TextRendererDef{.log = [this](std::string_view l) { log_.emplace_back(l); }}};
};

TEST_F(TextFixture, EveryLanguageRendersGlyphs) {
  ASSERT_TRUE(text_.AllFontsFound()) << (log_.empty() ? "" : log_[0]);
  for (const LanguageSample& s : LanguageSamples()) {
    TextLayout l = text_.Layout(s.text, TextStyle{.sizePx = 32}, 0.0f);
    EXPECT_GT(l.width, 0) << s.name;
    EXPECT_GT(OpaquePixels(l.image), 50) << s.name;
  }
  // Also covers construction, so a missing font or a complaint during any of the layouts fails
  // here.
  EXPECT_TRUE(log_.empty());
}

// Han characters take the forms of the language they are read in: Japanese with kana or in a
// Japanese game, Korean in a Korean one, Chinese otherwise; Hangul is Korean.
TEST_F(TextFixture, EachCjkLanguageHasItsOwnFontAndOthersTheLatinOne) {
  const struct {
    const char* language;
    Script script;
    const char* text;
    const char* file;
  } cases[] = {
      {"zh-Hans", Script::Han, "设置", "wqy"},       {"ja", Script::Han, "設定", "NotoSansCJK"},
      {"zh-Hans", Script::Han, "続ける", "NotoSansCJK"}, {"ko", Script::Hangul, "계속", "NotoSansCJK"},
      {"en", Script::Hangul, "계속", "NotoSansCJK"},   {"ar", Script::Arabic, "متابعة", "DejaVu"},
  };
  for (const auto& c : cases) {
    SetTextLanguage(c.language);
    EXPECT_NE(text_.FontFile(c.script, c.text).find(c.file), std::string::npos)
        << c.text << " in " << c.language << ": " << text_.FontFile(c.script, c.text);
  }
  SetTextLanguage("");
}

TEST_F(TextFixture, ArabicIsShapedIntoJoinedForms) {
  // Joined letters are narrower than the same letters standing alone.
  PointF joined = text_.Measure("لليل", 32);
  // Spaces keep the four letters from joining. Taking off the width of three spaces leaves the
  // letters alone, and the joined word must be more than 4 px narrower than that.
  PointF apart = text_.Measure("ل ل ي ل", 32);
  PointF space = text_.Measure("   ", 32);
  EXPECT_LT(joined.x, apart.x - space.x - 4.0f);
}

TEST_F(TextFixture, WrapsToTheBoxAndCaches) {
  TextStyle style{.sizePx = 24, .align = HAlign::Center};
  TextLayout l = text_.Layout("Survive the night until the morning comes", style, 200.0f);
  EXPECT_GT(l.lines.size(), 1u);
  EXPECT_LE(l.width, 200);
  size_t cached = text_.CacheSize();
  TextLayout again = text_.Layout("Survive the night until the morning comes", style, 200.0f);
  // Comparing image pointers shows that the picture was reused; two equal pictures rendered
  // separately would fail.
  EXPECT_EQ(again.image.Image(), l.image.Image());
  EXPECT_EQ(text_.CacheSize(), cached);
}

TEST_F(TextFixture, EmptyTextGivesAnEmptyLayout) {
  TextLayout l = text_.Layout("", TextStyle{}, 100.0f);
  EXPECT_TRUE(l.image.Empty());
  EXPECT_EQ(l.width, 0);
}

TEST(TextRenderer, MissingFontNamesThePackageAndFallsBack) {
  std::vector<std::string> log;
  TextRenderer text(TextRendererDef{.cjkFamily = "No Such Font Family Refugio",
                                    .log = [&](std::string_view l) { log.emplace_back(l); }});
  // The constructor alone produces this message, before any text is laid out. The Latin family
  // keeps its default, so only one font is reported.
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("fonts-wqy-microhei"), std::string::npos) << log[0];
  // Korean now falls back to the Latin font: no crash, and a layout still comes out.
  TextLayout l = text.Layout("밤", TextStyle{}, 0.0f);
  EXPECT_GT(l.width, 0);
}

TEST(TextRenderer, NoFontAtAllDrawsEmpty) {
  std::vector<std::string> log;
  TextRenderer text(TextRendererDef{.latinFamily = "No Such Font A", .cjkFamily = "No Such Font B",
                                    .log = [&](std::string_view l) { log.emplace_back(l); }});
  // One message for each missing family, the Latin one first.
  ASSERT_EQ(log.size(), 2u);
  EXPECT_NE(log[0].find("fonts-dejavu-core"), std::string::npos) << log[0];
  EXPECT_TRUE(text.Layout("hello", TextStyle{}, 0.0f).image.Empty());
}

TEST(LanguageSampleScreen, WritesANonBlankPng) {
  TextRenderer text;
  std::string error;
  const std::string path = test::TempPath("language_samples.png");
  ASSERT_TRUE(SaveLanguageSampleScreen(text, path, &error)) << error;
  SDL_Surface* loaded = IMG_Load(path.c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  // Converted to a known 32-bit format, since the loop below reads each pixel as a Uint32 whatever
  // the PNG decoder returned.
  SDL_Surface* png = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(png, nullptr);
  // Every row of the screen holds sample glyphs: warm yellow pixels right of the labels.
  const int rows = static_cast<int>(LanguageSamples().size());
  std::vector<int> glyphPixels(rows, 0);
  // Rows are 56 px high below a 16 px margin, so y = 72 gives (72 - 16) / 56 = 1, the second row.
  for (int y = 16; y < 16 + 56 * rows && y < png->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(png->pixels) + y * png->pitch);
    for (int x = 300; x < png->w; ++x) {
      Uint8 r, g, b;
      SDL_GetRGB(row[x], png->format, &r, &g, &b);
      // The limit on blue keeps white or grey pixels from being counted as sample glyphs.
      if (r > 200 && g > 150 && b < 150) ++glyphPixels[(y - 16) / 56];
    }
  }
  SDL_FreeSurface(png);
  for (int i = 0; i < rows; ++i) EXPECT_GT(glyphPixels[i], 30) << LanguageSamples()[i].name;
}

}  // namespace
}  // namespace rf

namespace rf {
namespace {

// Runs come in screen order, but the text inside each keeps its reading order. That is why the
// last Arabic word, with its leading space, comes first in a right-to-left line. Empty text gives
// no runs.
TEST(BidiRuns, OrdersMixedArabicAndLatinByTheBidirectionalAlgorithm) {
  const struct {
    const char* text;
    bool rtl;
    std::vector<BidiRun> want;  // left to right on screen
  } cases[] = {
      {"Survive the night", false, {{"Survive the night", false}}},
      // An item name inside an Arabic sentence stays left to right, in its place.
      {"خذ M16 الآن", true, {{" الآن", true}, {"M16", false}, {"خذ ", true}}},
      // Numbers too.
      {"لديك 30 طلقة", true, {{" طلقة", true}, {"30", false}, {"لديك ", true}}},
      // An Arabic word in a left-to-right line.
      {"Item: مسدس", false, {{"Item: ", false}, {"مسدس", true}}},
      {"", true, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(BidiRuns(c.text, c.rtl), c.want) << c.text;
}

class FitFixture : public ::testing::Test {
 protected:
  TextRenderer text_{TextRendererDef{.log = [](std::string_view) {}}};
};

TEST_F(FitFixture, ArabicParagraphsAreRightAligned) {
  TextLayout ar = text_.Layout("خذ M16 الآن", TextStyle{.sizePx = 24, .align = HAlign::Left}, 400.0f);
  EXPECT_TRUE(ar.rightToLeft);
  // Left alignment is turned to the right for a right-to-left paragraph, and the returned style
  // carries the changed value. Centred text keeps its alignment, as checked below.
  EXPECT_EQ(ar.style.align, HAlign::Right);
  EXPECT_GT(ar.width, 0);
  TextLayout en = text_.Layout("Take M16 now", TextStyle{.sizePx = 24, .align = HAlign::Left}, 400.0f);
  EXPECT_FALSE(en.rightToLeft);
  EXPECT_EQ(en.style.align, HAlign::Left);
  TextLayout centred = text_.Layout("خذ M16 الآن", TextStyle{.sizePx = 24, .align = HAlign::Center}, 400.0f);
  EXPECT_EQ(centred.style.align, HAlign::Center);
}

TEST_F(FitFixture, TextTooBigForItsBoxIsWrappedThenShrunkNeverSpilled) {
  const struct {
    const char* text;
    float w, h;
    bool shrinks;
  } cases[] = {
      {"Jugar", 300, 90, false},
      {"Смотреть рекламу и ожить", 300, 90, true},
      {"Überlebenskünstlerinnen", 200, 90, true},  // one long word: smaller, not split
      {"広告を見て復活するかどうかを選んでください", 240, 90, true},
      {"شاهد إعلانًا وعُد إلى الحياة الآن من فضلك", 240, 60, true},
  };
  for (const auto& c : cases) {
    TextStyle style{.sizePx = 40, .align = HAlign::Center, .valign = VAlign::Middle};
    TextLayout l = text_.LayoutToFit(c.text, style, c.w, c.h);
    // The three limits hold together: inside the width, inside the height, and no word broken to
    // get there. A long single word can therefore only fit by a smaller size.
    EXPECT_LE(l.width, c.w) << c.text;
    EXPECT_LE(l.height, c.h) << c.text;
    EXPECT_FALSE(l.splitWord) << c.text;
    // Compares two booleans, so text that fits at 40 px must keep that size: shrinking "Jugar"
    // without need fails as surely as leaving a long sentence at full size.
    EXPECT_EQ(l.style.sizePx < 40, c.shrinks) << c.text << " at " << l.style.sizePx;
    // Asked again, the same size comes back from the cache.
    EXPECT_EQ(text_.LayoutToFit(c.text, style, c.w, c.h).style.sizePx, l.style.sizePx) << c.text;
  }
}

// A label drawn every frame keeps its layout in a memo: unchanged, it is given back as it was (the
// same image, nothing laid out); any change of what decides the layout lays it out again.
TEST_F(FitFixture, AnUnchangedLabelKeepsItsLayoutAndAChangedOneIsLaidOutAgain) {
  const TextStyle style{.sizePx = 30, .align = HAlign::Center, .valign = VAlign::Middle};
  FitMemo memo;
  const TextLayout& first = text_.LayoutToFit("Zombis: 12", style, 300, 60, memo);
  const auto image = first.image.Image();
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(&text_.LayoutToFit("Zombis: 12", style, 300, 60, memo), &memo.layout);
  EXPECT_EQ(memo.layout.image.Image(), image) << "unchanged: the same layout";
  const struct {
    const char* what;
    std::string text;
    TextStyle style;
    float w, h;
  } changes[] = {
      {"text", "Zombis: 11", style, 300, 60},
      {"size", "Zombis: 12", TextStyle{.sizePx = 20, .align = HAlign::Center, .valign = VAlign::Middle}, 300, 60},
      {"align", "Zombis: 12", TextStyle{.sizePx = 30, .align = HAlign::Left, .valign = VAlign::Middle}, 300, 60},
      {"box", "Zombis: 12", style, 80, 60},  // narrower: wrapped or shrunk
  };
  for (const auto& c : changes) {
    FitMemo m = memo;
    const TextLayout& l = text_.LayoutToFit(c.text, c.style, c.w, c.h, m);
    const TextLayout fresh = text_.LayoutToFit(c.text, c.style, c.w, c.h);
    EXPECT_EQ(l.image.Image(), fresh.image.Image()) << c.what;
    EXPECT_NE(l.image.Image(), image) << c.what;
  }
  // Another renderer (other fonts) does not take this one's memo.
  TextRenderer other{TextRendererDef{.log = [](std::string_view) {}}};
  FitMemo copy = memo;
  EXPECT_NE(other.LayoutToFit("Zombis: 12", style, 300, 60, copy).image.Image(), image);
  // Han text takes other forms when the language changes.
  FitMemo han;
  SetTextLanguage("zh-Hans");
  const auto chinese = text_.LayoutToFit("直", style, 300, 60, han).image.Image();
  SetTextLanguage("ja");
  const auto japanese = text_.LayoutToFit("直", style, 300, 60, han).image.Image();
  SetTextLanguage("");
  EXPECT_NE(chinese, japanese);
}

}  // namespace
}  // namespace rf
