/*
 * Turns gettext .po text into a table of translations and looks them up by context and source
 * text. Parse gathers one entry at a time while it walks the lines, closes it when the next
 * begins, then checks the header's charset and plural rule, and last indexes the entries whose
 * forms and placeholders agree with their source. A syntax error refuses the whole catalogue,
 * while a faulty translation only misses the index. Find and FindPlural go through that index, so
 * they never return a faulty entry. FormatText follows the same placeholder syntax that
 * FormatPlaceholders checks.
 */
#include "platform/services/catalogue.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <set>
#include <utility>

#include "platform/scene/file_text.h"

namespace rf {

bool CatalogueEntry::Fuzzy() const { return std::find(flags.begin(), flags.end(), "fuzzy") != flags.end(); }

namespace {

// Drops '\r' at the end only, which lets files with CRLF line ends parse like those with LF. The
// result is a view into the caller's text, not a copy.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Reads a C-style quoted string ("..." with \n \t \" \\ escapes) that makes up all of `s`.
bool Unquote(std::string_view s, std::string& out, std::string& why) {
  // The size test is needed because a lone quote is both first and last character and would pass
  // the other two tests.
  if (s.size() < 2 || s.front() != '"' || s.back() != '"') {
    why = "expected a quoted string";
    return false;
  }
  s = s.substr(1, s.size() - 2);
  for (size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    // The outer quotes are gone by now, so a quote met here had no backslash before it. Two
    // strings on one line, "a" "b", fail here instead of being joined as in C.
    if (c == '"') {
      why = "unescaped quote inside a string";
      return false;
    }
    if (c != '\\') {
      out += c;
      continue;
    }
    if (++i == s.size()) {
      why = "string ends in a backslash";
      return false;
    }
    switch (s[i]) {
      case 'n': out += '\n'; break;
      case 't': out += '\t'; break;
      case 'r': out += '\r'; break;
      case '"': out += '"'; break;
      case '\\': out += '\\'; break;
      default:
        why = std::string("unknown escape \\") + s[i];
        return false;
    }
  }
  return true;
}

// The value of one "Name: value" line of a header.
std::string_view HeaderField(std::string_view header, std::string_view name) {
  // Takes the first occurrence of the name and returns the rest of that line, leading space
  // included, so the caller trims. A missing name gives an empty view. The view points into
  // `header`, which must outlive it.
  size_t at = header.find(name);
  if (at == std::string_view::npos) return {};
  std::string_view rest = header.substr(at + name.size());
  return rest.substr(0, rest.find('\n'));
}

// Sorts its own copy and drops repeats for a message: 1, 0, 1 becomes "{0}, {1}", and an empty
// list becomes "none".
std::string PlaceholderList(std::vector<int> p) {
  std::sort(p.begin(), p.end());
  p.erase(std::unique(p.begin(), p.end()), p.end());
  std::string o;
  for (int n : p) o += (o.empty() ? "{" : ", {") + std::to_string(n) + "}";
  return o.empty() ? "none" : o;
}

}  // namespace

std::optional<Catalogue> Catalogue::Parse(std::string_view text, const std::string& file, std::string* error) {
  Catalogue cat;
  cat.file_ = file;
  auto fail = [&](int line, const std::string& why) -> std::optional<Catalogue> {
    if (error) *error = file + ":" + std::to_string(line) + ": " + why;
    return std::nullopt;
  };

  // A file saved in another encoding garbles every accented text: refuse it, saying where.
  if (size_t bad = InvalidUtf8At(text); bad != std::string_view::npos) {
    size_t lineStart = text.rfind('\n', bad == 0 ? 0 : bad - 1);
    lineStart = lineStart == std::string_view::npos || bad == 0 ? 0 : lineStart + 1;
    char byte[8];
    std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned char>(text[bad]));
    return fail(1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(bad), '\n')),
                "not UTF-8 (byte " + std::string(byte) + " at column " + std::to_string(bad - lineStart + 1) +
                    "); save the catalogue as UTF-8");
  }

  // `last` holds the field the latest keyword filled, so that a line with only a string knows what
  // it continues.
  enum Part { kNone, kContext, kId, kPluralId, kStr, kForm };
  // The entry being read. It can be open without an id, because msgctxt comes before msgid; hasStr
  // means the next comment, msgctxt or msgid may close it.
  struct Pending {
    bool open = false;
    bool hasId = false, hasStr = false;
    CatalogueEntry entry;
  } cur;
  Part last = kNone;
  std::set<std::pair<std::string, std::string>> seen;
  bool headerSeen = false;
  int headerLine = 0;

  int finishLine = 0;  // the line a failed finish() reports
  // Checks and stores the current entry, then resets `cur` and `last` for the next. It returns the
  // reason for a refusal, or empty when all is well or nothing is open.
  auto finish = [&](int line) -> std::string {
    finishLine = cur.entry.line > 0 ? cur.entry.line : line;
    if (!cur.open) return {};
    if (!cur.hasId) return "entry without msgid";
    if (!cur.hasStr) return "msgid \"" + cur.entry.id + "\" has no msgstr";
    // Gives a plural entry the text that Find returns. `forms` has at least one item here, since
    // only a msgstr[N] line can have set hasStr for a plural entry.
    if (cur.entry.Plural()) cur.entry.text = cur.entry.forms.front();
    if (cur.entry.id.empty() && cur.entry.context.empty()) {
      if (headerSeen) return "a second header entry (empty msgid)";
      if (cur.entry.Plural()) return "the header entry (empty msgid) has plural forms";
      headerSeen = true;
      headerLine = cur.entry.line;
      cat.header_ = cur.entry.text;
    } else {
      // The pair is copied into the set before the entry is moved away below. The context is part
      // of it, so one msgid may appear once in each context.
      if (!seen.insert({cur.entry.context, cur.entry.id}).second)
        return "msgid \"" + cur.entry.id + "\" appears twice" +
               (cur.entry.context.empty() ? "" : " in context \"" + cur.entry.context + "\"");
      cat.entries_.push_back(std::move(cur.entry));
    }
    cur = Pending{};
    last = kNone;
    return {};
  };

  int lineNo = 0;
  // Flags stand in a comment above their entry, before anything has opened it, so they wait here
  // until its msgctxt or msgid takes them.
  std::vector<std::string> pendingFlags;
  size_t pos = 0;
  if (text.substr(0, 3) == "\xEF\xBB\xBF") pos = 3;  // a byte-order mark some editors write
  // A line without a newline sets pos to size + 1, which ends the loop. Text that ends in a
  // newline yields one more, empty line, which is counted and skipped.
  while (pos <= text.size()) {
    size_t nl = text.find('\n', pos);
    std::string_view raw = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
    pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
    ++lineNo;
    std::string_view line = Trim(raw);
    if (line.empty()) continue;
    if (line[0] == '#') {
      if (line.substr(0, 2) == "#~") continue;  // obsolete entries are kept by tools but never used
      // A comment starts the next entry: the current one is complete.
      if (cur.open && cur.hasStr) {
        if (auto e = finish(lineNo); !e.empty()) return fail(finishLine, e);
      }
      if (line.substr(0, 2) == "#,") {
        std::string_view rest = line.substr(2);
        while (!rest.empty()) {
          size_t comma = rest.find(',');
          std::string_view f = Trim(rest.substr(0, comma));
          if (!f.empty()) pendingFlags.emplace_back(f);
          if (comma == std::string_view::npos) break;
          rest.remove_prefix(comma + 1);
        }
      }
      continue;
    }
    // Long texts are split over several lines, each appended to the field in `last`. After
    // finish() that is kNone, so a string below a comment that closed the entry is refused.
    if (line[0] == '"') {
      std::string piece, why;
      if (!Unquote(line, piece, why)) return fail(lineNo, why);
      switch (last) {
        case kContext: cur.entry.context += piece; break;
        case kId: cur.entry.id += piece; break;
        case kPluralId: cur.entry.idPlural += piece; break;
        case kStr: cur.entry.text += piece; break;
        case kForm: cur.entry.forms.back() += piece; break;
        case kNone: return fail(lineNo, "a string continues no msgctxt, msgid or msgstr");
        default: break;
      }
      continue;
    }
    size_t sp = line.find_first_of(" \t");
    std::string_view keyword = line.substr(0, sp);
    std::string_view value = sp == std::string_view::npos ? std::string_view{} : Trim(line.substr(sp));
    std::string piece, why;
    int formIndex = -1;  // N of msgstr[N]
    // Takes one or two digits: msgstr[0] has 9 characters and msgstr[12] has 10, of which the size
    // - 8 from position 7 are the number. Forms such as msgstr[x] or msgstr[100] keep their
    // keyword and are refused below as unknown.
    if (keyword.substr(0, 7) == "msgstr[" && keyword.size() >= 9 && keyword.size() <= 10 && keyword.back() == ']' &&
        std::all_of(keyword.begin() + 7, keyword.end() - 1, [](char d) { return d >= '0' && d <= '9'; })) {
      formIndex = std::stoi(std::string(keyword.substr(7, keyword.size() - 8)));
      keyword = "msgstr[]";
    }
    if (keyword != "msgctxt" && keyword != "msgid" && keyword != "msgid_plural" && keyword != "msgstr" &&
        keyword != "msgstr[]")
      return fail(lineNo, "unknown keyword '" + std::string(keyword) +
                              "' (msgctxt, msgid, msgid_plural, msgstr or msgstr[N])");
    if (!Unquote(value, piece, why)) return fail(lineNo, std::string(keyword) + ": " + why);
    if (keyword == "msgctxt") {
      if (cur.open && cur.hasStr) {
        if (auto e = finish(lineNo); !e.empty()) return fail(finishLine, e);
      }
      if (cur.open) return fail(lineNo, "msgctxt inside an entry");
      cur.open = true;
      cur.entry.context = std::move(piece);
      cur.entry.flags = std::move(pendingFlags);
      pendingFlags.clear();
      last = kContext;
    } else if (keyword == "msgid") {
      if (cur.open && cur.hasStr) {
        if (auto e = finish(lineNo); !e.empty()) return fail(finishLine, e);
      }
      if (cur.open && cur.hasId) return fail(lineNo, "msgid without msgstr before it");
      // After a msgctxt the entry is already open and has its flags; taking them again would
      // overwrite them.
      if (!cur.open) {
        cur.open = true;
        cur.entry.flags = std::move(pendingFlags);
        pendingFlags.clear();
      }
      cur.hasId = true;
      cur.entry.id = std::move(piece);
      cur.entry.line = lineNo;
      last = kId;
    } else if (keyword == "msgid_plural") {
      if (!cur.open || !cur.hasId || cur.hasStr) return fail(lineNo, "msgid_plural must follow a msgid");
      if (!cur.entry.idPlural.empty()) return fail(lineNo, "a second msgid_plural for msgid \"" + cur.entry.id + "\"");
      if (piece.empty()) return fail(lineNo, "msgid_plural is empty");
      cur.entry.idPlural = std::move(piece);
      last = kPluralId;
    } else if (keyword == "msgstr[]") {
      if (!cur.open || !cur.hasId) return fail(lineNo, "msgstr[" + std::to_string(formIndex) + "] without msgid");
      if (cur.entry.idPlural.empty())
        return fail(lineNo, "msgstr[" + std::to_string(formIndex) + "] for msgid \"" + cur.entry.id +
                                "\", which has no msgid_plural (write msgstr)");
      // Forms must come as 0, 1, 2 without gap or repeat, because their place in the vector is
      // their number. A msgstr[1] straight after msgid_plural fails, as forms.size() is still 0.
      if (formIndex != static_cast<int>(cur.entry.forms.size()))
        return fail(lineNo, "msgstr[" + std::to_string(formIndex) + "] where msgstr[" +
                                std::to_string(cur.entry.forms.size()) + "] comes next");
      cur.hasStr = true;
      cur.entry.forms.push_back(std::move(piece));
      last = kForm;
    } else {
      if (!cur.open || !cur.hasId) return fail(lineNo, "msgstr without msgid");
      if (!cur.entry.idPlural.empty())
        return fail(lineNo, "msgid \"" + cur.entry.id + "\" has a msgid_plural: write msgstr[0], msgstr[1]... not msgstr");
      if (cur.hasStr) return fail(lineNo, "a second msgstr for msgid \"" + cur.entry.id + "\"");
      cur.hasStr = true;
      cur.entry.text = std::move(piece);
      last = kStr;
    }
  }
  // No later line closes the last entry, so it is done here.
  if (auto e = finish(lineNo); !e.empty()) return fail(finishLine, e);

  // The header: the text must be UTF-8, and plural entries need the language's rule.
  std::string_view charset = HeaderField(cat.header_, "Content-Type:");
  // "Content-Type: text/plain; charset=UTF-8" leaves "UTF-8" after the 8 characters of "charset=",
  // compared in lower case. A header that names no charset is accepted, since the bytes were
  // checked above.
  if (size_t at = charset.find("charset="); at != std::string_view::npos) {
    std::string name(Trim(charset.substr(at + 8)));
    std::transform(name.begin(), name.end(), name.begin(), [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    if (name != "utf-8" && name != "charset")  // "CHARSET" is what an unfilled template says
      return fail(headerLine, "the header says charset=" + name + "; the game reads catalogues as UTF-8 only");
  }
  std::string_view rule = PluralRule::HeaderValue(cat.header_);
  // A template (.pot) leaves the rule to each language and writes two empty forms.
  if (rule.find("nplurals=INTEGER") != std::string_view::npos) rule = "nplurals=2; plural=(n != 1);";
  if (!rule.empty()) {
    std::string why;
    std::optional<PluralRule> parsed = PluralRule::Parse(rule, &why);
    if (!parsed) return fail(headerLine, why);
    cat.plural_ = std::move(*parsed);
  } else {
    // Without a rule nothing can pick between forms, so a single plural entry refuses the
    // catalogue. One with plain entries only needs no rule.
    for (const CatalogueEntry& e : cat.entries_)
      if (e.Plural())
        return fail(e.line, "msgid \"" + e.id + "\" has plural forms but the header has no \"Plural-Forms:\" line");
  }

  // Entries a translator got wrong are left out, so the text shows in English rather than garbled.
  for (size_t i = 0; i < cat.entries_.size(); ++i) {
    const CatalogueEntry& e = cat.entries_[i];
    std::string why;
    // FindPlural relies on this count when it picks a form. With nplurals=2, an entry that has
    // only msgstr[0] is reported and stays out of the index.
    if (e.Plural() && static_cast<int>(e.forms.size()) != cat.plural_.forms())
      why = "has " + std::to_string(e.forms.size()) + " plural forms where the language has " +
            std::to_string(cat.plural_.forms()) + " (Plural-Forms: nplurals=" + std::to_string(cat.plural_.forms()) + ")";
    else
      why = PlaceholderProblem(e);
    if (!why.empty()) {
      cat.problems_.push_back(file + ":" + std::to_string(e.line) + ": msgid \"" + e.id + "\" " + why +
                              "; it is not used");
      continue;
    }
    // Stores positions, not pointers, so a copied catalogue refers to its own entries; `entries_`
    // must keep its order from here on. The separator keeps context "a" with id "bc" apart from
    // context "ab" with id "c".
    cat.index_[e.context + '\x04' + e.id] = i;
  }
  return cat;
}

std::optional<Catalogue> Catalogue::Load(const std::string& path, std::string* error) {
  const std::optional<std::string> text = ReadFileText(path);
  if (!text) {
    if (error) *error = path + ": cannot be read";
    return std::nullopt;
  }
  return Parse(*text, path, error);
}

// Builds the same key as Parse, so the two must change together. Entries with problems are missing
// from the index, while fuzzy ones are in it and are turned away here.
const CatalogueEntry* Catalogue::Lookup(std::string_view id, std::string_view context) const {
  std::string key;
  key.reserve(context.size() + 1 + id.size());
  key.append(context).append(1, '\x04').append(id);
  auto it = index_.find(key);
  if (it == index_.end() || entries_[it->second].Fuzzy()) return nullptr;
  return &entries_[it->second];
}

const std::string* Catalogue::FindPlural(std::string_view id, uint64_t n, std::string_view context) const {
  const CatalogueEntry* e = Lookup(id, context);
  if (!e || !e->Plural()) return e && !e->text.empty() ? &e->text : nullptr;
  // One empty form rejects the entry for every n, so a half-finished translation does not switch
  // language as the number changes.
  for (const std::string& f : e->forms)
    if (f.empty()) return nullptr;
  // Needs FormFor to give a value below plural_.forms(); Parse indexed only plural entries with
  // exactly that many forms.
  return &e->forms[static_cast<size_t>(plural_.FormFor(n))];
}

std::string PlaceholderProblem(const CatalogueEntry& e) {
  std::string idError;
  std::vector<int> want = FormatPlaceholders(e.id, &idError);
  if (!idError.empty()) return "has a brace that is no placeholder: " + idError;
  if (e.Plural()) {
    std::vector<int> plural = FormatPlaceholders(e.idPlural, &idError);
    if (!idError.empty()) return "has a msgid_plural with a brace that is no placeholder: " + idError;
    // A form may use what either source text has: with "One box" and "{0} boxes", {0} is allowed
    // in all forms. Repeats in `want` do no harm to the searches below.
    want.insert(want.end(), plural.begin(), plural.end());
  }
  std::sort(want.begin(), want.end());
  const std::vector<std::string> single{e.text};
  const std::vector<std::string>& texts = e.Plural() ? e.forms : single;
  for (size_t k = 0; k < texts.size(); ++k) {
    if (texts[k].empty()) continue;  // untranslated
    std::string where = e.Plural() ? "msgstr[" + std::to_string(k) + "]" : "msgstr";
    std::string strError;
    std::vector<int> got = FormatPlaceholders(texts[k], &strError);
    if (!strError.empty()) return "has a " + where + " with a brace that is no placeholder: " + strError;
    // For the source "{0} boxes", a msgstr with {1} is caught here: FormatText would find no value
    // meant for it.
    for (int n : got)
      if (!std::binary_search(want.begin(), want.end(), n))
        return "has a " + where + " with {" + std::to_string(n) + "}, which the source text lacks (it has " +
               PlaceholderList(want) + ")";
    // Plural forms are exempt, since a form for one thing may spell the number out.
    if (!e.Plural())
      for (int n : want)
        if (std::find(got.begin(), got.end(), n) == got.end())
          return "has a msgstr without {" + std::to_string(n) + "}, which the source text shows (it has " +
                 PlaceholderList(want) + ")";
  }
  return {};
}

size_t InvalidUtf8At(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the length; a stray continuation byte or 0xF8 and above gives
    // 0. The size test after it keeps the loops from reading past a sequence cut off at the end.
    size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || i + len > s.size()) return i;
    for (size_t k = 1; k < len; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return i;
    // Overlong forms, surrogates and code points past U+10FFFF are not UTF-8 either.
    uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1Fu) : len == 3 ? (c & 0x0Fu) : (c & 0x07u);
    for (size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3Fu);
    // Indexed by length, the smallest code point that needs so many bytes. C3 A9 decodes to 0xE9,
    // above 0x80, and passes; C0 80 decodes to 0 and is refused as overlong. ED A0 80 gives
    // 0xD800, a surrogate.
    static constexpr uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kSmallest[len] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return i;
    i += len;
  }
  return std::string_view::npos;
}

const std::string* Catalogue::Find(std::string_view id, std::string_view context) const {
  const CatalogueEntry* e = Lookup(id, context);
  return e && !e->text.empty() ? &e->text : nullptr;
}

std::vector<int> FormatPlaceholders(std::string_view pattern, std::string* error) {
  std::vector<int> out;
  for (size_t i = 0; i < pattern.size(); ++i) {
    char c = pattern[i];
    // Doubled braces are consumed as a pair before a placeholder is looked for, so "{{0}}" has
    // none, while "{{{0}}}" has {0} between two literal braces.
    if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
      ++i;
      continue;
    }
    if (c == '}') {
      if (error && error->empty()) *error = "a lone '}' at " + std::to_string(i) + " (write }} for a brace)";
      continue;
    }
    if (c != '{') continue;
    size_t close = pattern.find('}', i);
    std::string_view inside = close == std::string_view::npos ? std::string_view{} : pattern.substr(i + 1, close - i - 1);
    bool digits = !inside.empty() && inside.size() <= 2 &&
                  std::all_of(inside.begin(), inside.end(), [](char d) { return d >= '0' && d <= '9'; });
    if (!digits) {
      // Only the first fault is kept, so `error` must be empty on entry. For "{name}" it reports
      // the '{' at 0, and the '}' met later does not replace it.
      if (error && error->empty())
        *error = "'{' at " + std::to_string(i) + " opens no {0}-style placeholder (write {{ for a brace)";
      continue;
    }
    out.push_back(std::stoi(std::string(inside)));
    i = close;
  }
  return out;
}

std::string FormatText(std::string_view pattern, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(pattern.size() + 16);
  for (size_t i = 0; i < pattern.size(); ++i) {
    char c = pattern[i];
    if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
      out += c;
      ++i;
      continue;
    }
    if (c == '{') {
      size_t close = pattern.find('}', i);
      // Accepts what FormatPlaceholders accepts, one or two digits; a change to either must be
      // made in both, or checked texts would print differently.
      if (close != std::string_view::npos && close > i + 1 && close - i - 1 <= 2) {
        std::string_view inside = pattern.substr(i + 1, close - i - 1);
        if (std::all_of(inside.begin(), inside.end(), [](char d) { return d >= '0' && d <= '9'; })) {
          size_t n = static_cast<size_t>(std::stoi(std::string(inside)));
          // With the single argument "3", "{0} of {1}" becomes "3 of {1}". The scan goes on after
          // the placeholder, so braces inside an argument are copied as they are and not expanded.
          if (n < args.size()) {
            out += args[n];
            i = close;
            continue;
          }
        }
      }
    }
    out += c;
  }
  return out;
}

}  // namespace rf
