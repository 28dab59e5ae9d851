// Moving items between backpack slots with a pad, through the shipped level and backpack: the accept
// button picks up the focused slot's picture, the d-pad carries it, accept again lets go (the drag
// and drop's own rules apply), the back button puts it back, and accept twice on one slot is its click.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/engine_names.h"
#include "core/settings_keys.h"
#include "items/inventory_equipo.h"
#include "items/inventory_link.h"
#include "items/slot.h"
#include "platform/scene/engine.h"
#include "platform/scene/log.h"
#include "platform/scene/object.h"
#include "platform/store/settings_store.h"
#include "platform/ui/pad_focus.h"
#include "platform/ui/ui_system.h"

namespace rf {
namespace {

constexpr int kM16 = 1;

int ItemIn(int slot) {
  const auto c = inventory::ContentsOf(slot);
  return c ? c->itemId : -1;
}

TEST(PadCarry, TheAcceptButtonCarriesASlotsPictureAndTheBackButtonPutsItBack) {
  enum Step { kAccept, kRight, kDown, kBack };
  struct Case {
    const char* what;
    std::vector<Step> steps;
    int inFirst, inSecond;  // the item in slot 0 and in the slot the focus ends on
    bool details;           // the weapon's details open (a click on the slot)
  };
  const Case cases[] = {
      {"picked up, carried right, let go: the two slots exchange", {kAccept, kRight, kAccept}, -1, kM16, false},
      {"carried two slots down", {kAccept, kDown, kDown, kAccept}, -1, kM16, false},
      {"the back button puts it back", {kAccept, kRight, kBack}, kM16, -1, false},
      {"accept twice on the slot: its click, the details", {kAccept, kAccept}, kM16, kM16, true},
      {"back, then accept on the empty slot: nothing is held any more", {kAccept, kRight, kBack, kAccept}, kM16, -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto store = SettingsStore::InMemory();
    EngineDef def = GameEngineDef();
    def.store = store.get();
    Engine engine(def);
    store->SetInt(keys::kPartidaBorrada, 1);
    SetLogToStderr(false);
    std::string err;
    const bool loaded = engine.LoadSceneNow("SampleScene", &err);
    for (int i = 0; i < 3; ++i) engine.Frame(engine.fixedStep());
    SetLogToStderr(true);
    ASSERT_TRUE(loaded) << err;
    InventoryEquipo* inv = InventoryEquipo::sharedInstanceInv.get();
    ASSERT_NE(inv, nullptr);
    inv->AddItem(kM16);
    ASSERT_EQ(ItemIn(0), kM16);
    ASSERT_TRUE(engine.Press("BotonMochila"));
    engine.Frame(engine.fixedStep());
    PadFocus* focus = engine.GetSystem<PadFocus>();
    ASSERT_NE(focus, nullptr);
    ASSERT_TRUE(focus->Focus(inv->FindSlot(0)->object()));
    GameObject* at = focus->Focused();
    for (Step s : c.steps) {
      switch (s) {
        case kAccept:
          if (!focus->Accept()) focus->PressFocused();
          break;
        case kRight: focus->Move(1, 0); break;
        case kDown: focus->Move(0, 1); break;
        case kBack: EXPECT_TRUE(focus->PutBack()); break;
      }
      if (GameObject* f = focus->Focused()) at = f;  // the details, once open, cover the slot
      engine.Frame(engine.fixedStep());
    }
    EXPECT_FALSE(focus->Holding());
    ASSERT_NE(at, nullptr);
    const Slot* ended = at->Get<Slot>();
    ASSERT_NE(ended, nullptr) << at->name;
    EXPECT_EQ(ItemIn(0), c.inFirst);
    EXPECT_EQ(ItemIn(ended->slotInfo->id), c.inSecond) << "slot " << ended->slotInfo->id;
    GameObject* details = engine.FindIncludingInactive("especificacionesArma");
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->ActiveInHierarchy(), c.details);
    EXPECT_TRUE(engine.Find("botonCerrarMochila")) << "the backpack closed";
  }
}

}  // namespace
}  // namespace rf
