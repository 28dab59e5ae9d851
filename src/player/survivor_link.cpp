#include "player/survivor_link.h"

#include "core/settings_keys.h"
#include "items/inventory_equipo.h"
#include "items/slot_info.h"
#include "platform/scene/engine.h"
#include "platform/scene/object.h"
#include "platform/store/settings_store.h"
#include "player/disparar_arma_equipada.h"
#include "player/joystick_player.h"

namespace rf::survivor {

std::optional<float> Health() {
  if (JoystickPlayer* p = JoystickPlayer::sharedInstance.get()) return p->vidaPlayer;
  return std::nullopt;
}

std::optional<int> AmmoTotal(int kind) {
  DispararArmaEquipada* gun = DispararArmaEquipada::sharedInstance.get();
  if (!gun) return std::nullopt;
  switch (kind) {
    case 5: return gun->municion5;
    case 7: return gun->municion7;
    case 9: return gun->municion9;
    case 20: return gun->municionMisil;
    case 25: return gun->municionGasolina;
    case 50: return gun->municion50;
    default: return std::nullopt;
  }
}

std::optional<int> AddAmmo(int kind, int amount) {
  DispararArmaEquipada* gun = DispararArmaEquipada::sharedInstance.get();
  int* total = gun ? gun->MunicionDe(kind) : nullptr;
  if (!total) return std::nullopt;
  *total += amount;
  gun->engine().store().SetInt(keys::AmmoKey(kind), *total);
  if (InventoryEquipo* inv = InventoryEquipo::sharedInstanceInv.get()) inv->MostrarMunicion(kind, *total);
  return *total;
}

std::optional<int> EquippedMedicineUnits() {
  InventoryEquipo* inv = InventoryEquipo::sharedInstanceInv.get();
  if (!inv || inv->slotInfoList.size() <= size_t(slots::kMedicine) || !inv->slotInfoList[slots::kMedicine])
    return std::nullopt;
  return inv->slotInfoList[slots::kMedicine]->amount;
}

bool Hurt(float damage) {
  JoystickPlayer* p = JoystickPlayer::sharedInstance.get();
  if (!p) return false;
  // Through the survivor's message so armour applies exactly as for a bite.
  p->object().SendMessage("RecibirAtaque", damage);
  return true;
}

}  // namespace rf::survivor
