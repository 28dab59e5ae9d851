#include "platform/render/text.h"

#include "platform/render/packed_fonts.h"

#include <SDL.h>
#include <SDL_ttf.h>
// The web page has no fontconfig: its fonts are packed with the page (packed_fonts.h).
#if !defined(__EMSCRIPTEN__)
#include <fontconfig/fontconfig.h>
#define TEXT_HAS_FONTCONFIG 1
#endif
#include <fribidi.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <utility>

namespace rf {

namespace {

// Decodes one UTF-8 code point at s[i], advancing i; invalid bytes give U+FFFD and advance one.
char32_t NextCodePoint(std::string_view s, size_t& i) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = byte(i);
  // The lead byte's top bits give the length: 0xE3 starts three bytes. A stray continuation byte
  // (0x80 to 0xBF) matches no pattern and gives 0.
  int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
  if (len == 0 || i + len > s.size()) {
    ++i;
    return 0xFFFD;
  }
  // Keeps the lead byte's payload bits; each later byte adds six. For E3 81 82: 3, then 3 * 64 + 1
  // = 193, then 193 * 64 + 2 = 12354, which is U+3042.
  char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
  for (int k = 1; k < len; ++k) {
    unsigned char cc = byte(i + k);
    if ((cc & 0xC0) != 0x80) {
      // Skips the lead byte alone, so the byte that broke the sequence is decoded afresh: E3
      // followed by "ab" gives U+FFFD, a, b.
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (cc & 0x3F);
  }
  i += len;
  return cp;
}

bool IsArabic(char32_t c) {
  return (c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) || (c >= 0x08A0 && c <= 0x08FF) ||
         (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
}
bool IsHangul(char32_t c) {
  return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F) || (c >= 0xA960 && c <= 0xA97F) ||
         (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xD7B0 && c <= 0xD7FF);
}
bool IsHanOrKana(char32_t c) {
  return (c >= 0x3040 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF) || (c >= 0x3400 && c <= 0x4DBF) ||
         (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0x20000 && c <= 0x2FFFF);
}
// Characters between which a line may break without a space: Chinese and Japanese have no
// spaces. Korean separates words with spaces, so Hangul breaks there like Latin text.
bool BreaksAround(char32_t c) {
  // Adds CJK punctuation and full-width forms, which break like Han here but do not make
  // DetectScript answer Han.
  return IsHanOrKana(c) || (c >= 0x3000 && c <= 0x303F) || (c >= 0xFF00 && c <= 0xFFEF);
}
// Characters that may not begin a line (closing punctuation, small kana, the prolonged-sound mark).
bool NoBreakBefore(char32_t c) {
  static const std::u32string_view kChars =
      U"、。，．・：；？！ー）」』】〕〉》｝］〙〗’”ゝゞヽヾぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶ々〻‐゠–〜～"
      U",.!?:;)]}%";
  return kChars.find(c) != std::u32string_view::npos;
}
// Characters that may not end a line (opening brackets and quotes).
bool NoBreakAfter(char32_t c) {
  static const std::u32string_view kChars = U"（「『【〔〈《｛［〘〖‘“([{";
  return kChars.find(c) != std::u32string_view::npos;
}
// The last code point of UTF-8 text (0 when empty).
char32_t LastCodePoint(std::string_view s) {
  if (s.empty()) return 0;
  // Steps back over continuation bytes (10xxxxxx) to the lead byte, then decodes forward from
  // there.
  size_t start = s.size() - 1;
  while (start > 0 && (static_cast<unsigned char>(s[start]) & 0xC0) == 0x80) --start;
  return NextCodePoint(s, start);
}
bool HasCyrillic(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    char32_t c = NextCodePoint(s, i);
    if (c >= 0x0400 && c <= 0x052F) return true;
  }
  return false;
}

std::string_view TrimRight(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Which font draws a text: Latin (with Cyrillic and Arabic), Chinese, Japanese or Korean. Han
// characters are drawn in the forms of the language they are read in.
enum Role { kLatinRole = 0, kCjkRole = 1, kJapaneseRole = 2, kKoreanRole = 3, kRoleCount = 4 };

// The language whose forms Han characters without kana take (SetTextLanguage).
std::string g_textLanguage;
uint64_t g_languageSerial = 1;  // changes with it
uint64_t g_rendererSerial = 0;  // the last TextRenderer's serial

bool HasKana(std::string_view utf8) {
  for (size_t i = 0; i < utf8.size();) {
    char32_t c = NextCodePoint(utf8, i);
    if ((c >= 0x3040 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF) || (c >= 0xFF66 && c <= 0xFF9F)) return true;
  }
  return false;
}

// The font role of a text of `script`: kana make it Japanese, Hangul Korean; other Han text takes
// the forms of the language in use.
Role RoleOf(Script script, std::string_view utf8) {
  if (script == Script::Hangul) return kKoreanRole;
  if (script != Script::Han) return kLatinRole;
  if (g_textLanguage == "ja" || HasKana(utf8)) return kJapaneseRole;
  if (g_textLanguage == "ko") return kKoreanRole;
  return kCjkRole;
}

#if TEXT_HAS_FONTCONFIG
// Live TextRenderers that started fontconfig; the last one shuts it down again so its caches
// are freed (nothing else in the game uses fontconfig).
int g_fontconfigUsers = 0;
#endif

const char* PackageFor(Role role) {
  return role == kLatinRole ? "fonts-dejavu-core" : role == kCjkRole ? "fonts-wqy-microhei" : "fonts-noto-cjk";
}
const char* RoleText(Role role) {
  return role == kLatinRole ? "Latin, Cyrillic and Arabic" : role == kCjkRole ? "Chinese" : role == kJapaneseRole ? "Japanese" : "Korean";
}
// fontconfig's language of a role, so the face of a collection made for it is chosen.
const char* LangOf(Role role) { return role == kJapaneseRole ? "ja" : role == kKoreanRole ? "ko" : role == kCjkRole ? "zh-cn" : ""; }

}  // namespace

// The first Arabic, Hangul, Han or kana character decides for the whole text: "Hi" followed by
// Chinese is Han. Cyrillic and Hebrew come back as Latin; Prepare and PrepareRun tell them apart
// later.
Script DetectScript(std::string_view utf8) {
  for (size_t i = 0; i < utf8.size();) {
    char32_t c = NextCodePoint(utf8, i);
    if (IsArabic(c)) return Script::Arabic;
    if (IsHangul(c)) return Script::Hangul;
    if (IsHanOrKana(c)) return Script::Han;
  }
  return Script::Latin;
}

bool IsRightToLeftText(std::string_view utf8) {
  for (size_t i = 0; i < utf8.size();) {
    char32_t c = NextCodePoint(utf8, i);
    // One such letter anywhere is enough, even in a mostly Latin text. U+0590 to U+05FF is the
    // Hebrew block.
    if (IsArabic(c) || (c >= 0x0590 && c <= 0x05FF)) return true;
  }
  return false;
}

// Cuts a line into runs of one direction, listed in the order they are drawn from left to right.
// Each byte of the input lands in exactly one run.
std::vector<BidiRun> BidiRuns(std::string_view utf8, bool rightToLeft) {
  std::vector<BidiRun> runs;
  if (utf8.empty()) return runs;
  // A left-to-right line without right-to-left letters is a single run and needs no fribidi.
  if (!rightToLeft && !IsRightToLeftText(utf8)) {
    runs.push_back({std::string(utf8), false});
    return runs;
  }
  // Code points with the byte offset each starts at.
  std::vector<FriBidiChar> chars;
  std::vector<size_t> start;
  for (size_t i = 0; i < utf8.size();) {
    start.push_back(i);
    chars.push_back(static_cast<FriBidiChar>(NextCodePoint(utf8, i)));
  }
  // One extra offset past the end, so start[r.to] is also valid for the last run.
  start.push_back(utf8.size());
  auto n = static_cast<FriBidiStrIndex>(chars.size());
  std::vector<FriBidiCharType> types(chars.size());
  std::vector<FriBidiBracketType> brackets(chars.size());
  std::vector<FriBidiLevel> levels(chars.size());
  fribidi_get_bidi_types(chars.data(), n, types.data());
  fribidi_get_bracket_types(chars.data(), n, types.data(), brackets.data());
  FriBidiParType base = rightToLeft ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
  // Zero means fribidi failed; the text is then kept whole, in the direction asked for.
  if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &base, levels.data()) == 0) {
    runs.push_back({std::string(utf8), rightToLeft});
    return runs;
  }
  // Runs of one level in logical order, then rule L2: from the highest level down to the lowest
  // odd one, reverse every sequence of runs at that level or above.
  struct Run {
    size_t from, to;
    int level;
  };
  std::vector<Run> logical;
  for (size_t i = 0; i < chars.size();) {
    size_t j = i;
    while (j < chars.size() && levels[j] == levels[i]) ++j;
    logical.push_back({i, j, levels[i]});
    i = j;
  }
  // Odd levels run right to left. If there are none, lowestOdd stays at 1000 and the reversing
  // loop below does not run.
  int highest = 0, lowestOdd = 1000;
  for (const Run& r : logical) {
    highest = std::max(highest, r.level);
    if (r.level % 2 == 1) lowestOdd = std::min(lowestOdd, r.level);
  }
  // Example: runs of levels 0, 1, 2, 0. Level 2 reverses the third run alone, which changes
  // nothing; level 1 reverses the second and third together, giving 0, 2, 1, 0.
  for (int level = highest; level >= lowestOdd && level > 0; --level) {
    for (size_t i = 0; i < logical.size();) {
      if (logical[i].level < level) {
        ++i;
        continue;
      }
      size_t j = i;
      while (j < logical.size() && logical[j].level >= level) ++j;
      std::reverse(logical.begin() + static_cast<std::ptrdiff_t>(i), logical.begin() + static_cast<std::ptrdiff_t>(j));
      i = j;
    }
  }
  // Only the order of the runs has changed. The text inside each stays in logical order, and the
  // flag tells the shaper which way to set it.
  for (const Run& r : logical)
    runs.push_back({std::string(utf8.substr(start[r.from], start[r.to] - start[r.from])), r.level % 2 == 1});
  return runs;
}

// Cuts the text at newlines, each paragraph into segments, and packs the segments greedily into
// lines. Every paragraph gives at least one line, so "a\n\nb" gives three and empty text gives one
// empty line. splitWord reports whether a segment had to be cut between characters.
std::vector<std::string> WrapLines(std::string_view utf8, float maxWidth,
                                   const std::function<float(std::string_view)>& measure, bool* splitWord) {
  std::vector<std::string> lines;
  if (splitWord) *splitWord = false;
  size_t start = 0;
  while (true) {
    size_t nl = utf8.find('\n', start);
    std::string_view para = utf8.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
    // No width limit: only newlines break the text.
    if (maxWidth <= 0.0f) {
      lines.emplace_back(TrimRight(para));
    } else {
      // Segments: a word with its trailing spaces, or one CJK character with its trailing spaces.
      std::vector<std::string_view> segs;
      size_t i = 0;
      while (i < para.size()) {
        size_t segStart = i;
        size_t k = i;
        char32_t c = NextCodePoint(para, k);
        if (BreaksAround(c)) {
          i = k;
        } else {
          while (i < para.size()) {
            size_t j = i;
            char32_t d = NextCodePoint(para, j);
            // A Latin word also ends where CJK starts, so "ok" followed by a Han character makes
            // two segments.
            if (d == ' ' || BreaksAround(d)) break;
            i = j;
          }
        }
        while (i < para.size() && para[i] == ' ') ++i;
        std::string_view seg = para.substr(segStart, i - segStart);
        // A closing mark never starts a line and an opening one never ends it: they stay with
        // their neighbour, as CJK typesetting requires ("。" after the last word, "「" before the first).
        size_t k0 = 0;
        char32_t first = NextCodePoint(seg, k0);
        if (!segs.empty() && NoBreakBefore(first)) {
          // Segments are views into para that lie end to end, so the previous one grows by
          // stretching it up to i. A Han character followed by "。" thus becomes one segment.
          segs.back() = para.substr(static_cast<size_t>(segs.back().data() - para.data()), i - static_cast<size_t>(segs.back().data() - para.data()));
        } else if (!segs.empty() && NoBreakAfter(LastCodePoint(segs.back()))) {
          segs.back() = para.substr(static_cast<size_t>(segs.back().data() - para.data()), i - static_cast<size_t>(segs.back().data() - para.data()));
        } else {
          segs.push_back(seg);
        }
      }
      std::string line;
      auto flush = [&] {
        lines.emplace_back(TrimRight(line));
        line.clear();
      };
      for (std::string_view seg : segs) {
        // Measures the whole joined line rather than adding up segment widths, because shaping and
        // run order depend on the neighbours.
        std::string candidate = line + std::string(seg);
        // Trailing spaces are left out, so a space after the last word never pushes that word to
        // the next line.
        if (measure(TrimRight(candidate)) <= maxWidth) {
          line = std::move(candidate);
          continue;
        }
        if (!line.empty()) flush();
        if (measure(TrimRight(seg)) <= maxWidth) {
          line = std::string(seg);
          continue;
        }
        // One word wider than the box: split it between characters.
        if (splitWord) *splitWord = true;
        for (size_t p = 0; p < seg.size();) {
          size_t q = p;
          NextCodePoint(seg, q);
          std::string withChar = line + std::string(seg.substr(p, q - p));
          // A line takes at least one character even if that is too wide, so a very narrow box
          // still makes progress. With width 10 and characters 4 wide, "abcde" gives "ab", "cd"
          // and "e"; the "e" stays in line, and the next segment may join it.
          if (!line.empty() && measure(TrimRight(withChar)) > maxWidth) {
            flush();
            line = std::string(seg.substr(p, q - p));
          } else {
            line = std::move(withChar);
          }
          p = q;
        }
      }
      if (!line.empty() || segs.empty()) flush();
    }
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  return lines;
}

struct TextRenderer::Impl {
  LogFn log;
  bool ttfReady = false;
  bool fontconfig = false;
  std::string file[kRoleCount];
  int faceIndex[kRoleCount] = {0, 0, 0, 0};
  std::map<std::pair<int, int>, TTF_Font*> fonts;  // (role, size) → font
  bool reportedOpenFailure[kRoleCount] = {false, false, false, false};

  void Log(const std::string& line) const {
    if (log) {
      log(line);
    } else {
      std::fprintf(stderr, "%s\n", line.c_str());
    }
  }

  // Asks fontconfig for a family in the role's language (":lang=ja" picks the Japanese face of a
  // collection); accepts the match only when it really is that family.
  void Find(Role role, const std::string& family) {
#if !TEXT_HAS_FONTCONFIG
    if (std::string path = PackedFontFile(family); !path.empty()) file[role] = path;
#else
    const std::string query = family + (*LangOf(role) ? std::string(":lang=") + LangOf(role) : std::string());
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(query.c_str()));
    if (!pattern) return;
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return;
    bool sameFamily = false;
    FcChar8* fam = nullptr;
    for (int n = 0; FcPatternGetString(match, FC_FAMILY, n, &fam) == FcResultMatch; ++n) {
      if (FcStrCmpIgnoreCase(fam, reinterpret_cast<const FcChar8*>(family.c_str())) == 0) sameFamily = true;
    }
    FcChar8* path = nullptr;
    int index = 0;
    if (sameFamily && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
      FcPatternGetInteger(match, FC_INDEX, 0, &index);
      file[role] = reinterpret_cast<const char*>(path);
      faceIndex[role] = index;
    }
    FcPatternDestroy(match);
#endif
  }

  // The role whose font draws for `want`: itself when found, else Japanese and Korean fall back
  // to the Chinese font, and any role to the Latin one (and Latin to the Chinese one).
  Role Available(Role want) const {
    if (!file[want].empty()) return want;
    if (want != kLatinRole && want != kCjkRole && !file[kCjkRole].empty()) return kCjkRole;
    return want == kLatinRole ? kCjkRole : kLatinRole;
  }

  // The font for a role at a size.
  TTF_Font* FontFor(Role want, int size) {
    if (!ttfReady) return nullptr;
    Role role = Available(want);
    if (file[role].empty()) return nullptr;
    size = std::clamp(size, 1, 512);
    auto key = std::make_pair(static_cast<int>(role), size);
    if (auto it = fonts.find(key); it != fonts.end()) return it->second;
    TTF_Font* font = TTF_OpenFontIndex(file[role].c_str(), size, faceIndex[role]);
    if (!font && !reportedOpenFailure[role]) {
      reportedOpenFailure[role] = true;
      Log("text: cannot open font file " + file[role] + " (" + TTF_GetError() + ")");
    }
    if (font) TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    fonts[key] = font;
    return font;
  }

  // Sets the script and direction HarfBuzz shapes one run with.
  static void PrepareRun(TTF_Font* font, const BidiRun& run) {
    Script script = DetectScript(run.text);
    if (run.rightToLeft) {
      // DetectScript has no answer for Hebrew, so a right-to-left run without Arabic letters is
      // taken as Hebrew.
      TTF_SetFontScriptName(font, script == Script::Arabic ? "Arab" : "Hebr");
      TTF_SetFontDirection(font, TTF_DIRECTION_RTL);
      return;
    }
    // Prepare would set Arabic right to left. This run has a left-to-right level, so Arabic is
    // passed as Latin to keep its direction.
    Prepare(font, script == Script::Arabic ? Script::Latin : script, run.text);
  }

  // Width of a line drawn as its bidirectional runs.
  static float LineWidth(TTF_Font* font, std::string_view line, bool rtl) {
    // Splits and prepares the runs as RenderLine does, so wrapping measures the same pieces that
    // are later drawn.
    float w = 0.0f;
    for (const BidiRun& run : BidiRuns(line, rtl)) {
      PrepareRun(font, run);
      w += Width(font, run.text);
    }
    return w;
  }

  // Where the baseline of a run rendered by SDL_ttf lies in its image. SDL_ttf makes the image
  // the font's height, with the baseline at the font's ascent, unless some glyph reaches above
  // the ascent or below the descent («أ», the dots of «ي»): then the image grows by as much and,
  // for ink above, the baseline moves down. The amount is not exposed, but an underline is drawn
  // at a fixed distance from the baseline, so rendering the run underlined finds it.
  static int RunBaseline(TTF_Font* font, const std::string& text, const SDL_Surface* plain) {
    const int ascent = TTF_FontAscent(font);
    if (plain->h <= TTF_FontHeight(font)) return ascent;
    static const std::string kReference = "x";  // no glyph of it leaves the line box
    TTF_SetFontStyle(font, TTF_STYLE_UNDERLINE);
    int referenceRow = FullRow(TTF_RenderUTF8_Blended(font, kReference.c_str(), SDL_Color{255, 255, 255, 255}), 0);
    int row = referenceRow < 0 ? -1 : FullRow(TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255}), referenceRow);
    TTF_SetFontStyle(font, TTF_STYLE_NORMAL);
    if (row < 0) return ascent;
    return ascent + std::clamp(row - referenceRow, 0, plain->h - TTF_FontHeight(font));
  }

  // The first row at or below `from` that is opaque from edge to edge (an underline), or -1.
  // Frees the image.
  static int FullRow(SDL_Surface* s, int from) {
    if (!s) return -1;
    int found = -1;
    if (s->format->BytesPerPixel == 4 && SDL_LockSurface(s) == 0) {
      for (int y = std::max(0, from); y < s->h && found < 0; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        bool full = s->w > 0;
        for (int x = 0; x < s->w && full; ++x) full = (row[x] >> 24) == 0xFF;
        if (full) found = y;
      }
      SDL_UnlockSurface(s);
    }
    SDL_FreeSurface(s);
    return found;
  }

  // One rendered line and where its baseline is, counted from its top.
  struct LineImage {
    SDL_Surface* surface = nullptr;
    int baseline = 0;
  };

  // Renders one line: each run shaped in its own direction, placed left to right, all on one
  // baseline. The image is as tall as the ink of what the line holds (at least the font's height).
  static LineImage RenderLine(TTF_Font* font, std::string_view line, bool rtl) {
    struct Part {
      SDL_Surface* s;
      int baseline;
      int advance;
    };
    std::vector<Part> parts;
    int w = 0, above = TTF_FontAscent(font), below = TTF_FontHeight(font) - TTF_FontAscent(font);
    for (const BidiRun& run : BidiRuns(line, rtl)) {
      PrepareRun(font, run);
      SDL_Surface* s = run.text.empty() ? nullptr : TTF_RenderUTF8_Blended(font, run.text.c_str(), SDL_Color{255, 255, 255, 255});
      if (!s) {
        // A run of spaces renders nothing but still takes room.
        int sw = 0, sh = 0;
        if (!run.text.empty() && TTF_SizeUTF8(font, run.text.c_str(), &sw, &sh) == 0) w += sw;
        parts.push_back({nullptr, 0, sw});
        continue;
      }
      int baseline = RunBaseline(font, run.text, s);
      above = std::max(above, baseline);
      below = std::max(below, s->h - baseline);
      w += s->w;
      parts.push_back({s, baseline, s->w});
    }
    if (parts.size() == 1) return {parts[0].s, parts[0].baseline};
    int h = above + below;
    SDL_Surface* out = w > 0 && h > 0 ? SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888) : nullptr;
    if (out) SDL_FillRect(out, nullptr, 0);
    int x = 0;
    for (const Part& p : parts) {
      if (p.s && out) {
        SDL_Rect dst{x, above - p.baseline, p.s->w, p.s->h};
        SDL_SetSurfaceBlendMode(p.s, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(p.s, nullptr, out, &dst);
      }
      if (p.s) SDL_FreeSurface(p.s);
      x += p.advance;
    }
    return {out, above};
  }

  static void Prepare(TTF_Font* font, Script script, std::string_view text) {
    switch (script) {
      case Script::Arabic:
        TTF_SetFontScriptName(font, "Arab");
        TTF_SetFontDirection(font, TTF_DIRECTION_RTL);
        return;
      case Script::Han:
        TTF_SetFontScriptName(font, "Hani");
        break;
      case Script::Hangul:
        TTF_SetFontScriptName(font, "Hang");
        break;
      case Script::Latin:
        // DetectScript reports Cyrillic as Latin, so the text itself is checked here to pick the
        // tag.
        TTF_SetFontScriptName(font, HasCyrillic(text) ? "Cyrl" : "Latn");
        break;
    }
    // Needed even for plain text, because the font may still be set right to left from an earlier
    // run.
    TTF_SetFontDirection(font, TTF_DIRECTION_LTR);
  }

  static float Width(TTF_Font* font, std::string_view text) {
    if (text.empty()) return 0.0f;
    // A string_view need not end in a NUL, which SDL_ttf requires.
    std::string s(text);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0.0f;
    return static_cast<float>(w);
  }
};

TextRenderer::TextRenderer(TextRendererDef def)
    : impl_(std::make_unique<Impl>()), capacity_(std::max<size_t>(1, def.cacheCapacity)), serial_(++g_rendererSerial) {
  impl_->log = std::move(def.log);
  impl_->ttfReady = TTF_Init() == 0;
  if (!impl_->ttfReady) {
    impl_->Log(std::string("text: SDL_ttf could not start (") + TTF_GetError() + "); all text is drawn empty");
    return;
  }
#if TEXT_HAS_FONTCONFIG
  if (!FcInit()) {
    impl_->Log("text: fontconfig could not start; install fontconfig (apt-get install fontconfig)");
    return;
  }
  ++g_fontconfigUsers;
  impl_->fontconfig = true;
#endif
  const std::string* family[kRoleCount] = {&def.latinFamily, &def.cjkFamily, &def.japaneseFamily, &def.koreanFamily};
  for (Role role : {kLatinRole, kCjkRole, kJapaneseRole, kKoreanRole}) impl_->Find(role, *family[role]);
  for (Role role : {kLatinRole, kCjkRole, kJapaneseRole, kKoreanRole}) {
    if (!impl_->file[role].empty()) continue;
    Role other = impl_->Available(role);
    impl_->Log(std::string("text: font \"") + *family[role] + "\" for " + RoleText(role) +
               " text not found through fontconfig; install the Debian package " + PackageFor(role) +
               " (apt-get install " + PackageFor(role) + "). " +
               (impl_->file[other].empty() ? "That text is drawn empty."
                                           : "Falling back to \"" + *family[other] + "\"; some glyphs may be missing."));
  }
}

TextRenderer::~TextRenderer() {
  lru_.clear();
  cache_.clear();
  for (auto& [key, font] : impl_->fonts) {
    if (font) TTF_CloseFont(font);
  }
  if (impl_->ttfReady) TTF_Quit();
#if TEXT_HAS_FONTCONFIG
  if (impl_->fontconfig && --g_fontconfigUsers == 0) FcFini();
#endif
}

std::string TextRenderer::FontFile(Script script, std::string_view utf8) const {
  return impl_->file[impl_->Available(RoleOf(script, utf8))];
}

bool TextRenderer::AllFontsFound() const {
  for (const std::string& f : impl_->file)
    if (f.empty()) return false;
  return true;
}

void SetTextLanguage(std::string_view tag) {
  if (g_textLanguage == tag) return;
  g_textLanguage = tag;
  ++g_languageSerial;
}

uint64_t TextLanguageSerial() { return g_languageSerial; }

PointF TextRenderer::Measure(std::string_view utf8, int sizePx) {
  Script script = DetectScript(utf8);
  TTF_Font* font = impl_->FontFor(RoleOf(script, utf8), sizePx);
  if (!font) return {};
  return {Impl::LineWidth(font, utf8, IsRightToLeftText(utf8)), static_cast<float>(TTF_FontHeight(font))};
}

std::u32string TextRenderer::MissingGlyphs(std::string_view utf8) {
  std::u32string missing;
  TTF_Font* font = impl_->FontFor(RoleOf(DetectScript(utf8), utf8), 24);
  for (size_t i = 0; i < utf8.size();) {
    char32_t c = NextCodePoint(utf8, i);
    if (c == ' ' || c == '\n' || c == '\t' || c == '\r' || c == 0x200C || c == 0x200D) continue;
    if (!font || !TTF_GlyphIsProvided32(font, static_cast<Uint32>(c))) missing += c;
  }
  return missing;
}

// Tries the style's own size first, then smaller ones until the text fits or the lower limit is
// reached. The last layout tried is returned even if it is still too big.
TextLayout TextRenderer::LayoutToFit(std::string_view utf8, const TextStyle& style, float boxWidth, float boxHeight) {
  if (boxWidth <= 0.0f || boxHeight <= 0.0f || utf8.empty()) return Layout(utf8, style, boxWidth);
  std::string key(utf8);
  key += '\x1f';
  key += std::to_string(style.sizePx) + ',' + std::to_string(static_cast<int>(style.align)) + ',' +
         std::to_string(static_cast<int>(style.direction)) + ',' + std::to_string(style.wrap) + ',' +
         std::to_string(static_cast<int>(boxWidth)) + 'x' + std::to_string(static_cast<int>(boxHeight));
  // Only the size is remembered. The layout itself comes from Layout, which makes it again if its
  // cache has dropped it.
  if (auto it = fitSize_.find(key); it != fitSize_.end()) {
    TextStyle s = style;
    s.sizePx = it->second;
    return Layout(utf8, s, boxWidth);
  }
  auto fits = [&](const TextLayout& l) {
    // Allows half a pixel for rounding. A split word counts as not fitting, so the text shrinks
    // before words are cut.
    return l.width <= boxWidth + 0.5f && l.height <= boxHeight + 0.5f && !l.splitWord;
  };
  TextStyle s = style;
  TextLayout l = Layout(utf8, s, boxWidth);
  // A style of 40 may shrink to 10 and one of 12 to 6. A style already below 6 is not changed,
  // because the loop then never starts.
  int smallest = std::max(6, style.sizePx / 4);
  while (!fits(l) && s.sizePx > smallest && !l.image.Empty()) {
    // About 8 percent smaller each time and at least one pixel, so the loop must end: 40, 36, 33,
    // 30 and so on.
    s.sizePx = std::max(smallest, std::min(s.sizePx - 1, static_cast<int>(s.sizePx * 0.92f)));
    l = Layout(utf8, s, boxWidth);
  }
  // When full, the whole table is dropped; this costs only a new search for each text.
  if (fitSize_.size() >= capacity_) fitSize_.clear();
  fitSize_[key] = s.sizePx;
  return l;
}

const TextLayout& TextRenderer::LayoutToFit(std::string_view utf8, const TextStyle& style, float boxWidth,
                                            float boxHeight, FitMemo& memo) {
  if (memo.renderer == serial_ && memo.language == g_languageSerial && memo.boxWidth == boxWidth &&
      memo.boxHeight == boxHeight && memo.style == style && memo.text == utf8)
    return memo.layout;
  memo.layout = LayoutToFit(utf8, style, boxWidth, boxHeight);
  memo.renderer = serial_;
  memo.language = g_languageSerial;
  memo.text.assign(utf8);
  memo.style = style;
  memo.boxWidth = boxWidth;
  memo.boxHeight = boxHeight;
  return memo.layout;
}

TextLayout TextRenderer::Layout(std::string_view utf8, const TextStyle& style, float boxWidth) {
  int boxW = style.wrap && boxWidth > 0.0f ? static_cast<int>(std::floor(boxWidth)) : 0;
  std::string key;
  key.reserve(utf8.size() + 32);
  key.append(utf8);
  key += '\x1f';
  key += std::to_string(style.sizePx) + ',' + std::to_string(static_cast<int>(style.align)) + ',' +
         std::to_string(static_cast<int>(style.valign)) + ',' + std::to_string(static_cast<int>(style.direction)) + ',' +
         std::to_string(boxW);
  // The font too: Han text is drawn again in other forms when the language changes.
  const Role role = RoleOf(DetectScript(utf8), utf8);
  key += ',' + std::to_string(static_cast<int>(role));
  if (auto it = cache_.find(key); it != cache_.end()) {
    lru_.splice(lru_.begin(), lru_, it->second);
    return it->second->layout;
  }

  TextLayout layout;
  layout.style = style;
  layout.script = DetectScript(utf8);
  layout.rightToLeft = style.direction == TextDirection::RightToLeft ||
                       (style.direction == TextDirection::Auto && IsRightToLeftText(utf8));
  if (layout.rightToLeft && layout.style.align == HAlign::Left) layout.style.align = HAlign::Right;
  TTF_Font* font = utf8.empty() ? nullptr : impl_->FontFor(role, style.sizePx);
  if (font) {
    bool rtl = layout.rightToLeft;
    layout.lines = WrapLines(
        utf8, static_cast<float>(boxW), [font, rtl](std::string_view s) { return Impl::LineWidth(font, s, rtl); },
        &layout.splitWord);
    // Each line is as tall as its ink (at least the font's height) and the next starts below it,
    // with the font's extra leading between them: a tall letter never reaches into the next line,
    // and the block is tall enough for the ink of its first and last lines.
    const int ascent = TTF_FontAscent(font), fontHeight = TTF_FontHeight(font);
    const int leading = std::max(0, TTF_FontLineSkip(font) - fontHeight);
    std::vector<Impl::LineImage> rendered;
    std::vector<int> tops;
    int width = 0, height = 0;
    for (const std::string& line : layout.lines) {
      Impl::LineImage li = line.empty() ? Impl::LineImage{nullptr, ascent} : Impl::RenderLine(font, line, rtl);
      if (!rendered.empty()) height += leading;
      tops.push_back(height);
      height += li.surface ? li.surface->h : fontHeight;
      if (li.surface) width = std::max(width, li.surface->w);
      rendered.push_back(li);
    }
    if (width > 0 && height > 0) {
      SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
      if (canvas) {
        SDL_FillRect(canvas, nullptr, 0);
        for (size_t n = 0; n < rendered.size(); ++n) {
          SDL_Surface* s = rendered[n].surface;
          if (!s) continue;
          HAlign a = layout.style.align;
          int x = a == HAlign::Left ? 0 : a == HAlign::Center ? (width - s->w) / 2 : width - s->w;
          SDL_Rect dst{x, tops[n], s->w, s->h};
          SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
          SDL_BlitSurface(s, nullptr, canvas, &dst);
        }
        layout.image = Sprite::FromSurface(canvas);
        layout.lineTops = tops;
        layout.width = width;
        layout.height = height;
      }
    }
    for (const Impl::LineImage& li : rendered) {
      if (li.surface) SDL_FreeSurface(li.surface);
    }
  }

  lru_.push_front(Entry{key, layout});
  cache_[key] = lru_.begin();
  while (cache_.size() > capacity_) {
    cache_.erase(lru_.back().key);
    lru_.pop_back();
  }
  return layout;
}

}  // namespace rf
