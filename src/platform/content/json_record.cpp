#include "platform/content/json_record.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/content/number_text.h"

namespace rf::json {

namespace {

// Problems listed one by one; the rest are only counted.
constexpr std::size_t kMaxListedProblems = 20;
// Longest excerpt of a wrong value quoted in a message.
constexpr std::size_t kMaxExcerpt = 40;

// Length of the well-formed UTF-8 sequence starting at s[i] (not ASCII), or 0 when it is not one.
std::size_t Utf8Length(std::string_view s, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = byte(i);
  std::size_t len = 0;
  unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
  if (c >= 0xC2 && c <= 0xDF) {
    len = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    len = 3;
    if (c == 0xE0) lo = 0xA0;
    if (c == 0xED) hi = 0x9F;  // no surrogates
  } else if (c >= 0xF0 && c <= 0xF4) {
    len = 4;
    if (c == 0xF0) lo = 0x90;
    if (c == 0xF4) hi = 0x8F;
  } else {
    return 0;
  }
  if (i + len > s.size()) return 0;
  if (byte(i + 1) < lo || byte(i + 1) > hi) return 0;
  for (std::size_t k = 2; k < len; ++k)
    if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
  return len;
}

double ParseDouble(const std::string& text) {
  double d = 0.0;
  number_text::Parse(text.data(), text.data() + text.size(), d);
  return d;
}

// The float a document number stands for. The parser hands us the double nearest the text; rounding
// that to float is wrong for a few floats whose shortest text lies close to the midpoint between two
// floats (7.038531e-26 is one), so the neighbour whose shortest text gives the same double wins.
float FloatFromDouble(double d) {
  const float f = static_cast<float>(d);
  if (!std::isfinite(f) || ParseDouble(FormatFloat(f)) == d) return f;
  for (float candidate : {std::nextafter(f, -INFINITY), std::nextafter(f, INFINITY)})
    if (std::isfinite(candidate) && ParseDouble(FormatFloat(candidate)) == d) return candidate;
  return f;
}

std::string Excerpt(const nlohmann::json& j) {
  std::string text = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  if (text.size() > kMaxExcerpt) {
    text.resize(kMaxExcerpt);
    text += "...";
  }
  return text;
}

}  // namespace

std::string FormatFloat(float value) {
  char buf[32];
  const auto [end, ec] = number_text::Format(buf, buf + sizeof buf, value);
  std::string text(buf, ec == std::errc() ? end : buf);
  if (value == 0.0f && std::signbit(value)) text = "-0.0";  // "-0" would read back as the integer 0
  return text;
}

void AppendFloat(std::string& out, float value) {
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  if (value == 0.0f && std::signbit(value)) {
    out += "-0.0";
    return;
  }
  char buf[32];
  const auto [end, ec] = number_text::Format(buf, buf + sizeof buf, value);
  out.append(buf, ec == std::errc() ? end : buf);
}

void AppendInt(std::string& out, int value) {
  char buf[16];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  out.append(buf, ec == std::errc() ? end : buf);
}

void AppendString(std::string& out, std::string_view value) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  for (std::size_t i = 0; i < value.size();) {
    const auto c = static_cast<unsigned char>(value[i]);
    if (c >= 0x80) {
      const std::size_t len = Utf8Length(value, i);
      if (len == 0) {
        out += "\xEF\xBF\xBD";
        ++i;
      } else {
        out.append(value.substr(i, len));
        i += len;
      }
      continue;
    }
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          out += "\\u00";
          out += kHex[c >> 4];
          out += kHex[c & 0xF];
        } else {
          out += static_cast<char>(c);
        }
    }
    ++i;
  }
  out += '"';
}

std::string ReadResult::Message() const {
  std::string out;
  for (const std::string& p : problems) {
    if (!out.empty()) out += '\n';
    out += p;
  }
  if (unlisted > 0) out += "\n(and " + std::to_string(unlisted) + " more problems)";
  return out;
}

namespace detail {

void ReadContext::Problem(std::string_view what) {
  if (result_.problems.size() >= kMaxListedProblems) {
    ++result_.unlisted;
    return;
  }
  std::string line = source_;
  line += ": ";
  if (!path_.empty()) {
    line.append(path_, path_[0] == '.' ? 1 : 0, std::string::npos);
    line += ": ";
  }
  line += what;
  result_.problems.push_back(std::move(line));
}

void ReadContext::ExpectedType(std::string_view expected, const nlohmann::json& found) {
  std::string what = "expected ";
  what += expected;
  what += ", found ";
  what += Excerpt(found);
  Problem(what);
}

std::size_t ReadContext::PushMember(std::string_view name) {
  const std::size_t mark = path_.size();
  path_ += '.';
  path_ += name;
  return mark;
}

std::size_t ReadContext::PushIndex(std::size_t index) {
  const std::size_t mark = path_.size();
  path_ += '[';
  path_ += std::to_string(index);
  path_ += ']';
  return mark;
}

ReadResult ReadContext::Finish(bool parsed) {
  result_.parsed = parsed;
  return std::move(result_);
}

bool Parse(std::string_view text, nlohmann::json& doc, ReadContext& ctx) {
  try {
    doc = nlohmann::json::parse(text.begin(), text.end());
    return true;
  } catch (const nlohmann::json::exception& e) {
    // what() starts with "[json.exception.parse_error.101] "; the rest says where and why.
    std::string_view why = e.what();
    if (const auto close = why.find("] "); why.starts_with("[json.exception") && close != std::string_view::npos)
      why.remove_prefix(close + 2);
    std::string what = "not valid JSON: ";
    what += why;
    ctx.Problem(what);
  } catch (const std::exception& e) {
    ctx.Problem(std::string("cannot be read: ") + e.what());
  }
  return false;
}

void ReadScalar(const nlohmann::json& j, int& out, ReadContext& ctx) {
  if (j.is_number_unsigned()) {
    const auto v = j.get<std::uint64_t>();
    if (v <= static_cast<std::uint64_t>(INT_MAX)) {
      out = static_cast<int>(v);
      return;
    }
  } else if (j.is_number_integer()) {
    const auto v = j.get<std::int64_t>();
    if (v >= INT_MIN && v <= INT_MAX) {
      out = static_cast<int>(v);
      return;
    }
  }
  ctx.ExpectedType(j.is_number_integer() ? "a 32-bit integer" : "an integer", j);
}

void ReadScalar(const nlohmann::json& j, float& out, ReadContext& ctx) {
  if (!j.is_number()) {
    ctx.ExpectedType("a number", j);
    return;
  }
  const double d = j.get<double>();
  const float f = FloatFromDouble(d);
  if (std::isinf(f)) {
    ctx.ExpectedType("a number in the range of a float", j);
    return;
  }
  out = f;
}

void ReadScalar(const nlohmann::json& j, bool& out, ReadContext& ctx) {
  if (!j.is_boolean()) {
    ctx.ExpectedType("true or false", j);
    return;
  }
  out = j.get<bool>();
}

void ReadScalar(const nlohmann::json& j, std::string& out, ReadContext& ctx) {
  if (!j.is_string()) {
    ctx.ExpectedType("a string", j);
    return;
  }
  out = j.get_ref<const std::string&>();
}

}  // namespace detail

std::vector<nlohmann::json> SalvageRecords(std::string_view text, std::string_view recordStart) {
  std::vector<nlohmann::json> out;
  if (recordStart.empty()) return out;
  std::size_t at = text.find(recordStart);
  while (at != std::string_view::npos) {
    const std::size_t next = text.find(recordStart, at + recordStart.size());
    std::string_view piece = text.substr(at, next == std::string_view::npos ? std::string_view::npos : next - at);
    // Trim what sits between records or after the last one: spaces, commas and closing brackets, until
    // the candidate ends with its own closing brace.
    while (!piece.empty() && piece.back() != '}') piece.remove_suffix(1);
    for (int closers = 0; !piece.empty() && closers < 4; ++closers) {
      nlohmann::json j = nlohmann::json::parse(piece, nullptr, /*allow_exceptions=*/false);
      if (!j.is_discarded()) {
        if (j.is_object()) out.push_back(std::move(j));
        break;
      }
      // One closing brace too many (the end of the enclosing document): drop it and try again.
      piece.remove_suffix(1);
      while (!piece.empty() && piece.back() != '}') piece.remove_suffix(1);
    }
    at = next;
  }
  return out;
}

}  // namespace rf::json
