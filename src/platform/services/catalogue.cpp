/*
 * Reads translations in the gettext PO layout into a list of entries with an index, and fills
 * numbered placeholders in message patterns. Parse gathers one pending entry line by line and
 * commits it when a comment or a new entry follows its msgstr, or when the text ends; the first
 * fault stops it with file and line. Find then answers from the index, passing over translations
 * that are empty or marked fuzzy. FormatPlaceholders and FormatText share one brace syntax: the
 * first lists the numbers and reports faults, the second substitutes and never fails.
 */
#include "platform/services/catalogue.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <utility>

namespace rf {

bool CatalogueEntry::Fuzzy() const { return std::find(flags.begin(), flags.end(), "fuzzy") != flags.end(); }

namespace {

// Dropping a trailing '\r' lets files with Windows line ends parse like the others. The result is
// a view into the caller's text.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Reads a C-style quoted string ("..." with \n \t \" \\ escapes) that makes up all of `s`.
bool Unquote(std::string_view s, std::string& out, std::string& why) {
  // The length test matters for a lone quote character, which would pass as both the opening and
  // the closing quote.
  if (s.size() < 2 || s.front() != '"' || s.back() != '"') {
    why = "expected a quoted string";
    return false;
  }
  s = s.substr(1, s.size() - 2);
  for (size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (c == '"') {
      why = "unescaped quote inside a string";
      return false;
    }
    if (c != '\\') {
      out += c;
      continue;
    }
    // The closing quote is already cut off, so a backslash just before it ends up last with
    // nothing to escape.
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

}  // namespace

std::optional<Catalogue> Catalogue::Parse(std::string_view text, const std::string& file, std::string* error) {
  Catalogue cat;
  cat.file_ = file;
  auto fail = [&](int line, const std::string& why) -> std::optional<Catalogue> {
    if (error) *error = file + ":" + std::to_string(line) + ": " + why;
    return std::nullopt;
  };

  enum Part { kNone, kContext, kId, kStr };
  struct Pending {
    bool open = false;
    bool hasId = false, hasStr = false;
    CatalogueEntry entry;
  } cur;
  Part last = kNone;
  std::set<std::pair<std::string, std::string>> seen;
  bool headerSeen = false;

  int finishLine = 0;  // the line a failed finish() reports
  // Checks the pending entry, stores it and resets the state for the next one; without an open
  // entry it does nothing. Calls inside the loop come only after a msgstr, so the two checks for
  // missing parts can fail only at the end of the text. An entry with neither id nor context is
  // the header and is kept out of the entry list.
  auto finish = [&](int line) -> std::string {
    finishLine = cur.entry.line > 0 ? cur.entry.line : line;
    if (!cur.open) return {};
    if (!cur.hasId) return "entry without msgid";
    if (!cur.hasStr) return "msgid \"" + cur.entry.id + "\" has no msgstr";
    if (cur.entry.id.empty() && cur.entry.context.empty()) {
      if (headerSeen) return "a second header entry (empty msgid)";
      headerSeen = true;
      cat.header_ = cur.entry.text;
    } else {
      // Context and id together must be unique, so one msgid may appear under two different
      // contexts.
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
  std::vector<std::string> pendingFlags;
  size_t pos = 0;
  if (text.substr(0, 3) == "\xEF\xBB\xBF") pos = 3;  // a byte-order mark some editors write
  // `pos` moves past text.size() to end the loop, so even an empty text gets one pass and yields
  // an empty catalogue.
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
      // Flags stand above their entry, so they wait in pendingFlags until a msgctxt or msgid opens
      // it. "#, fuzzy, c-format" adds "fuzzy" and "c-format".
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
    if (line[0] == '"') {
      std::string piece, why;
      if (!Unquote(line, piece, why)) return fail(lineNo, why);
      // Long strings span several lines: msgid "" followed by "Hello " and "world" builds the id
      // "Hello world". Blank lines and comments inside an unfinished entry do not break the chain.
      switch (last) {
        case kContext: cur.entry.context += piece; break;
        case kId: cur.entry.id += piece; break;
        case kStr: cur.entry.text += piece; break;
        case kNone: return fail(lineNo, "a string continues no msgctxt, msgid or msgstr");
      }
      continue;
    }
    size_t sp = line.find_first_of(" \t");
    std::string_view keyword = line.substr(0, sp);
    // A keyword with nothing after it leaves the value empty, which Unquote refuses below.
    std::string_view value = sp == std::string_view::npos ? std::string_view{} : Trim(line.substr(sp));
    std::string piece, why;
    if (keyword == "msgid_plural" || keyword.substr(0, 7) == "msgstr[")
      return fail(lineNo, "plural forms are not used by the game; write one msgid and one msgstr");
    if (keyword != "msgctxt" && keyword != "msgid" && keyword != "msgstr")
      return fail(lineNo, "unknown keyword '" + std::string(keyword) + "' (msgctxt, msgid or msgstr)");
    if (!Unquote(value, piece, why)) return fail(lineNo, std::string(keyword) + ": " + why);
    if (keyword == "msgctxt") {
      if (cur.open && cur.hasStr) {
        if (auto e = finish(lineNo); !e.empty()) return fail(finishLine, e);
      }
      // A complete entry was committed just above, so one still open here lacks its msgstr.
      if (cur.open) return fail(lineNo, "msgctxt inside an entry");
      cur.open = true;
      cur.entry.context = std::move(piece);
      cur.entry.flags = std::move(pendingFlags);
      // A moved-from vector has unspecified contents; clearing it keeps these flags from leaking
      // into the next entry.
      pendingFlags.clear();
      last = kContext;
    } else if (keyword == "msgid") {
      if (cur.open && cur.hasStr) {
        if (auto e = finish(lineNo); !e.empty()) return fail(finishLine, e);
      }
      if (cur.open && cur.hasId) return fail(lineNo, "msgid without msgstr before it");
      // After a msgctxt the entry is already open and has taken its flags.
      if (!cur.open) {
        cur.open = true;
        cur.entry.flags = std::move(pendingFlags);
        pendingFlags.clear();
      }
      cur.hasId = true;
      cur.entry.id = std::move(piece);
      cur.entry.line = lineNo;
      last = kId;
    } else {
      if (!cur.open || !cur.hasId) return fail(lineNo, "msgstr without msgid");
      if (cur.hasStr) return fail(lineNo, "a second msgstr for msgid \"" + cur.entry.id + "\"");
      cur.hasStr = true;
      cur.entry.text = std::move(piece);
      last = kStr;
    }
  }
  // Nothing follows the last entry to close it, so it is committed here.
  if (auto e = finish(lineNo); !e.empty()) return fail(finishLine, e);
  // The index stores positions, not pointers, so it stays right when the catalogue is moved. The
  // '\x04' between context and id keeps "ab" + "c" apart from "a" + "bc"; Find must build its key
  // the same way.
  for (size_t i = 0; i < cat.entries_.size(); ++i)
    cat.index_[cat.entries_[i].context + '\x04' + cat.entries_[i].id] = i;
  return cat;
}

std::optional<Catalogue> Catalogue::Load(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = path + ": cannot be read";
    return std::nullopt;
  }
  std::ostringstream buf;
  buf << in.rdbuf();
  return Parse(buf.str(), path, error);
}

// Null covers a missing, an empty and a fuzzy translation alike. Otherwise the pointer leads into
// this catalogue's own entry and must not outlive it.
const std::string* Catalogue::Find(std::string_view id, std::string_view context) const {
  std::string key;
  key.reserve(context.size() + 1 + id.size());
  key.append(context).append(1, '\x04').append(id);
  auto it = index_.find(key);
  if (it == index_.end()) return nullptr;
  const CatalogueEntry& e = entries_[it->second];
  return e.text.empty() || e.Fuzzy() ? nullptr : &e.text;
}

// Numbers come in order of appearance with repeats kept: "{1} of {0}, {1}" gives 1, 0, 1. Only the
// first fault is written, and only if `error` starts out empty; the scan goes on after it.
std::vector<int> FormatPlaceholders(std::string_view pattern, std::string* error) {
  std::vector<int> out;
  for (size_t i = 0; i < pattern.size(); ++i) {
    char c = pattern[i];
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
    // At most two digits are accepted, so the range is {0} to {99} and stoi cannot overflow.
    bool digits = !inside.empty() && inside.size() <= 2 &&
                  std::all_of(inside.begin(), inside.end(), [](char d) { return d >= '0' && d <= '9'; });
    if (!digits) {
      if (error && error->empty())
        *error = "'{' at " + std::to_string(i) + " opens no {0}-style placeholder (write {{ for a brace)";
      continue;
    }
    out.push_back(std::stoi(std::string(inside)));
    i = close;
  }
  return out;
}

// Whatever cannot be filled stays as written: with the single argument "5", "{0}/{1} {{x}}"
// becomes "5/{1} {x}".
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
      if (close != std::string_view::npos && close > i + 1 && close - i - 1 <= 2) {
        std::string_view inside = pattern.substr(i + 1, close - i - 1);
        if (std::all_of(inside.begin(), inside.end(), [](char d) { return d >= '0' && d <= '9'; })) {
          size_t n = static_cast<size_t>(std::stoi(std::string(inside)));
          if (n < args.size()) {
            // Scanning resumes after the placeholder, so braces inside an argument are copied and
            // never expanded.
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
