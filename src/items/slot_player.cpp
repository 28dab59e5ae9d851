/*
 * Shows a slot record through the same free functions as Slot, holding its own record and
 * references.
 */
#include "items/slot_player.h"

#include "core/game_database.h"
#include "items/slot.h"
#include "platform/scene/object.h"

namespace rf {

RF_REGISTER_BEHAVIOUR(SlotPlayer)

void SlotPlayer::OnCreate() {
  // A database assigned before creation wins over the game's shared one.
  if (!database) database = &GameDatabase();
  FindSlotPicture(object(), itemImage, amountText, amountArmourText);
}

void SlotPlayer::SetUp(int id) {
  slotInfoPlayer = std::make_shared<SlotInfo>(SlotInfo::Empty(id));
}

void SlotPlayer::UpdateUI() {
  ShowSlotRecord(slotInfoPlayer.get(), database, itemImage, amountText, amountArmourText);
}

}  // namespace rf
