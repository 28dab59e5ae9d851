/*
 * Turns lists of object entries that contain repeats into plain lists, by copying an entry once
 * per number or row and filling variables into each copy's strings. ExpandRepeats runs one
 * Expander over one list: List hands a repeat to Repeat, Repeat hands its runs to Run, and Run
 * makes each copy with Substitute, which calls List again for child lists, so nested repeats
 * unfold on the way down. Two counters in the Expander bound that whole recursion. A failure fills
 * the caller's RepeatError and travels up as false. ExpandRepeatsInDocument walks a document and
 * replaces its lists one by one.
 */
#include "platform/content/repeat_entries.h"

#include <cmath>
#include <map>

namespace rf {

namespace {

// More copies than any screen of the game holds; nested repeats multiply, and a typo in a count
// should not fill the memory.
constexpr int kMaxCount = 1000;
// Counted over one whole expansion, outer copies included: 100 copies that each hold a repeat of
// 100 need 10100 and are refused, though each count is within kMaxCount.
constexpr int kMaxCopies = 10000;
// And a large entry copied many times: the values the copies may hold in all (the largest screen
// of the game holds about 5000).
constexpr long kMaxValues = 2000000;

using Variables = std::map<std::string, Json, std::less<>>;

bool IsNameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsNameChar(char c) { return IsNameStart(c) || (c >= '0' && c <= '9'); }

// The rule for a variable's name, used by With for the names it accepts. Text scans with the same
// two character tests, so a name that With lets in can also be found between braces; change them
// together.
bool IsName(std::string_view s) {
  if (s.empty() || !IsNameStart(s[0])) return false;
  for (char c : s)
    if (!IsNameChar(c)) return false;
  return true;
}

// A whole number stays whole, so that "slot{x}" reads "slot78" and not "slot78.0".
Json Number(double v) {
  // Below 1e15 a whole double converts to long long exactly; the limit also keeps infinities and
  // values too large for the cast out of it. A fraction such as 12.5 stays a double.
  if (std::floor(v) == v && std::fabs(v) < 1e15) return static_cast<long long>(v);
  return v;
}

// Holds the state of one expansion: where to report and how much has been made so far. The
// counters are never reset, so a new list with a fresh allowance needs a new Expander.
class Expander {
 public:
  explicit Expander(RepeatError* error) : error_(error) {}

  // The entries of `list`, each repeat replaced by its copies; `vars` are those of the repeats
  // around the list (none at the top), so only copies are ever rewritten.
  bool List(const Json& list, const Variables* vars, const std::string& path, Json& out) {
    if (!list.is_array()) return Fail(path, "expected an array of object entries");
    for (size_t k = 0; k < list.size(); ++k) {
      const std::string here = path + "[" + std::to_string(k) + "]";
      // A repeat appends any number of entries to `out`, none for a count of 0, so positions in
      // `out` and in `list` differ after it. Paths in errors use `k`, the position in the list as
      // written.
      if (IsRepeatEntry(list[k])) {
        if (!Repeat(list[k], vars, here, out)) return false;
      } else if (vars) {
        Json copy;
        if (!Substitute(list[k], *vars, here, copy)) return false;
        out.push_back(std::move(copy));
      } else {
        // With no repeat around it the entry is copied untouched, braces in its strings included,
        // and repeats deeper in its own children stay for a later call on that list.
        out.push_back(list[k]);
      }
    }
    return true;
  }

 private:
  // Needs a non-null `error_`. Returning false lets callers write `return Fail(...)`, and they
  // pass the false on without reporting again, so the innermost place is the one named.
  bool Fail(const std::string& field, const std::string& message) {
    *error_ = {field, message};
    return false;
  }

  // A value of the repeat's own description, itself rewritten by the repeats around it.
  bool Outer(const Json& v, const Variables* vars, const std::string& path, Json& out) {
    if (!vars) {
      out = v;
      return true;
    }
    // This is how a nested repeat can depend on the one around it: a count of "{n}" is a string
    // alone in its braces, so it becomes the number itself and passes Int. A nested "with" of
    // {"row": "{i}"} likewise keeps the outer number under `row`, although the inner copies then
    // set their own `i`.
    return Substitute(v, *vars, path, out);
  }

  bool Int(const Json& v, const std::string& path, int lo, int hi, int& out) {
    // The range is checked on the long long, before the value is narrowed to int. A number written
    // as 3.0 is a floating-point value in JSON and is refused.
    if (!v.is_number_integer() || v.get<long long>() < lo || v.get<long long>() > hi)
      return Fail(path, "expected a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
    out = v.get<int>();
    return true;
  }

  bool Pair(const Json& v, const std::string& path, double& a, double& b) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return Fail(path, "expected [x, y]");
    a = v[0].get<double>();
    b = v[1].get<double>();
    return true;
  }

  // {name: value} into `vars`.
  bool With(const Json& v, const std::string& path, Variables& vars) {
    if (!v.is_object()) return Fail(path, "expected {\"name\": value, ...}");
    for (auto& [name, value] : v.items()) {
      if (!IsName(name))
        return Fail(path + "." + name, "a variable's name is letters, digits and _, not starting with a digit");
      // Overwrites a variable of the same name, which Run relies on when it lays a row of `each`
      // over the other variables.
      vars[name] = value;
    }
    return true;
  }

  bool Repeat(const Json& entry, const Variables* outer, const std::string& path, Json& out) {
    for (auto& [k, v] : entry.items())
      if (k != "repeat" && k != "with" && k != "entry" && k != "comment")
        return Fail(path, "unknown key '" + k + "' of a repeat (it has \"repeat\", \"with\" and \"entry\")");
    if (!entry.contains("entry") || !entry["entry"].is_object())
      return Fail(path + ".entry", "a repeat needs the \"entry\" it copies, one object entry");
    // Substitute looks for repeats only in lists named children or objects, so a repeat placed
    // directly here would not be expanded as one.
    if (IsRepeatEntry(entry["entry"]))
      return Fail(path + ".entry", "a repeat's entry is one object; nest repeats in its children");
    Json spec;
    if (!Outer(entry["repeat"], outer, path + ".repeat", spec)) return false;
    Variables with;
    if (entry.contains("with")) {
      Json given;
      if (!Outer(entry["with"], outer, path + ".with", given) || !With(given, path + ".with", with)) return false;
    }
    const bool many = spec.is_array();
    if (!many && !spec.is_object()) return Fail(path + ".repeat", "expected a run {\"count\": ...} or a list of runs");
    if (many && spec.empty()) return Fail(path + ".repeat", "expected at least one run");
    // Shared by the runs of this repeat, so numbering carries on between them: runs of count 3,
    // then from 10 with count 2, then count 1 give 0, 1, 2, 10, 11, 12.
    int next = 0;
    for (size_t r = 0; r < (many ? spec.size() : 1); ++r) {
      const std::string runPath = path + ".repeat" + (many ? "[" + std::to_string(r) + "]" : "");
      if (!Run(many ? spec[r] : spec, outer, with, entry["entry"], runPath, path + ".entry", next, out)) return false;
    }
    return true;
  }

  // One run of copies; `next` is the number of the copy after the last one made.
  bool Run(const Json& run, const Variables* outer, const Variables& repeatWith, const Json& entry,
           const std::string& path, const std::string& entryPath, int& next, Json& out) {
    if (!run.is_object()) return Fail(path, "expected a run {\"count\": ...}");
    for (auto& [k, v] : run.items())
      if (k != "from" && k != "count" && k != "grid" && k != "with" && k != "each" && k != "comment")
        return Fail(path,
                    "unknown key '" + k + "' of a run (it has \"from\", \"count\", \"grid\", \"with\" and \"each\")");
    if (run.contains("from") && !Int(run["from"], path + ".from", -1000000, 1000000, next)) return false;
    // Stays -1 until a count is given, which tells a missing count from a count of 0; 0 is valid
    // and makes no copies.
    int count = -1;
    if (run.contains("count") && !Int(run["count"], path + ".count", 0, kMaxCount, count)) return false;
    // Points into `run`, which the caller keeps alive for the whole call.
    const Json* each = run.contains("each") ? &run["each"] : nullptr;
    if (each) {
      if (!each->is_array()) return Fail(path + ".each", "expected a list of {\"name\": value} rows, one per copy");
      // With both given, the count must agree with the rows; with rows alone, their number becomes
      // the count.
      if (count >= 0 && size_t(count) != each->size())
        return Fail(path + ".each",
                    "has " + std::to_string(each->size()) + " rows for a count of " + std::to_string(count));
      if (each->size() > size_t(kMaxCount))
        return Fail(path + ".each", "more than " + std::to_string(kMaxCount) + " rows");
      count = int(each->size());
    }
    if (count < 0) return Fail(path, "a run needs a \"count\" or an \"each\" list");
    // 0 means no grid. Int accepts 1 or more for a given one, so the division and remainder in the
    // loop below never meet a zero.
    int columns = 0;
    double ox = 0, oy = 0, dx = 0, dy = 0;
    if (run.contains("grid")) {
      const Json& g = run["grid"];
      if (!g.is_object() || !g.contains("columns") || !g.contains("origin") || !g.contains("step"))
        return Fail(path + ".grid", "expected {\"columns\": n, \"origin\": [x, y], \"step\": [dx, dy]}");
      for (auto& [k, v] : g.items())
        if (k != "columns" && k != "origin" && k != "step")
          return Fail(path + ".grid", "unknown key '" + k + "' of a grid");
      if (!Int(g["columns"], path + ".grid.columns", 1, kMaxCount, columns) ||
          !Pair(g["origin"], path + ".grid.origin", ox, oy) || !Pair(g["step"], path + ".grid.step", dx, dy))
        return false;
    }
    Variables runWith;
    if (run.contains("with") && !With(run["with"], path + ".with", runWith)) return false;
    for (int k = 0; k < count; ++k, ++next) {
      if (++copies_ > kMaxCopies)
        return Fail(path, "the repeats make more than " + std::to_string(kMaxCopies) + " copies");
      // Later ones win: the repeats around, the counted i, x and y, the repeat's with, the run's, the row.
      Variables copy = outer ? *outer : Variables{};
      copy["i"] = next;
      // The cell comes from `k`, the place within this run, not from the number in `i`, so each
      // run fills its grid from the origin. With 5 columns, origin [100, 50] and step [20, 30], k
      // = 7 is column 2 of row 1: x = 140, y = 80. Without a grid, x and y of a repeat around this
      // one remain visible.
      if (columns > 0) {
        copy["x"] = Number(ox + (k % columns) * dx);
        copy["y"] = Number(oy + (k / columns) * dy);
      }
      for (auto& [n, v] : repeatWith) copy[n] = v;
      for (auto& [n, v] : runWith) copy[n] = v;
      // Rows are checked as their copy is reached, after the copies before it were already
      // appended to `out`.
      if (each && !With((*each)[size_t(k)], path + ".each[" + std::to_string(k) + "]", copy)) return false;
      Json made;
      if (!Substitute(entry, copy, entryPath, made)) return false;
      out.push_back(std::move(made));
    }
    return true;
  }

  // `v` with every {name} of its strings replaced; children lists have their repeats expanded.
  bool Substitute(const Json& v, const Variables& vars, const std::string& path, Json& out) {
    // Counts arrays, objects and plain values alike, on each visit, so a big entry reaches the
    // limit with fewer copies than a small one. Contents of a "comment" are copied without being
    // counted.
    if (++values_ > kMaxValues)
      return Fail(path, "the repeats make more than " + std::to_string(kMaxValues) + " values; copy less");
    if (v.is_string()) return Text(v.get_ref<const std::string&>(), vars, path, out);
    if (v.is_array()) {
      out = Json::array();
      for (size_t k = 0; k < v.size(); ++k) {
        Json e;
        if (!Substitute(v[k], vars, path + "[" + std::to_string(k) + "]", e)) return false;
        out.push_back(std::move(e));
      }
      return true;
    }
    if (v.is_object()) {
      out = Json::object();
      for (auto& [k, e] : v.items()) {
        // Only values are rewritten; the key is taken over as it is, even with braces in it. The
        // slot is filled in place by whichever branch applies.
        Json& slot = out[k];
        if (k == "comment") {
          slot = e;  // notes for the reader, never read by the game
        } else if ((k == "children" || k == "objects") && e.is_array()) {
          slot = Json::array();
          if (!List(e, &vars, path + "." + k, slot)) return false;
        } else if (!Substitute(e, vars, path + "." + k, slot)) {
          return false;
        }
      }
      return true;
    }
    out = v;
    return true;
  }

  // Scans once from left to right. Inserted text is not scanned again, so a variable whose value
  // is "{i}" puts those three characters into the copy.
  bool Text(const std::string& s, const Variables& vars, const std::string& path, Json& out) {
    std::string text;
    for (size_t p = 0; p < s.size();) {
      size_t end = p + 1;
      // A brace that does not open a complete {name} is copied as an ordinary character and the
      // scan moves on by one: with i = 7, "{{i}}" becomes "{7}", and "{i" stays as it is.
      if (s[p] == '{' && end < s.size() && IsNameStart(s[end])) {
        while (end < s.size() && IsNameChar(s[end])) ++end;
        if (end < s.size() && s[end] == '}') {
          const std::string name = s.substr(p + 1, end - p - 1);
          auto it = vars.find(name);
          if (it == vars.end()) {
            std::string known;
            for (auto& [n, value] : vars) known += (known.empty() ? "" : ", ") + n;
            return Fail(path, "no variable '" + name + "' in \"" + s + "\" (this copy has " + known + ")");
          }
          // Applies only when the braces span the entire string, so a list, an object or a number
          // can pass through unchanged.
          if (p == 0 && end + 1 == s.size()) {
            out = it->second;  // the whole string: the value as it is
            return true;
          }
          const Json& value = it->second;
          if (value.is_string()) {
            text += value.get<std::string>();
          } else if (value.is_number() || value.is_boolean()) {
            text += value.dump();
          } else {
            return Fail(
                path, "variable '" + name + "' is a list or an object; it can only stand alone as \"{" + name + "}\"");
          }
          p = end + 1;
          continue;
        }
      }
      text += s[p];
      ++p;
    }
    out = std::move(text);
    return true;
  }

  RepeatError* error_;
  int copies_ = 0;
  long values_ = 0;
};

// Expands a list first and walks into the result afterwards, so lists inside plain entries get
// their turn as well. Each list goes through its own ExpandRepeats call, so the copy and value
// limits count per list, not per document.
bool ExpandDocument(Json& node, const std::string& path, std::string* error) {
  if (node.is_array()) {
    for (size_t k = 0; k < node.size(); ++k)
      if (!ExpandDocument(node[k], path + "[" + std::to_string(k) + "]", error)) return false;
    return true;
  }
  if (!node.is_object()) return true;
  for (auto& [key, value] : node.items()) {
    const std::string here = path.empty() ? key : path + "." + key;
    if ((key == "children" || key == "objects") && value.is_array()) {
      Json plain = Json::array();
      RepeatError e;
      // `e.field` starts with the index in the list, such as "[2].repeat.count", so it joins onto
      // `here` without a dot. `value` is replaced only after success, but lists handled earlier in
      // the document stay expanded.
      if (!ExpandRepeats(value, plain, &e)) {
        *error = here + e.field + ": " + e.message;
        return false;
      }
      value = std::move(plain);
    }
    if (!ExpandDocument(value, here, error)) return false;
  }
  return true;
}

}  // namespace

// The key alone decides, whatever its value, so a malformed repeat is reported by Repeat instead
// of passing for an ordinary object.
bool IsRepeatEntry(const Json& entry) { return entry.is_object() && entry.contains("repeat"); }

// Appends to `out`, which keeps the entries made before a failure; callers should discard it on
// false.
bool ExpandRepeats(const Json& list, Json& out, RepeatError* error) {
  return Expander(error).List(list, nullptr, "", out);
}

bool ExpandRepeatsInDocument(Json& doc, std::string* error) { return ExpandDocument(doc, "", error); }

}  // namespace rf
