/*
 * Checks how plain structs are written to JSON and read back through the kFields tuple each one
 * declares. json::Write gives compact text in the order of that tuple, and json::Read fills a
 * record the caller already has. Reading is forgiving: a bad member is reported with its path and
 * keeps its value while the rest is still read, but text that does not parse leaves the whole
 * record alone. The result separates the two cases, since parsed can be true while ok() is false.
 * The expected texts are spelled out in full because saved documents depend on the exact member
 * names and number format.
 */
#include "platform/content/json_record.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace rf {
namespace {

using namespace std::string_literals;

// Shaped like the game's inventory slot and its saved form.
struct Slot {
  int id = 0;
  bool isEmpty = false;
  int itemId = 0;
  int amount = 0;
  // A default other than zero lets the tests tell a member that kept its default from one that was
  // set to 0.
  int maxAmount = 20;
  float amountArmour = 0.0f;
  // Compares the float with ==, so 0 and -0 count as equal; where the sign or exact bits matter
  // the tests use SameBits.
  bool operator==(const Slot&) const = default;
  // The order here is the order in the written text, and a member not listed is neither written
  // nor read.
  static constexpr auto kFields = std::tuple{
      json::Field{"id", &Slot::id},               json::Field{"isEmpty", &Slot::isEmpty},
      json::Field{"itemId", &Slot::itemId},       json::Field{"amount", &Slot::amount},
      json::Field{"maxAmount", &Slot::maxAmount}, json::Field{"amountArmour", &Slot::amountArmour}};
};
struct SlotList {
  std::vector<Slot> slotInfoList;
  static constexpr auto kFields = std::tuple{json::Field{"slotInfoList", &SlotList::slotInfoList}};
};

// Shaped like a rolled loot container: its content grid is not part of the document.
struct Crate {
  int id = 0;
  int tipo = 0;
  bool rellenada = false;
  bool cargada = false;
  int contenido[13][3] = {};
  static constexpr auto kFields = std::tuple{json::Field{"id", &Crate::id}, json::Field{"tipo", &Crate::tipo},
                                             json::Field{"rellenada", &Crate::rellenada},
                                             json::Field{"cargada", &Crate::cargada}};
};
struct CrateList {
  std::vector<Crate> cajasList;
  static constexpr auto kFields = std::tuple{json::Field{"cajasList", &CrateList::cajasList}};
};

// Every supported member kind.
struct Everything {
  std::string name = "none";
  Slot slot;
  std::vector<int> ids;
  std::vector<float> weights;
  static constexpr auto kFields =
      std::tuple{json::Field{"name", &Everything::name}, json::Field{"slot", &Everything::slot},
                 json::Field{"ids", &Everything::ids}, json::Field{"weights", &Everything::weights}};
};

// Differs from a default Slot{}, which has isEmpty false and itemId 0. Reading a bad element
// yields the default, not this.
Slot EmptySlot(int id) { return Slot{id, true, -1, 0, 20, 0.0f}; }

// Compares the bytes because == would accept 0 for -0 and so miss a lost sign.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(JsonRecordTest, WritesTheInventoryDocumentByteForByte) {
  SlotList doc;
  // The durabilities cover the number formats: a whole 0 without a decimal point, exact halves, a
  // negative value, and 0.1, which must not appear with the extra digits of its double value.
  doc.slotInfoList = {EmptySlot(0), Slot{1, false, 33, 1, 20, 37.5f}, Slot{2, false, 7, 3, 20, 0.1f},
                      Slot{3, false, 12, 1, 20, -0.5f}};
  EXPECT_EQ(json::Write(doc),
            R"({"slotInfoList":[)"
            R"({"id":0,"isEmpty":true,"itemId":-1,"amount":0,"maxAmount":20,"amountArmour":0},)"
            R"({"id":1,"isEmpty":false,"itemId":33,"amount":1,"maxAmount":20,"amountArmour":37.5},)"
            R"({"id":2,"isEmpty":false,"itemId":7,"amount":3,"maxAmount":20,"amountArmour":0.1},)"
            R"({"id":3,"isEmpty":false,"itemId":12,"amount":1,"maxAmount":20,"amountArmour":-0.5}]})");
  // An empty list is written as [] and not left out.
  EXPECT_EQ(json::Write(SlotList{}), R"({"slotInfoList":[]})");
}

TEST(JsonRecordTest, WritesTheContainerDocumentWithoutTheGrid) {
  CrateList doc;
  doc.cajasList.resize(2);
  doc.cajasList[0].id = 3;
  doc.cajasList[0].tipo = 170;
  doc.cajasList[0].rellenada = true;
  // Set only to show that the grid is lost on the way: the text below does not mention it and the
  // record read back has 0 here.
  doc.cajasList[0].contenido[2][0] = 4;
  // Both crates have id 3 on purpose. The list does not merge or reject equal ids, so two elements
  // must come back.
  doc.cajasList[1].id = 3;
  doc.cajasList[1].tipo = 1;
  EXPECT_EQ(json::Write(doc), R"({"cajasList":[{"id":3,"tipo":170,"rellenada":true,"cargada":false},)"
                              R"({"id":3,"tipo":1,"rellenada":false,"cargada":false}]})");

  CrateList back;
  const auto result = json::Read(json::Write(doc), back, "inventoryCajasLoot");
  EXPECT_TRUE(result.ok()) << result.Message();
  ASSERT_EQ(back.cajasList.size(), 2u);
  EXPECT_EQ(back.cajasList[0].tipo, 170);
  EXPECT_TRUE(back.cajasList[0].rellenada);
  EXPECT_EQ(back.cajasList[0].contenido[2][0], 0);
}

TEST(JsonRecordTest, FloatsAreWrittenShortestAndReadBackToTheSameBits) {
  // Each text is the shortest decimal that reads back to the same float: one third needs only
  // 0.33333334, and whole values such as 100 have no decimal point. Negative zero is the exception
  // that keeps one.
  const std::pair<float, const char*> cases[] = {
      {0.1f, "0.1"},
      {37.5f, "37.5"},
      {1.0f / 3.0f, "0.33333334"},
      {100.0f, "100"},
      {0.0f, "0"},
      {-0.0f, "-0.0"},  // "-0" would read back as the integer 0 and lose the sign
      {1e-7f, "1e-07"},
      {1e-45f, "1e-45"},  // smallest subnormal
      {FLT_MAX, "3.4028235e+38"},
      {16777216.0f, "16777216"},
      {7.038531e-26f, "7.038531e-26"},  // lies near a midpoint: rounding the parsed double to float is wrong
      {-7.038531e-26f, "-7.038531e-26"},
  };
  for (auto [value, text] : cases) {
    SCOPED_TRACE(text);
    Slot slot;
    slot.amountArmour = value;
    const std::string doc = json::Write(slot);
    // amountArmour is the last member, so the closing brace pins the end of the number. Without
    // it, "0" would also match the start of "0.1".
    EXPECT_NE(doc.find(std::string("\"amountArmour\":") + text + "}"), std::string::npos) << doc;
    Slot back;
    // Starts from a value not in the table, so a read that changes nothing cannot pass, not even
    // for 0.
    back.amountArmour = 42.0f;
    EXPECT_TRUE(json::Read(doc, back, "test").ok());
    EXPECT_TRUE(SameBits(back.amountArmour, value)) << back.amountArmour;
  }
}

TEST(JsonRecordTest, FloatsRoundTripAcrossTheRange) {
  // A sample of every kind of bit pattern; the whole range was checked once outside the test suite.
  Everything doc;
  // The counter has 64 bits because a 32-bit one would wrap past 0xFFFFFFFF and never end the
  // loop. Steps of 65537 put the same number in the upper and lower 16 bits, so 65536 samples run
  // from 0 to 0xFFFFFFFF exactly and vary sign, exponent and fraction.
  for (std::uint64_t bits = 0; bits <= 0xFFFFFFFFu; bits += 65537) {
    const auto b = static_cast<std::uint32_t>(bits);
    float f;
    std::memcpy(&f, &b, sizeof f);
    // Infinities and NaN are left out because they are written as null and cannot be read back.
    if (std::isfinite(f)) doc.weights.push_back(f);
  }
  Everything back;
  const auto result = json::Read(json::Write(doc), back, "test");
  ASSERT_TRUE(result.ok()) << result.Message();
  ASSERT_EQ(back.weights.size(), doc.weights.size());
  int wrong = 0;
  // Counts the mismatches and checks the total once, so a fault in the format gives one failure
  // and not thousands.
  for (std::size_t i = 0; i < doc.weights.size(); ++i) wrong += !SameBits(back.weights[i], doc.weights[i]);
  EXPECT_EQ(wrong, 0);
}

TEST(JsonRecordTest, NonFiniteFloatsAreWrittenAsNullAndReportedOnRead) {
  Slot slot;
  slot.amountArmour = std::nanf("");
  EXPECT_EQ(json::Write(slot), R"({"id":0,"isEmpty":false,"itemId":0,"amount":0,"maxAmount":20,"amountArmour":null})");
  // JSON has no infinity or NaN, so the value is lost on writing. Reading the null back is a
  // reported problem, and the member keeps the 5 it had.
  slot.amountArmour = -INFINITY;
  const std::string doc = json::Write(slot);
  Slot back;
  back.amountArmour = 5.0f;
  const auto result = json::Read(doc, back, "inventory");
  EXPECT_FALSE(result.ok());
  EXPECT_EQ(result.Message(), "inventory: amountArmour: expected a number, found null");
  EXPECT_EQ(back.amountArmour, 5.0f);
}

TEST(JsonRecordTest, AFullInventoryReadsBackUnchanged) {
  SlotList doc;
  // Every third slot is empty. The others mix negative ids (slot 1 gets 1 * 7 - 40 = -33), amounts
  // from 0 to 20, and sevenths, which have no short exact decimal.
  for (int i = 0; i < 80; ++i)
    doc.slotInfoList.push_back(i % 3 == 0 ? EmptySlot(i)
                                          : Slot{i, false, i * 7 - 40, i % 21, 20, static_cast<float>(i) / 7.0f});
  const std::string text = json::Write(doc);
  SlotList back;
  const auto result = json::Read(text, back, "inventory");
  EXPECT_TRUE(result.ok()) << result.Message();
  EXPECT_EQ(back.slotInfoList, doc.slotInfoList);
  // Writing the read record gives the same text, so repeated loading and saving does not make the
  // document drift.
  EXPECT_EQ(json::Write(back), text);
}

TEST(JsonRecordTest, MissingMembersKeepTheDefaultsAndUnknownOnesAreIgnored) {
  SlotList back;
  // None of this counts as a problem: an empty object gives a default record, the unknown "color"
  // and "extra" are skipped, and the integer 2 is accepted for a float member.
  const auto result =
      json::Read(R"({"slotInfoList":[{"id":4,"amountArmour":2},{},{"itemId":9,"color":"red"}],"extra":[1]})", back,
                 "inventory");
  EXPECT_TRUE(result.ok()) << result.Message();
  ASSERT_EQ(back.slotInfoList.size(), 3u);
  EXPECT_EQ(back.slotInfoList[0], (Slot{4, false, 0, 0, 20, 2.0f}));
  EXPECT_EQ(back.slotInfoList[1], Slot{});
  EXPECT_EQ(back.slotInfoList[2], (Slot{0, false, 9, 0, 20, 0.0f}));

  Everything e;
  EXPECT_TRUE(json::Read("{}", e, "test").ok());
  EXPECT_EQ(e.name, "none");
}

TEST(JsonRecordTest, MembersOfTheWrongTypeAreReportedByNameAndKeepTheirValue) {
  // Values are never converted to fit: "7" is not taken as a number, 1.5 is not cut to 1, and 1 is
  // not taken as true. 3000000000 lies above the int limit of 2147483647, and 1e39 above the
  // largest float, about 3.4e38.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"id":"7"})", R"(inventory: id: expected an integer, found "7")"},
      {R"({"id":1.5})", "inventory: id: expected an integer, found 1.5"},
      {R"({"id":3000000000})", "inventory: id: expected a 32-bit integer, found 3000000000"},
      {R"({"id":-3000000000})", "inventory: id: expected a 32-bit integer, found -3000000000"},
      {R"({"isEmpty":1})", "inventory: isEmpty: expected true or false, found 1"},
      {R"({"amountArmour":"x"})", R"(inventory: amountArmour: expected a number, found "x")"},
      {R"({"amountArmour":1e39})", "inventory: amountArmour: expected a number in the range of a float, found 1e+39"},
      {R"({"amountArmour":[1,2]})", "inventory: amountArmour: expected a number, found [1,2]"},
  };
  for (auto [text, expected] : cases) {
    SCOPED_TRACE(text);
    // No member has its default value here, so a member reset to its default would be noticed as
    // well as one overwritten.
    Slot slot{11, true, 12, 13, 14, 15.0f};
    const auto result = json::Read(text, slot, "inventory");
    // The text is valid JSON, so parsed holds even though ok() does not.
    EXPECT_TRUE(result.parsed);
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.Message(), expected);
    EXPECT_EQ(slot, (Slot{11, true, 12, 13, 14, 15.0f}));
  }
}

TEST(JsonRecordTest, BadPartsOfADocumentAreReportedWhileTheRestIsRead) {
  SlotList back;
  const auto result = json::Read(
      R"({"slotInfoList":[{"id":0,"amount":"many","maxAmount":5},7,{"id":2,"isEmpty":null}]})", back, "inventory");
  EXPECT_TRUE(result.parsed);
  EXPECT_EQ(result.Message(),
            "inventory: slotInfoList[0].amount: expected an integer, found \"many\"\n"
            "inventory: slotInfoList[1]: expected an object, found 7\n"
            "inventory: slotInfoList[2].isEmpty: expected true or false, found null");
  ASSERT_EQ(back.slotInfoList.size(), 3u);  // positions are kept: a bad element becomes a default record
  // Only the bad amount falls back to its default of 0; maxAmount, which comes after it in the
  // same object, is still read as 5.
  EXPECT_EQ(back.slotInfoList[0], (Slot{0, false, 0, 0, 5, 0.0f}));
  EXPECT_EQ(back.slotInfoList[1], Slot{});
  EXPECT_EQ(back.slotInfoList[2].id, 2);

  SlotList wrong_shape;
  const auto r2 = json::Read(R"({"slotInfoList":{"id":1}})", wrong_shape, "inventory");
  EXPECT_EQ(r2.Message(), "inventory: slotInfoList: expected an array, found {\"id\":1}");
  const auto r3 = json::Read(R"([{"id":1}])", wrong_shape, "inventory");
  // At the top level there is no member to name, so the message goes straight from the document
  // name to what was expected.
  EXPECT_EQ(r3.Message(), "inventory: expected an object, found [{\"id\":1}]");
  EXPECT_TRUE(wrong_shape.slotInfoList.empty());

  // A broken document cannot flood the log.
  std::string many = R"({"slotInfoList":[)";
  // Each of the 500 elements is true where an object is expected, so each one is a problem.
  for (int i = 0; i < 500; ++i) many += i == 0 ? "true" : ",true";
  many += "]}";
  const auto r4 = json::Read(many, back, "inventory");
  // Only the first few problems are kept as text and the rest are just counted; the two together
  // must still account for all 500.
  EXPECT_EQ(r4.problems.size() + r4.unlisted, 500u);
  EXPECT_LT(r4.problems.size(), 50u);
  EXPECT_TRUE(r4.Message().ends_with("more problems)"));
  // The list held 3 records from the first read and now has exactly 500, so reading replaces a
  // list and does not append to it.
  EXPECT_EQ(back.slotInfoList.size(), 500u);
}

TEST(JsonRecordTest, TextThatIsNotJsonIsReportedAndLeavesTheRecordAlone) {
  // Covers empty and blank text, documents cut short, a trailing comma, text after the end, bytes
  // that are not UTF-8, half of a surrogate pair, and brackets that are never closed.
  const char* cases[] = {"", "   ", "{", "not json", R"({"slotInfoList":[)", R"({"slotInfoList":[{"id":1},]})",
                         R"({"slotInfoList":[]} trailing)", "\xFF\xFE", R"({"a":"\ud800"})", "[[[[[[[[[[[[[[[["};
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    SlotList doc;
    // One record is there beforehand so that a list cleared by the failed read would show in the
    // size check.
    doc.slotInfoList = {EmptySlot(0)};
    const auto result = json::Read(text, doc, "inventory");
    EXPECT_FALSE(result.parsed);
    ASSERT_EQ(result.problems.size(), 1u);
    EXPECT_TRUE(result.problems[0].starts_with("inventory: not valid JSON: parse error at line 1, column "))
        << result.problems[0];
    EXPECT_EQ(doc.slotInfoList.size(), 1u);
  }
}

TEST(JsonRecordTest, StringsAndNestedMembersRoundTrip) {
  Everything e;
  // The s suffix makes a std::string that keeps the text after the embedded zero; a plain literal
  // would end there. The bytes FF and C3 near the end are not valid UTF-8.
  e.name = "tab\there \"q\" \\ nul\0 \x01 \xC3\xB1 \xE2\x82\xAC bad\xFF\xC3 end"s;
  e.slot = Slot{5, false, 1, 2, 3, 4.25f};
  e.ids = {-1, 0, 2147483647};
  // Each of the two invalid bytes is written as its own U+FFFD (EF BF BD), while valid multi-byte
  // characters pass through unescaped and control characters become escapes.
  EXPECT_EQ(json::Write(e),
            "{\"name\":\"tab\\there \\\"q\\\" \\\\ nul\\u0000 \\u0001 \xC3\xB1 \xE2\x82\xAC bad\xEF\xBF\xBD\xEF\xBF\xBD"
            " end\",\"slot\":{\"id\":5,\"isEmpty\":false,\"itemId\":1,\"amount\":2,\"maxAmount\":3,"
            "\"amountArmour\":4.25},\"ids\":[-1,0,2147483647],\"weights\":[]}");
  Everything back;
  const auto result = json::Read(json::Write(e), back, "test");
  EXPECT_TRUE(result.ok()) << result.Message();
  // Compared with the repaired text and not with e.name, because replaced bytes cannot be
  // recovered; everything else in the string, the embedded zero included, must come back.
  EXPECT_EQ(back.name, "tab\there \"q\" \\ nul\0 \x01 \xC3\xB1 \xE2\x82\xAC bad\xEF\xBF\xBD\xEF\xBF\xBD end"s);
  EXPECT_EQ(back.slot, e.slot);
  EXPECT_EQ(back.ids, e.ids);
}

}  // namespace
}  // namespace rf
