#include "items/inventory_document.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <tuple>

#include <nlohmann/json.hpp>

#include "core/item.h"
#include "items/inventory_link.h"
#include "platform/content/json_record.h"
#include "platform/content/number_text.h"

namespace rf {

namespace {

// A record read back from the store is checked before it is used: an amount below zero, or an item
// the database does not know, empties the slot (and says so); the record is never kept as it was.
bool CheckRecord(SlotInfo& r, const Database* database, std::string& why) {
  if (r.isEmpty) return true;
  if (r.amount < 0 || !std::isfinite(r.amountArmour) || r.amountArmour < 0) {
    why = "slot " + std::to_string(r.id) + " holds a negative amount";
  } else if (database != nullptr && database->FindItemInDatabase(r.itemId) == nullptr) {
    why = "slot " + std::to_string(r.id) + " holds item " + std::to_string(r.itemId) + ", which the game does not have";
  } else {
    return true;
  }
  r = SlotInfo::Empty(r.id);
  return false;
}

// A quick reader for documents as the game writes them: {"slotInfoList":[{...},...]}, every record a
// flat object of numbers and true/false. It reads each member with the same conversions as the
// general reader (json_record's). Anything else (another member, a nested value, a string, an escape,
// a member of the wrong type, a number out of range, text after the end) makes it give up, and the
// document is read by the general path, which says what is wrong. True when it read the whole document.
class QuickReader {
 public:
  explicit QuickReader(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

  bool Read(std::vector<SlotInfo>& records) {
    std::string_view key;
    if (!Lit('{') || !Key(key) || key != "slotInfoList" || !Lit(':') || !Lit('[')) return false;
    if (!Lit(']')) {
      do {
        records.emplace_back();
        if (!Record(records.back())) return false;
      } while (Lit(','));
      if (!Lit(']')) return false;
    }
    if (!Lit('}')) return false;
    Space();
    return p_ == end_;
  }

 private:
  void Space() {
    while (p_ < end_ && (*p_ == ' ' || *p_ == '\t' || *p_ == '\n' || *p_ == '\r')) ++p_;
  }
  bool Lit(char c) {
    Space();
    if (p_ == end_ || *p_ != c) return false;
    ++p_;
    return true;
  }
  bool Key(std::string_view& key) {
    if (!Lit('"')) return false;
    const char* start = p_;
    while (p_ < end_ && *p_ != '"') {
      if (*p_ == '\\' || static_cast<unsigned char>(*p_) < 0x20) return false;
      ++p_;
    }
    if (p_ == end_) return false;
    key = std::string_view(start, size_t(p_ - start));
    ++p_;
    return true;
  }
  bool Word(std::string_view w) {
    if (size_t(end_ - p_) < w.size() || std::string_view(p_, w.size()) != w) return false;
    p_ += w.size();
    return true;
  }
  // A number or true/false, as the general reader's parser makes it: integers without a sign are
  // unsigned, with one signed, anything with a fraction or an exponent a double.
  bool Scalar(nlohmann::json& v) {
    Space();
    if (p_ == end_) return false;
    if (*p_ == 't' || *p_ == 'f') {
      const bool b = *p_ == 't';
      if (!Word(b ? "true" : "false")) return false;
      v = b;
      return true;
    }
    const char* start = p_;
    if (*p_ == '-') ++p_;
    if (p_ == end_ || *p_ < '0' || *p_ > '9') return false;
    if (*p_ == '0') {
      ++p_;
    } else {
      while (p_ < end_ && *p_ >= '0' && *p_ <= '9') ++p_;
    }
    bool integer = true;
    if (p_ < end_ && *p_ == '.') {
      integer = false;
      ++p_;
      if (p_ == end_ || *p_ < '0' || *p_ > '9') return false;
      while (p_ < end_ && *p_ >= '0' && *p_ <= '9') ++p_;
    }
    if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
      integer = false;
      ++p_;
      if (p_ < end_ && (*p_ == '+' || *p_ == '-')) ++p_;
      if (p_ == end_ || *p_ < '0' || *p_ > '9') return false;
      while (p_ < end_ && *p_ >= '0' && *p_ <= '9') ++p_;
    }
    if (integer && *start == '-') {
      int64_t n = 0;
      if (std::from_chars(start, p_, n).ec != std::errc()) return false;
      v = n;
    } else if (integer) {
      uint64_t n = 0;
      if (std::from_chars(start, p_, n).ec != std::errc()) return false;
      v = n;
    } else {
      double d = 0;
      if (number_text::Parse(start, p_, d).ec != std::errc() || !std::isfinite(d)) return false;
      v = d;
    }
    return true;
  }
  bool Record(SlotInfo& r) {
    if (!Lit('{')) return false;
    if (Lit('}')) return true;
    json::detail::ReadContext ctx("inventory");
    nlohmann::json value;
    std::string_view key;
    do {
      if (!Key(key) || !Lit(':') || !Scalar(value)) return false;
      std::apply(
          [&](const auto&... field) {
            ((key == field.name ? json::detail::ReadValue(value, r.*(field.member), ctx) : void()), ...);
          },
          SlotInfo::kFields);
    } while (Lit(','));
    return Lit('}') && ctx.Finish(true).ok();
  }

  const char* p_;
  const char* end_;
};

}  // namespace

std::vector<SlotInfo> ReadInventoryDocument(const std::string& text, const Database* database, std::string& problem,
                                            int& kept, InventoryPlaces places) {
  const int count = std::max(places.count, 0);
  std::vector<SlotInfo> out;
  out.reserve(size_t(count));
  for (int i = 0; i < count; ++i) out.push_back(SlotInfo::Empty(i));
  kept = 0;
  auto note = [&](std::string p) {
    if (problem.empty()) problem = std::move(p);
  };
  auto accept = [&](SlotInfo r, int expectedId) {
    auto at = [&] { return "record " + std::to_string(expectedId >= 0 ? expectedId : r.id); };
    if (expectedId >= 0 && r.id != expectedId) return note(at() + " has id " + std::to_string(r.id));
    if (r.id < 0 || r.id >= count) return note(at() + ": no slot " + std::to_string(r.id));
    std::string why;
    if (!CheckRecord(r, database, why)) note(why + "; it was emptied");
    out[size_t(r.id)] = r;
    ++kept;
  };
  auto take = [&](const nlohmann::json& record, int expectedId) {
    SlotInfo r;  // members missing from the record keep the values of a new record
    json::ReadResult res = json::ReadParsed(record, r, "inventory");
    if (!res.ok())
      return note("record " + std::to_string(expectedId >= 0 ? expectedId : r.id) +
                  " unreadable: " + (res.problems.empty() ? "" : res.problems.front()));
    accept(r, expectedId);
  };
  auto checkCount = [&](size_t n) {
    if (n < size_t(count) || (n > size_t(count) && places.moreIsDamage))
      note(std::to_string(n) + " records instead of " + std::to_string(count));
  };

  // The usual case, a document as the game wrote it, is read without building the whole document.
  std::vector<SlotInfo> quick;
  quick.reserve(size_t(count));
  if (QuickReader(text).Read(quick)) {
    checkCount(quick.size());
    for (size_t i = 0; i < quick.size() && i < size_t(count); ++i) accept(quick[i], int(i));
    return out;
  }

  nlohmann::json doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) {
    note("not valid JSON");
    std::vector<bool> seen(size_t(count), false);
    // Slot records are flat objects, so every "{" after the first starts one, whatever the order of
    // its members.
    for (const nlohmann::json& record : json::SalvageRecords(text, "{")) {
      const auto id = record.find("id");
      if (id == record.end() || !id->is_number_integer()) continue;
      const int n = id->get<int>();
      if (n < 0 || n >= count || seen[size_t(n)]) continue;
      seen[size_t(n)] = true;
      take(record, -1);
    }
    return out;
  }
  auto list = doc.is_object() ? doc.find("slotInfoList") : doc.end();
  if (!doc.is_object() || list == doc.end() || !list->is_array()) {
    note("no slotInfoList array");
    return out;
  }
  const size_t n = list->size();
  checkCount(n);
  for (size_t i = 0; i < n && i < size_t(count); ++i) take((*list)[i], int(i));
  return out;
}


}  // namespace rf
