#pragma once
// What the survivor, the heads-up display and the scene flow need of the inventory: its slot
// numbering and a few calls on the scene's inventory manager, so none of them depends on how the
// inventory keeps its records. Each call does nothing (or answers nullopt/false) when the scene has
// no inventory. Main thread.
#include <optional>

namespace rf {

/// Slot numbers of the survivor's inventory.
namespace slots {
inline constexpr int kCount = 80;           ///< slots 0..79
inline constexpr int kBackpackLast = 19;    ///< 0..19 backpack
inline constexpr int kHelmet = 20;
inline constexpr int kVest = 21;
inline constexpr int kGloves = 22;
inline constexpr int kSpare1 = 23;
inline constexpr int kBoots = 24;
inline constexpr int kMedicine = 25;
inline constexpr int kWeapon = 26;
inline constexpr int kSpare2 = 27;
inline constexpr int kLootFirst = 28;       ///< 28..39 container view
inline constexpr int kLootLast = 39;
inline constexpr int kChestFirst = 40;      ///< 40..79 house chest (two pages of 20)
inline constexpr int kStackLimit = 20;      ///< maxAmount of every record the game creates
}  // namespace slots

namespace inventory {

/// True when the scene has an inventory manager.
bool Present();
/// Puts one unit of item `itemId` into the backpack. False when there is no inventory, the database
/// lacks the item or the backpack has no room.
bool AddItem(int itemId);
/// Takes one unit from the medicine slot; the last unit clears the equipped medicine.
void RemoveMedicine(int itemId);
/// Writes the inventory document to the store. Call it in the frame of every change that is paid for
/// or granted, so that the change is in the same commit as the money.
void Save();
/// Death: empties the backpack and the equipment slots.
void EmptyOnDeath();
/// Shows `total` on the backpack counter of ammunition kind `kind`.
void ShowAmmo(int kind, int total);
/// Sets the in-memory money and shows it on the backpack's money label.
void SetMoney(int money);
/// The in-memory money, or nullopt without an inventory.
std::optional<int> Money();
/// Units in the medicine slot, or nullopt without an inventory (or before it loaded).
std::optional<int> EquippedMedicineUnits();
/// The item in slot `slotId`, or nullopt when the slot is empty, outside 0..79 or there is no inventory.
std::optional<int> ItemIn(int slotId);
/// What one slot holds.
struct SlotContents {
  int itemId = -1;
  int amount = 0;
  float amountArmour = 0.0f;  ///< armour: durability left; ammunition and money: quantity per unit
};
/// The contents of slot `slotId`, or nullopt when it is empty, outside 0..79 or there is no inventory.
std::optional<SlotContents> ContentsOf(int slotId);
/// Takes one unit from slot `slotId` and refreshes it. False when there is nothing to take.
bool RemoveOne(int slotId);
/// Exchanges slots `from` and `to` as a plain drag exchange does (pictures follow their records).
/// False without an inventory or for a number outside 0..79.
bool Swap(int from, int to);
/// Wears the armour piece in slot `slotId` by `loss` durability points and refreshes its slot (a
/// piece worn below zero loses one unit). Nothing for an empty slot.
void WearArmour(int slotId, float loss);

}  // namespace inventory
}  // namespace rf
