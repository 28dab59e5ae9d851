// Reading the saved inventory document: documents as the game writes them are read without building
// the whole JSON document; whatever the text, the records, the first fault and the count of records
// kept must be those of the general reading (forced here by a member the quick reading does not take).
#include "items/inventory_document.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/item.h"

namespace rf {
namespace {

const Database& Items() {
  static const Database db([] {
    std::vector<Item> items(2);
    items[0].id = 10;
    items[1].id = 60;
    items[1].isStackable = true;
    return items;
  }());
  return db;
}

// A document of `count` records: `first` is the text of record 0, the others are empty ones with
// their own ids; `tail` is added after the list.
std::string Document(const std::string& first, int count, const std::string& tail = "") {
  std::string list = first;
  for (int i = 1; i < count; ++i)
    list += ",{\"id\":" + std::to_string(i) + ",\"isEmpty\":true,\"itemId\":-1,\"amount\":0}";
  return "{\"slotInfoList\":[" + list + "]" + tail + "}";
}

TEST(InventoryDocument, TheQuickReadingGivesWhatTheGeneralOneGives) {
  struct Case {
    const char* what;
    std::string first;  // record 0
    int count = 80;
  };
  const Case cases[] = {
      {"as the game writes it", R"({"id":0,"isEmpty":false,"itemId":60,"amount":7,"maxAmount":20,"amountArmour":0.1})"},
      {"spaces and line breaks", " {\n\t\"id\" : 0 ,\"isEmpty\":false, \"itemId\":10,\"amount\":1 }\r\n"},
      {"members in another order, some missing", R"({"amount":3,"itemId":60,"id":0})"},
      {"an unknown member", R"({"id":0,"itemId":60,"amount":1,"isEmpty":false,"colour":3})"},
      {"a member twice", R"({"id":0,"itemId":60,"amount":1,"amount":5,"isEmpty":false})"},
      {"an empty record", "{}"},
      {"a fraction, an exponent and negative zero", R"({"id":-0,"itemId":60,"amount":2,"amountArmour":1.5e1,"isEmpty":false})"},
      {"a whole number written as a fraction", R"({"id":0,"itemId":60,"amount":2.0,"isEmpty":false})"},
      {"a negative amount", R"({"id":0,"itemId":60,"amount":-4,"isEmpty":false})"},
      {"an item the game does not have", R"({"id":0,"itemId":77,"amount":1,"isEmpty":false})"},
      {"another place's id", R"({"id":5,"itemId":60,"amount":1,"isEmpty":false})"},
      {"a number too large for an int", R"({"id":0,"itemId":60,"amount":4294967296,"isEmpty":false})"},
      {"a number too large for anything", R"({"id":0,"itemId":60,"amount":1,"amountArmour":1e999,"isEmpty":false})"},
      {"a string where a number belongs", R"({"id":0,"itemId":"60","amount":1,"isEmpty":false})"},
      {"true where a number belongs", R"({"id":0,"itemId":60,"amount":true,"isEmpty":false})"},
      {"null", R"({"id":0,"itemId":null,"amount":1,"isEmpty":false})"},
      {"a nested value", R"({"id":0,"itemId":60,"amount":[1],"isEmpty":false})"},
      {"79 records", R"({"id":0,"itemId":60,"amount":1,"isEmpty":false})", 79},
      {"81 records", R"({"id":0,"itemId":60,"amount":1,"isEmpty":false})", 81},
      {"no records", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string quickProblem, generalProblem;
    int quickKept = -1, generalKept = -1;
    const std::string text = c.count == 0 ? "{\"slotInfoList\":[]}" : Document(c.first, c.count);
    const std::string forced = c.count == 0 ? "{\"slotInfoList\":[],\"note\":\"x\"}" : Document(c.first, c.count, ",\"note\":\"x\"");
    const std::vector<SlotInfo> quick = ReadInventoryDocument(text, &Items(), quickProblem, quickKept);
    const std::vector<SlotInfo> general = ReadInventoryDocument(forced, &Items(), generalProblem, generalKept);
    EXPECT_EQ(quick, general);
    EXPECT_EQ(quickProblem, generalProblem);
    EXPECT_EQ(quickKept, generalKept);
  }
}

TEST(InventoryDocument, TextAfterTheDocumentOrACutOffEndIsNotTakenAsWhole) {
  const std::string whole = Document(R"({"id":0,"itemId":60,"amount":1,"isEmpty":false})", 80);
  for (const std::string& text : {whole + "x", whole.substr(0, whole.size() - 1), whole.substr(0, whole.size() - 2)}) {
    SCOPED_TRACE(text.substr(text.size() - 10));
    std::string problem;
    int kept = 0;
    const std::vector<SlotInfo> records = ReadInventoryDocument(text, &Items(), problem, kept);
    EXPECT_EQ(problem, "not valid JSON");
    EXPECT_EQ(records[0].itemId, 60);  // salvaged
    EXPECT_EQ(records.size(), 80u);
  }
}

}  // namespace
}  // namespace rf
