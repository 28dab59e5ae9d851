// The backpack screen: opening and closing, the drag of a slot picture, and the drop rules between
// backpack, equipment, spare, loot and chest slots. The scene uses the shipped Mochila template.
#include <optional>

#include "items/drag_n_drop.h"
#include "items/slot_player.h"
#include "platform/render/animator.h"
#include "platform/input/input_script.h"
#include "platform/ui/ui_system.h"
#include "player/game_fixture.h"

namespace rf::test {
namespace {

// These items join the ones copied from TestDatabase in a single Database, so their ids must stay
// different from the copied ones for a lookup by id to find the right item.
enum : int {
  kMedicineB = 51,    // another stackable medicine
  kBandage = 52,      // a medicine that does not stack
  kBoots2 = 40,       // second pair of boots
};

// Copies thirteen items out of TestDatabase by id and adds three that the drop rules need. The
// result of each lookup is dereferenced at once, so an id listed here must exist in TestDatabase.
Database DragDatabase() {
  Database base = TestDatabase();
  std::vector<Item> items;
  for (int id : {kPistol, kRifle, kLauncher, kOddWeapon, kVest2, kVest0, kHelmet3, kVest3, kGloves3, kBoots3, kMedicine,
                 kAmmoBox, kFood})
    items.push_back(*base.FindItemInDatabase(id));
  items.push_back(Stackable(kMedicineB, false, 0, 20));
  // Built like a stackable medicine and then stripped of the flag, so that two bandages share an
  // id and still cannot merge. That is the input for the case in which equal medicines change
  // places.
  Item bandage = Stackable(kBandage, false, 0, 10);
  bandage.isStackable = false;
  items.push_back(bandage);
  items.push_back(Armour(kBoots2, 24, 2, 70));
  // Weapons get one common picture path in place of whatever TestDatabase gave them; the other
  // items keep theirs.
  for (Item& i : items)
    if (i.typeWeapon) i.itemImage = "Armas/Test";
  return Database(items);
}

// The constructor swaps in the database before gtest calls SetUp. The scene is not loaded there: a
// test begins with LoadScreen, and anything that goes through inv(), gui() or a slot has to come
// after it.
struct BackpackTest : GameFixture {
  BackpackTest() { db = DragDatabase(); }

  // Leaves the screen open and the game paused, which is the state the tests start from. The
  // ASSERT macros need a function returning void, and a failed one leaves this helper but not the
  // test that called it.
  void LoadScreen() {
    nlohmann::json objs = nlohmann::json::parse(R"([
      {"name":"Move","behaviours":[{"type":"Joystick","role":"move"}]},
      {"name":"Aim","behaviours":[{"type":"Joystick","role":"aim"}]},
      {"name":"Player","tag":"Player","layer":9,"behaviours":[{"type":"Rigidbody"},{"type":"Animator"},
        {"type":"JoystickPlayer","speed":4,"joystickMovimiento":"Move","joystickDisparo":"Aim"}]},
      {"name":"Gun","behaviours":[{"type":"DispararArmaEquipada"}]},
      {"name":"ZombiePendiente","tag":"Enemy","comment":"one zombie left: the level does not end by itself"},
      {"name":"Inventory","behaviours":[{"type":"InventoryEquipo","InventoryPanel":"PanelSlots",
        "dineroText":"TextoDinero","balas9Text":"TextoBalas9"}]},
      {"name":"Canvas","behaviours":[{"type":"Canvas"},{"type":"GUIS","canvasGeneral":"Canvas",
          "menuMochila":"Mochila","mochilaObject":"Mochila","armaEquipada":"ArmaHud","medicinaEquipada":"MedHud",
          "amountMedicinasUI":"MedCount","cantidadDamageOCuracionObj":"Damage","cantidadRecogidaObj":"Pick",
          "simboloMasCuracion":"Plus","simboloMenosDamage":"Minus","panelDolorRojo":"Pain",
          "sombreadoBalas5":"SombreadoBalas5","sombreadoBalas7":"SombreadoBalas7","sombreadoBalas9":"SombreadoBalas9",
          "sombreadoBalas50":"SombreadoBalas50","sombreadoBalasMisil":"SombreadoBalasMisil",
          "sombreadoBalasGAS":"SombreadoBalasGAS"}],
       "children":[
        {"name":"ArmaHud","behaviours":[{"type":"UiImage"}]},{"name":"MedHud","behaviours":[{"type":"UiImage"}]},
        {"name":"MedCount","behaviours":[{"type":"UiText"}]},
        {"name":"Damage"},{"name":"Pick"},{"name":"Plus"},{"name":"Minus"},{"name":"Pain"},
        {"name":"Muneco","behaviours":[{"type":"UiRect","anchor":[0,0],"offset":[1800,1000],"size":[100,100]},
           {"type":"UiImage"},{"type":"SlotPlayer"}],
         "children":[{"name":"MunecoImagen","behaviours":[{"type":"UiRect"},{"type":"UiImage"}]}]},
        {"template":"Mochila"}]}])");
    std::string err;
    // The braces build a JSON object with the single key "objects", the form in which the engine
    // takes a scene.
    ASSERT_TRUE(engine->LoadSceneJson({{"objects", objs}}, "Test", &err)) << err;
    Step();  // creation, start; the screen is shown for this first frame only
    ASSERT_FALSE(Screen()->activeSelf());
    // AbrirMenuMochila toggles, so the check that the screen is closed has to come first: called
    // on an open screen, it would close it.
    gui()->AbrirMenuMochila();
    ASSERT_TRUE(Screen()->activeSelf());
    // Opening has set the time scale to 0, yet this frame is still needed, because tests call the
    // drag hooks directly without stepping another frame first.
    Step();  // the pictures' handlers start
  }

  // The lookup has to include inactive objects, since tests also ask for the screen after it was
  // closed.
  GameObject* Screen() { return engine->FindIncludingInactive("Mochila"); }
  Slot* SlotAt(int id) { return inv()->FindSlot(id); }
  // Goes through the slot's own reference and not through its children, because a lifted picture
  // hangs under the panel for the length of the drag. The slot is not checked for null, so the id
  // must lie in 0 to 79.
  GameObject* Picture(int id) { return SlotAt(id)->itemImage.get(); }
  /// Fills slot `id` and refreshes it, as a load would.
  void Fill(int id, int item, int amount, float armour = 0) {
    Put(id, item, amount, armour);
    // Brings the picture in line with the record. It matters for what follows: a scripted drag
    // from a slot whose picture is hidden is refused.
    SlotAt(id)->UpdateUI();
  }
  // Loot, chest and spare slots start hidden, and a scripted drag to a slot that is not on screen
  // is refused. Tests that use such slots show them first, without opening the views they belong
  // to.
  void ShowSlot(int id) { SlotAt(id)->object().SetActive(true); }
};

// ---------------------------------------------------------------- opening and closing

TEST_F(BackpackTest, TheButtonTogglesTheScreenAndThePauseAndHidesThePopUps) {
  LoadScreen();
  // LoadScreen has already pressed the toggle once, so the pause is in force here; the next call
  // is the one that closes.
  EXPECT_FLOAT_EQ(engine->timeScale, 0.0f);
  for (const char* popup : {"Damage", "Pick", "Plus", "Minus", "Pain"})
    EXPECT_FALSE(engine->FindIncludingInactive(popup)->activeSelf()) << popup;

  gui()->AbrirMenuMochila();
  EXPECT_FALSE(Screen()->activeSelf());
  EXPECT_FLOAT_EQ(engine->timeScale, 1.0f);

  gui()->AbrirMenuMochila();
  engine->Press("botonCerrarMochila");  // the screen's own close control
  EXPECT_FALSE(Screen()->activeSelf());
  EXPECT_FLOAT_EQ(engine->timeScale, 1.0f);
  gui()->CerrarMenuMochila();  // closing a closed screen changes nothing
  EXPECT_FALSE(Screen()->activeSelf());
}

TEST_F(BackpackTest, WhileOpenTheSticksMoveNothing) {
  LoadScreen();
  GameObject* survivor = engine->Find("Player");
  Vec2 before = survivor->Position();
  // The stick is pushed fully to the right on the engine's input itself. Positions are compared
  // exactly afterwards, so even a single small movement in the twenty frames would fail the test.
  engine->input().move = {1, 0};
  Step(20);
  EXPECT_EQ(survivor->Position(), before);
}

TEST_F(BackpackTest, TheTemplateHasEightySlotsInOrderWithPictureAndTwoTexts) {
  LoadScreen();
  GameObject* panel = engine->Find("PanelSlots");
  ASSERT_EQ(panel->children().size(), 80u);
  for (int id = 0; id < 80; ++id) {
    Slot* s = SlotAt(id);
    ASSERT_NE(s, nullptr) << id;
    EXPECT_EQ(s->object().name, "slot" + std::to_string(id));
    EXPECT_EQ(s->itemImage->Parent(), &s->object());
    EXPECT_NE(s->itemImage->Get<DragNDrop>(), nullptr);
    // Both texts hang under the picture and not under the slot, so the figures travel with the
    // picture when it is lifted.
    EXPECT_EQ(s->amountText->object().Parent(), s->itemImage.get());
    EXPECT_EQ(s->amountArmourText->object().Parent(), s->itemImage.get());
    // Backpack and mannequin; the unlabelled spare 23, 27, loot and chest start hidden.
    const bool shown = id <= 26 && id != 23;
    // That makes 26 visible slots: 0 to 22 and 24 to 26.
    EXPECT_EQ(s->object().activeSelf(), shown) << id;
  }
}

// ---------------------------------------------------------------- the drag itself

TEST_F(BackpackTest, ALiftedPictureSitsAboveEverySlotFollowsThePointerAndLetsDropsThrough) {
  LoadScreen();
  Fill(3, kFood, 4);
  GameObject* pic = Picture(3);
  DragNDrop* d = pic->Get<DragNDrop>();
  GameObject* panel = engine->Find("PanelSlots");

  // The hooks take the pointer position and the dragged object. Calling them directly leaves out
  // the hit testing of the UI system, which the next test covers.
  d->OnBeginDrag({500, 400, pic});
  EXPECT_TRUE(d->dragging());
  EXPECT_EQ(d->mySlot.get(), SlotAt(3));
  EXPECT_EQ(pic->Parent(), panel);
  // The panel holds 80 slots at indices 0 to 79, so the lifted picture becomes the 81st child at
  // index 80. Appending it puts it above the slots without shifting them; inserted earlier, it
  // would change the index of the slots behind it.
  EXPECT_EQ(pic->SiblingIndex(), 80u);
  EXPECT_EQ(SlotAt(79), panel->Child(79)->Get<Slot>());  // slots keep their indices
  // While lifted, the picture lies right under the pointer. If it still caught the pointer, it
  // would hide the slot below and no drop could reach it.
  EXPECT_FALSE(pic->Get<UiImage>()->raycastTarget);
  // WorldBox gives a corner and a size, so half the size is added to get the centre. It is
  // computed afresh at each call because the picture moves between the checks.
  auto centre = [&] {
    UiRect::Box b = pic->Get<UiRect>()->WorldBox();
    return Vec2(b.x + b.w / 2, b.y + b.h / 2);
  };
  EXPECT_EQ(centre(), Vec2(500, 400));
  d->OnDrag({610, 420, pic});
  EXPECT_EQ(centre(), Vec2(610, 420));

  // Released over nothing: back in its slot, centred, catching the pointer again.
  d->OnEndDrag({610, 420, pic});
  EXPECT_FALSE(d->dragging());
  EXPECT_EQ(pic->Parent(), &SlotAt(3)->object());
  EXPECT_EQ(pic->Get<UiRect>()->offset, Vec2(0, 0));
  EXPECT_TRUE(pic->Get<UiImage>()->raycastTarget);
  // The drag moved the picture alone; without a drop the record keeps its 4 units.
  EXPECT_EQ(inv()->Record(3)->amount, 4);
}

TEST_F(BackpackTest, APointerDragThroughTheUiDropsOnThePictureUnderItsSlotOrOnASlotPlayer) {
  LoadScreen();
  Fill(3, kFood, 4);
  Fill(5, kRifle, 1);
  UiSystem& ui = *engine->GetSystem<UiSystem>();
  ui.SetScreenSize({1280, 720});  // pointers in window pixels
  auto centre = [](GameObject* o) {
    UiRect::Box b = o->Get<UiRect>()->WorldBox();
    // The boxes are in canvas units and the pointer is in window pixels, with 1280 pixels standing
    // for 1920 units. A centre at (900, 300) on the canvas is therefore pressed at (600, 200) in
    // the window.
    return PointF{(b.x + b.w / 2) * 2 / 3, (b.y + b.h / 2) * 2 / 3};
  };
  // Plays a whole gesture with pointer 1: down, a move of 30 pixels to the side, the jump to the
  // target, and up. No frame is stepped in between, so the UI has to deliver begin, drop and end
  // from these calls alone. The press must hit something, otherwise the gesture stops there.
  auto drag = [&](PointF from, PointF to) {
    ASSERT_TRUE(ui.PointerDown(1, from));
    ui.PointerMove(1, {from.x + 30, from.y});
    ui.PointerMove(1, to);
    ui.PointerUp(1, to);
  };

  // Food and rifle change places, so from here on the food is in slot 5 and the two later drags
  // start there. Both centres are worked out before the press, while the pictures are still at
  // rest.
  drag(centre(Picture(3)), centre(Picture(5)));  // released over slot 5's picture
  EXPECT_EQ(inv()->Record(5)->itemId, kFood);
  EXPECT_EQ(inv()->Record(3)->itemId, kRifle);
  EXPECT_EQ(Picture(5)->Get<DragNDrop>()->destinationSlot.get(), nullptr);  // forgotten after the drag
  EXPECT_TRUE(Picture(5)->Get<UiImage>()->raycastTarget);

  drag(centre(Picture(5)), centre(engine->Find("Muneco")));  // a SlotPlayer takes no drop
  EXPECT_EQ(inv()->Record(5)->itemId, kFood);
  EXPECT_EQ(Picture(5)->Parent(), &SlotAt(5)->object());

  drag(centre(Picture(5)), {5, 5});  // released over the backdrop
  EXPECT_EQ(inv()->Record(5)->itemId, kFood);
  EXPECT_EQ(Picture(5)->Parent(), &SlotAt(5)->object());
}

TEST_F(BackpackTest, ClosingTheScreenMidDragPutsThePictureBack) {
  LoadScreen();
  Fill(3, kFood, 4);
  GameObject* pic = Picture(3);
  DragNDrop* d = pic->Get<DragNDrop>();
  // No OnEndDrag follows in this test, so closing has to finish the drag by itself. Otherwise the
  // picture would stay under the panel with its pointer catching switched off, and slot 3 would
  // reopen without it.
  d->OnBeginDrag({0, 0, pic});
  gui()->CerrarMenuMochila();
  EXPECT_FALSE(d->dragging());
  EXPECT_EQ(pic->Parent(), &SlotAt(3)->object());
  EXPECT_TRUE(pic->Get<UiImage>()->raycastTarget);
}

TEST_F(BackpackTest, ScriptedDragsRefuseWhatAPointerCouldNotDo) {
  LoadScreen();
  Fill(3, kFood, 4);
  // The handler is what scripted drags go through: it takes the source and destination ids and
  // tells whether the drag was carried out. It must be set by the time the screen is up.
  ASSERT_TRUE(SlotDragHandler());
  EXPECT_FALSE(SlotDragHandler()(4, 3));   // empty source: its picture is hidden
  EXPECT_FALSE(SlotDragHandler()(3, 30));  // loot slot not on screen
  // With 80 slots the highest id is 79, so 80 is the first one past the end; the next line tries
  // the one below the start.
  EXPECT_FALSE(SlotDragHandler()(3, 80));
  EXPECT_FALSE(SlotDragHandler()(-1, 3));
  EXPECT_EQ(inv()->Record(3)->amount, 4);
  EXPECT_TRUE(SlotDragHandler()(3, 6));
  EXPECT_EQ(inv()->Record(6)->amount, 4);
}

// ---------------------------------------------------------------- the drop rules

struct Content {
  // The contents of one slot, used both to fill it and to check it. An armour value left out means
  // 0 and is compared as well, so an ammunition box filled with 25 must list 25 again afterwards.
  int slot, item, amount;
  float armour = 0;
};
// One drag with the slots before and after it. Slots that are not listed in `after` are not
// compared, so a case has to name the source too if it is to prove that the item did not stay
// behind or get doubled.
struct DropCase {
  const char* name;
  std::vector<Content> before;
  int from, to;
  std::vector<Content> after;  // item -1: the slot is empty
  // Left unset, the stored key is not checked. For the weapon, 10 is the default pistol, which
  // counts as equipped while slot 26 is empty; for the medicine, -1 means that none is equipped.
  std::optional<int> weapon = std::nullopt, medicine = std::nullopt;
};

class DropRules : public BackpackTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(DropRules, MoveItemsAsTheRulesSay) {
  const DropCase& c = GetParam();
  LoadScreen();
  for (int id = 27; id < 80; ++id) ShowSlot(id);  // as the loot and chest views do
  for (const Content& x : c.before) Fill(x.slot, x.item, x.amount, x.armour);
  // Filling slot 26 or 25 does not count on the stored keys following, so the equipped items are
  // announced here as well. The cases in which the item goes back depend on it: a rifle dropped on
  // medicine must leave the rifle's id in the store, where the announcement put it.
  if (!inv()->Record(26)->isEmpty) gun()->InformarArmaEquipada(inv()->Record(26)->itemId);
  if (!inv()->Record(25)->isEmpty) gun()->InformarMedicinaEquipada(inv()->Record(25)->itemId);

  // The hooks as the UI delivers them (the loot and chest slots shown here overlap the mannequin,
  // so the pointer path is left to the tests above).
  GameObject* pic = Picture(c.from);
  DragNDrop* d = pic->Get<DragNDrop>();
  d->OnBeginDrag({0, 0, pic});
  ASSERT_TRUE(d->dragging());
  // The drop reaches the destination while the picture is still lifted, and the end of the drag
  // comes after it. The order matters: the drop applies the rule, and the end then has to leave
  // the picture under a slot, whether the item was moved or sent back.
  SlotAt(c.to)->OnDrop({0, 0, pic});
  d->OnEndDrag({0, 0, pic});

  for (const Content& x : c.after) {
    const SlotInfo& r = *inv()->Record(x.slot);
    // A drop exchanges contents, not identities: the id of a record stays equal to its slot number
    // even after an exchange.
    EXPECT_EQ(r.id, x.slot);
    // For an empty slot the flag and the hidden picture decide; whatever item number or amount is
    // left in the record is not compared.
    if (x.item < 0) {
      EXPECT_TRUE(r.isEmpty) << "slot " << x.slot << " holds " << r.itemId;
      EXPECT_FALSE(Picture(x.slot)->activeSelf()) << "slot " << x.slot;
      continue;
    }
    EXPECT_FALSE(r.isEmpty) << "slot " << x.slot;
    EXPECT_EQ(r.itemId, x.item) << "slot " << x.slot;
    EXPECT_EQ(r.amount, x.amount) << "slot " << x.slot;
    EXPECT_FLOAT_EQ(r.amountArmour, x.armour) << "slot " << x.slot;
    GameObject* pic = Picture(x.slot);
    EXPECT_EQ(pic->Parent(), &SlotAt(x.slot)->object()) << "slot " << x.slot;
    EXPECT_TRUE(pic->activeSelf()) << "slot " << x.slot;
  }
  // A picture that was not put back would count as the 81st child.
  EXPECT_EQ(engine->Find("PanelSlots")->children().size(), 80u);  // no picture left lifted
  if (c.weapon) {
    EXPECT_EQ(store().GetInt(keys::kArmaEquipadaActual), *c.weapon);
  }
  if (c.medicine) {
    EXPECT_EQ(store().GetInt(keys::kMedicinaEquipadaActual), *c.medicine);
  }
}

constexpr int E = -1;  // empty

// A stack holds at most 20 units. 12 + 5 gives 17 and empties the source. 15 + 10 gives 25: 20
// stay in the target and 5 go to the lowest empty backpack slot, which is the source when that is
// slot 0, but slot 0 as well when the source is slot 6. If either stack is already full, the two
// change places. The last argument turns the case name into part of the test name, so names must
// be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Backpack, DropRules,
    ::testing::Values(
        // 1. onto its own slot
        DropCase{"OwnSlot", {{3, kFood, 5}}, 3, 3, {{3, kFood, 5}}},
        // 2. onto the armour slots
        DropCase{"HelmetOntoHelmetSlot", {{0, kHelmet3, 1, 100}}, 0, 20, {{20, kHelmet3, 1, 100}, {0, E, 0}}},
        DropCase{"VestOntoWornVest", {{0, kVest3, 1, 100}, {21, kVest2, 1, 30}}, 0, 21,
                 {{21, kVest3, 1, 100}, {0, kVest2, 1, 30}}},
        DropCase{"GlovesOntoGlovesSlot", {{0, kGloves3, 1, 100}}, 0, 22, {{22, kGloves3, 1, 100}, {0, E, 0}}},
        DropCase{"BootsOntoBootsSlot", {{0, kBoots3, 1, 100}}, 0, 24, {{24, kBoots3, 1, 100}, {0, E, 0}}},
        DropCase{"HelmetOntoVestSlotGoesBack", {{0, kHelmet3, 1, 100}}, 0, 21, {{0, kHelmet3, 1, 100}, {21, E, 0}}},
        DropCase{"FoodOntoGlovesSlotGoesBack", {{0, kFood, 3}}, 0, 22, {{0, kFood, 3}, {22, E, 0}}},
        DropCase{"WeaponOntoBootsSlotGoesBack", {{0, kRifle, 1}}, 0, 24, {{0, kRifle, 1}, {24, E, 0}}},
        // 2. onto the medicine slot
        DropCase{"AmmunitionOntoMedicineSlotGoesBack", {{0, kAmmoBox, 2, 25}}, 0, 25, {{0, kAmmoBox, 2, 25}, {25, E, 0}}},
        DropCase{"MedicineOntoEmptyMedicineSlot", {{0, kMedicine, 3}}, 0, 25, {{25, kMedicine, 3}, {0, E, 0}},
                 std::nullopt, kMedicine},
        DropCase{"OtherMedicineOntoEquippedOne", {{0, kMedicineB, 2}, {25, kMedicine, 3}}, 0, 25,
                 {{25, kMedicineB, 2}, {0, kMedicine, 3}}, std::nullopt, kMedicineB},
        DropCase{"SameUnstackableMedicineExchanges", {{0, kBandage, 1, 7}, {25, kBandage, 1, 9}}, 0, 25,
                 {{25, kBandage, 1, 7}, {0, kBandage, 1, 9}}, std::nullopt, kBandage},
        DropCase{"FullStackOntoMedicineSlotExchanges", {{0, kMedicine, 5}, {25, kMedicine, 20}}, 0, 25,
                 {{25, kMedicine, 5}, {0, kMedicine, 20}}},
        DropCase{"MedicineMergesIntoMedicineSlot", {{0, kMedicine, 5}, {25, kMedicine, 12}}, 0, 25,
                 {{25, kMedicine, 17}, {0, E, 0}}},
        DropCase{"MedicineOverflowsFromMedicineSlot", {{0, kMedicine, 10}, {25, kMedicine, 15}}, 0, 25,
                 {{25, kMedicine, 20}, {0, kMedicine, 5}}},
        // 2. onto the weapon slot
        DropCase{"WeaponOntoWeaponSlot", {{0, kRifle, 1}, {26, kLauncher, 1}}, 0, 26,
                 {{26, kRifle, 1}, {0, kLauncher, 1}}, kRifle},
        DropCase{"MedicineOntoWeaponSlotGoesBack", {{0, kMedicine, 1}}, 0, 26, {{0, kMedicine, 1}, {26, E, 0}}, 10},
        // 3. out of the armour slots
        DropCase{"HelmetOutToEmptySlot", {{20, kHelmet3, 1, 80}}, 20, 5, {{5, kHelmet3, 1, 80}, {20, E, 0}}},
        DropCase{"VestOutOntoVest", {{21, kVest3, 1, 80}, {5, kVest2, 1, 50}}, 21, 5,
                 {{21, kVest2, 1, 50}, {5, kVest3, 1, 80}}},
        DropCase{"BootsExchangedWithBoots", {{24, kBoots3, 1, 90}, {5, kBoots2, 1, 70}}, 24, 5,
                 {{24, kBoots2, 1, 70}, {5, kBoots3, 1, 90}}},
        DropCase{"GlovesOutOntoFoodGoBack", {{22, kGloves3, 1, 80}, {5, kFood, 2}}, 22, 5,
                 {{22, kGloves3, 1, 80}, {5, kFood, 2}}},
        DropCase{"VestOutOntoHelmetGoesBack", {{21, kVest3, 1, 80}, {5, kHelmet3, 1, 100}}, 21, 5,
                 {{21, kVest3, 1, 80}, {5, kHelmet3, 1, 100}}},
        // 3. out of the medicine slot
        DropCase{"MedicineOutToEmptySlotUnequips", {{25, kMedicine, 3}}, 25, 5, {{5, kMedicine, 3}, {25, E, 0}},
                 std::nullopt, -1},
        DropCase{"EquippedMedicineOntoOtherMedicine", {{25, kMedicine, 3}, {5, kMedicineB, 2}}, 25, 5,
                 {{25, kMedicineB, 2}, {5, kMedicine, 3}}, std::nullopt, kMedicineB},
        DropCase{"EquippedMedicineOntoFoodGoesBack", {{25, kMedicine, 3}, {5, kFood, 2}}, 25, 5,
                 {{25, kMedicine, 3}, {5, kFood, 2}}, std::nullopt, kMedicine},
        // 3. out of the weapon slot
        DropCase{"WeaponOutToEmptySlotEquipsThePistol", {{26, kRifle, 1}}, 26, 5, {{5, kRifle, 1}, {26, E, 0}}, 10},
        DropCase{"WeaponOutOntoOtherWeapon", {{26, kRifle, 1}, {5, kLauncher, 1}}, 26, 5,
                 {{26, kLauncher, 1}, {5, kRifle, 1}}, kLauncher},
        DropCase{"WeaponOutOntoMedicineGoesBack", {{26, kRifle, 1}, {5, kMedicine, 2}}, 26, 5,
                 {{26, kRifle, 1}, {5, kMedicine, 2}}, kRifle},
        // 4. backpack, spare, loot and chest slots
        DropCase{"TwelvePlusFive", {{3, kFood, 5}, {4, kFood, 12}}, 3, 4, {{4, kFood, 17}, {3, E, 0}}},
        DropCase{"FifteenPlusTenRefillsTheSource", {{0, kFood, 10}, {4, kFood, 15}}, 0, 4,
                 {{4, kFood, 20}, {0, kFood, 5}}},
        DropCase{"FifteenPlusTenOpensTheLowestEmptySlot", {{6, kFood, 10}, {4, kFood, 15}}, 6, 4,
                 {{4, kFood, 20}, {0, kFood, 5}, {6, E, 0}}},
        DropCase{"TwentyPlusSevenExchanges", {{3, kFood, 7}, {4, kFood, 20}}, 3, 4, {{4, kFood, 7}, {3, kFood, 20}}},
        DropCase{"SevenOntoTwentyExchanges", {{3, kFood, 20}, {4, kFood, 7}}, 3, 4, {{4, kFood, 20}, {3, kFood, 7}}},
        DropCase{"DifferentItemsExchange", {{3, kFood, 2}, {4, kAmmoBox, 3, 25}}, 3, 4,
                 {{4, kFood, 2}, {3, kAmmoBox, 3, 25}}},
        DropCase{"UnstackableTwinsExchange", {{3, kRifle, 1}, {4, kRifle, 1}}, 3, 4, {{4, kRifle, 1}, {3, kRifle, 1}}},
        DropCase{"ArmourIntoSpareSlot", {{3, kHelmet3, 1, 100}}, 3, 23, {{23, kHelmet3, 1, 100}, {3, E, 0}}},
        DropCase{"SpareToSpare", {{23, kFood, 4}}, 23, 27, {{27, kFood, 4}, {23, E, 0}}},
        DropCase{"LootToBackpack", {{30, kFood, 4}}, 30, 2, {{2, kFood, 4}, {30, E, 0}}},
        DropCase{"BackpackToLoot", {{2, kRifle, 1}, {30, kVest2, 1, 50}}, 2, 30, {{30, kRifle, 1}, {2, kVest2, 1, 50}}},
        DropCase{"LootStacksMerge", {{30, kFood, 5}, {4, kFood, 5}}, 30, 4, {{4, kFood, 10}, {30, E, 0}}},
        DropCase{"ChestPageOneToPageTwo", {{45, kVest3, 1, 100}}, 45, 65, {{65, kVest3, 1, 100}, {45, E, 0}}},
        DropCase{"ChestToEquipmentUsesTheEquipmentRule", {{45, kBoots3, 1, 100}}, 45, 24,
                 {{24, kBoots3, 1, 100}, {45, E, 0}}}),
    [](const ::testing::TestParamInfo<DropCase>& i) { return std::string(i.param.name); });

TEST_F(BackpackTest, OverflowUnitsFindingNoRoomAreLost) {
  LoadScreen();
  // Rifles block the backpack slots 0 to 19 except the target, so no empty one is left for the
  // overflow.
  for (int id = 0; id < 20; ++id)
    if (id != 4) Fill(id, kRifle, 1);
  Fill(4, kFood, 15);
  ShowSlot(45);
  Fill(45, kFood, 10);
  // 15 + 10 gives 25, so slot 4 fills up to 20 and 5 units are left over. They do not return to
  // slot 45: the chest slot they came from ends up empty.
  ASSERT_TRUE(SlotDragHandler()(45, 4));
  EXPECT_EQ(inv()->Record(4)->amount, 20);
  EXPECT_TRUE(inv()->Record(45)->isEmpty);
  EXPECT_FALSE(Picture(45)->activeSelf());
  EXPECT_EQ(Picture(45)->Parent(), &SlotAt(45)->object());
  // The emptied slot must remain usable: its picture is hidden, but back under the slot and ready
  // to catch the pointer once something is put there.
  EXPECT_TRUE(Picture(45)->Get<UiImage>()->raycastTarget);
  for (int id = 0; id < 20; ++id) EXPECT_EQ(inv()->Record(id)->itemId, id == 4 ? kFood : kRifle) << id;
}

TEST_F(BackpackTest, AWeaponOntoTheWeaponSlotIsAnnouncedEverywhere) {
  LoadScreen();
  Fill(26, kPistol, 1);
  // Makes the pistol the announced weapon first, so the checks below see a change from one weapon
  // to another.
  gun()->InformarArmaEquipada(kPistol);
  Fill(0, kRifle, 1);
  ASSERT_TRUE(SlotDragHandler()(0, 26));

  // One drop has to reach five places: the stored key, the timings of the gun, the picture on the
  // HUD, the flags of the animator and the shading of the matching cartridges. The old flag and
  // the old shading must also go off, or two weapons would show at once.
  EXPECT_EQ(store().GetInt(keys::kArmaEquipadaActual), kRifle);
  EXPECT_FLOAT_EQ(gun()->cadenciaTiro, 0.1f);
  EXPECT_FLOAT_EQ(gun()->coolDownTimeCargador, 2.0f);
  EXPECT_EQ(engine->Find("ArmaHud")->Get<UiImage>()->sprite, GUIS::WeaponPicture(kRifle));
  Animator* anim = engine->Find("Player")->Get<Animator>();
  EXPECT_TRUE(anim->GetBool("EquipadoRifle"));
  EXPECT_FALSE(anim->GetBool("EquipadoCorta"));
  EXPECT_TRUE(engine->FindIncludingInactive("SombreadoBalas7")->activeSelf());
  EXPECT_FALSE(engine->FindIncludingInactive("SombreadoBalas9")->activeSelf());
  EXPECT_EQ(inv()->Record(0)->itemId, kPistol);

  // Taking it out again equips the default pistol, and the shading follows it to its cartridges.
  ASSERT_TRUE(SlotDragHandler()(26, 7));
  EXPECT_EQ(store().GetInt(keys::kArmaEquipadaActual), kPistol);
  EXPECT_TRUE(anim->GetBool("EquipadoCorta"));
  EXPECT_EQ(engine->Find("ArmaHud")->Get<UiImage>()->sprite, GUIS::WeaponPicture(kPistol));
  EXPECT_FALSE(engine->FindIncludingInactive("SombreadoBalas7")->activeSelf());
  EXPECT_TRUE(engine->FindIncludingInactive("SombreadoBalas9")->activeSelf());
  // The rifle's picture came from the wide weapon slot: it fits its new, square slot.
  for (int id : {7, 26}) {
    // Slot 26 is checked along with slot 7, since either picture could keep the wrong size after
    // the move. A picture lies inside its frame when its near corner is not before that of the
    // frame and its far corner, position plus size, is not beyond it, on both axes.
    UiRect::Box pic = Picture(id)->Get<UiRect>()->WorldBox(), frame = SlotAt(id)->object().Get<UiRect>()->WorldBox();
    EXPECT_GE(pic.x, frame.x) << id;
    EXPECT_GE(pic.y, frame.y) << id;
    EXPECT_LE(pic.x + pic.w, frame.x + frame.w) << id;
    EXPECT_LE(pic.y + pic.h, frame.y + frame.h) << id;
  }
  // And swapped out for another weapon of the backpack.
  Fill(3, kRifle, 1);
  // Slot 26 has been empty since the last drag, so this equips a second rifle; the first one stays
  // in slot 7.
  ASSERT_TRUE(SlotDragHandler()(3, 26));
  Fill(5, kLauncher, 1);
  // The rifle is the item being dragged, but the launcher comes back into slot 26 in exchange, and
  // that is the one to be announced.
  ASSERT_TRUE(SlotDragHandler()(26, 5));
  EXPECT_EQ(store().GetInt(keys::kArmaEquipadaActual), kLauncher);
  EXPECT_TRUE(engine->FindIncludingInactive("SombreadoBalasMisil")->activeSelf());
  EXPECT_FALSE(engine->FindIncludingInactive("SombreadoBalas7")->activeSelf());
}

TEST_F(BackpackTest, AMedicineOntoTheMedicineSlotShowsOnTheHud) {
  LoadScreen();
  Fill(0, kMedicine, 3);
  ASSERT_TRUE(SlotDragHandler()(0, 25));
  EXPECT_EQ(engine->Find("MedHud")->Get<UiImage>()->sprite, GUIS::MedicinePicture(kMedicine));
  // Slot 0 was emptied by the first drag, so the medicine returns there and nothing replaces it:
  // the key drops to -1 and the HUD shows the picture for no medicine.
  ASSERT_TRUE(SlotDragHandler()(25, 0));
  EXPECT_EQ(store().GetInt(keys::kMedicinaEquipadaActual), -1);
  EXPECT_EQ(engine->Find("MedHud")->Get<UiImage>()->sprite, GUIS::MedicinePicture(-1));
}

}  // namespace
}  // namespace rf::test
