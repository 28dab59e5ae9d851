#include "items/slot_player.h"

#include "core/game_database.h"
#include "items/slot.h"
#include "platform/object.h"

namespace rf {

RF_REGISTER_BEHAVIOUR(SlotPlayer)

void SlotPlayer::OnCreate() {
  if (!database) database = &GameDatabase();
  if (!itemImage)
    if (GameObject* first = object().Child(0)) itemImage = ObjectRef(first);
  if (GameObject* pic = itemImage.get()) {
    if (!amountText)
      if (GameObject* c = pic->Child(0)) amountText = Ref<UiText>(c->Get<UiText>());
    if (!amountArmourText)
      if (GameObject* c = pic->Child(1)) amountArmourText = Ref<UiText>(c->Get<UiText>());
  }
}

void SlotPlayer::SetUp(int id) {
  slotInfoPlayer = std::make_shared<SlotInfo>(SlotInfo::Empty(id));
}

void SlotPlayer::UpdateUI() {
  ShowSlotRecord(slotInfoPlayer.get(), database, itemImage, amountText, amountArmourText);
}

}  // namespace rf
