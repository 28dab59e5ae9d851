#pragma once
// JSON documents of plain records.
//
// A record type lists the members that belong to its documents once, in order, and the same list drives
// writing and reading:
//
//   struct SlotRecord {
//     int id = 0;
//     bool isEmpty = false;
//     float amountArmour = 0.0f;
//     static constexpr auto kFields = std::tuple{
//         rf::json::Field{"id", &SlotRecord::id},
//         rf::json::Field{"isEmpty", &SlotRecord::isEmpty},
//         rf::json::Field{"amountArmour", &SlotRecord::amountArmour}};
//   };
//
// Member types: int, bool, float, std::string, another record, and std::vector of any of these.
// Members not listed are not part of the document.
//
// Writing is compact (no spaces), members in list order, floats in the shortest form that reads back to
// the same float (0.1f is written 0.1). Reading takes members by name: a missing member keeps the value
// the record already had, a member of the wrong type is reported and also keeps it, unknown members are
// ignored. Reading never throws and never stops at the first problem.

#include <cstddef>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

namespace rf::json {

/// One member of a record: its name in documents and the member it stands for.
template <class T, class M>
struct Field {
  std::string_view name;
  M T::*member;
};
template <class T, class M>
Field(const char*, M T::*) -> Field<T, M>;

/// A type that lists its document members in `static constexpr auto kFields = std::tuple{Field{...}, ...}`.
template <class T>
concept Record = requires { std::tuple_size<std::remove_cvref_t<decltype(T::kFields)>>::value; };

/// The shortest decimal text that reads back to exactly `value` ("0.1", "37.5", "1e-07", "-0.0" for
/// negative zero so that the sign survives). Infinities and NaN give "inf", "-inf", "nan", which are not
/// JSON; AppendFloat writes null for them instead.
std::string FormatFloat(float value);
/// Appends `value` as a JSON number (see FormatFloat), or null when it is not finite.
void AppendFloat(std::string& out, float value);
/// Appends `value` as a JSON integer.
void AppendInt(std::string& out, int value);
/// Appends `value` as a quoted JSON string. Invalid UTF-8 bytes are written as U+FFFD, so the document
/// always parses again.
void AppendString(std::string& out, std::string_view value);

/// What a read found.
struct ReadResult {
  /// False when the text is not JSON at all; the record is then untouched.
  bool parsed = false;
  /// One line per problem: "<source>: <member path>: <what>", e.g.
  /// "inventory: slotInfoList[3].amount: expected an integer, found "x"".
  std::vector<std::string> problems;
  /// Problems found beyond those listed (the list is capped so a broken document cannot flood the log).
  std::size_t unlisted = 0;

  /// True when the text parsed and every member present had the right type.
  bool ok() const { return parsed && problems.empty(); }
  /// Every problem on its own line, plus a count of the unlisted ones; empty when ok().
  std::string Message() const;
};

namespace detail {

template <class>
inline constexpr bool kIsVector = false;
template <class E, class A>
inline constexpr bool kIsVector<std::vector<E, A>> = true;
template <class>
inline constexpr bool kUnsupported = false;

// Collects problems and knows the path of the member being read.
class ReadContext {
 public:
  explicit ReadContext(std::string_view source) : source_(source) {}
  void Problem(std::string_view what);
  void ExpectedType(std::string_view expected, const nlohmann::json& found);
  std::size_t PushMember(std::string_view name);
  std::size_t PushIndex(std::size_t index);
  void Pop(std::size_t mark) { path_.resize(mark); }
  ReadResult Finish(bool parsed);

 private:
  std::string source_;
  std::string path_;
  ReadResult result_;
};

bool Parse(std::string_view text, nlohmann::json& doc, ReadContext& ctx);
void ReadScalar(const nlohmann::json& j, int& out, ReadContext& ctx);
void ReadScalar(const nlohmann::json& j, float& out, ReadContext& ctx);
void ReadScalar(const nlohmann::json& j, bool& out, ReadContext& ctx);
void ReadScalar(const nlohmann::json& j, std::string& out, ReadContext& ctx);

template <class M>
void WriteValue(std::string& out, const M& value) {
  if constexpr (Record<M>) {
    out += '{';
    bool first = true;
    std::apply(
        [&](const auto&... field) {
          ((out += first ? "" : ",", first = false, AppendString(out, field.name), out += ':',
            WriteValue(out, value.*(field.member))),
           ...);
        },
        M::kFields);
    out += '}';
  } else if constexpr (kIsVector<M>) {
    out += '[';
    for (std::size_t i = 0; i < value.size(); ++i) {
      if (i != 0) out += ',';
      WriteValue(out, value[i]);
    }
    out += ']';
  } else if constexpr (std::is_same_v<M, bool>) {
    out += value ? "true" : "false";
  } else if constexpr (std::is_same_v<M, int>) {
    AppendInt(out, value);
  } else if constexpr (std::is_same_v<M, float>) {
    AppendFloat(out, value);
  } else if constexpr (std::is_same_v<M, std::string>) {
    AppendString(out, value);
  } else {
    static_assert(kUnsupported<M>, "record members must be int, bool, float, std::string, records or vectors");
  }
}

template <class M>
void ReadValue(const nlohmann::json& j, M& out, ReadContext& ctx) {
  if constexpr (Record<M>) {
    if (!j.is_object()) {
      ctx.ExpectedType("an object", j);
      return;
    }
    std::apply(
        [&](const auto&... field) {
          (
              [&] {
                auto it = j.find(field.name);
                if (it == j.end()) return;
                const std::size_t mark = ctx.PushMember(field.name);
                ReadValue(*it, out.*(field.member), ctx);
                ctx.Pop(mark);
              }(),
              ...);
        },
        M::kFields);
  } else if constexpr (kIsVector<M>) {
    if (!j.is_array()) {
      ctx.ExpectedType("an array", j);
      return;
    }
    out.clear();
    out.reserve(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
      const std::size_t mark = ctx.PushIndex(i);
      typename M::value_type element{};  // an element of the wrong shape stays a default one
      ReadValue(j[i], element, ctx);
      out.push_back(std::move(element));
      ctx.Pop(mark);
    }
  } else {
    ReadScalar(j, out, ctx);
  }
}

}  // namespace detail

/// Appends the document of `record` to `out`. Never fails.
template <Record T>
void Write(const T& record, std::string& out) {
  detail::WriteValue(out, record);
}

/// The document of `record`: compact JSON, members in declaration order.
template <Record T>
std::string Write(const T& record) {
  std::string out;
  detail::WriteValue(out, record);
  return out;
}

/// The records that can still be read from a document of records that does not parse as a whole (a
/// damaged byte, a cut-off end): each place where `recordStart` occurs (`{` for documents of flat records) begins a
/// candidate that runs to the next one; a candidate that parses as a JSON object, once the separators
/// and closing brackets around it are trimmed, is returned, in document order. Damage stays inside the
/// record it hit. Never throws.
std::vector<nlohmann::json> SalvageRecords(std::string_view text, std::string_view recordStart);

/// Reads the document `text` into `record`, member by member; members absent from the text keep the
/// values `record` had. `source` names the document in messages (a file name or a store key). Never
/// throws; what went wrong is in the result.
template <Record T>
ReadResult Read(std::string_view text, T& record, std::string_view source) {
  detail::ReadContext ctx(source);
  nlohmann::json doc;
  if (!detail::Parse(text, doc, ctx)) return ctx.Finish(false);
  detail::ReadValue(doc, record, ctx);
  return ctx.Finish(true);
}

/// Reads an already parsed value `doc` into `record`, as Read does with a document's text (the
/// result counts as parsed). For the parts of a document that was parsed once as a whole.
template <Record T>
ReadResult ReadParsed(const nlohmann::json& doc, T& record, std::string_view source) {
  detail::ReadContext ctx(source);
  detail::ReadValue(doc, record, ctx);
  return ctx.Finish(true);
}

}  // namespace rf::json
