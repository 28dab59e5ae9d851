#include "player/survivor_link.h"

#include "items/inventory_equipo.h"
#include "items/slot_info.h"
#include "platform/scene/object.h"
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

std::optional<float> RestoreFullHealth() {
  JoystickPlayer* p = JoystickPlayer::sharedInstance.get();
  if (!p) return std::nullopt;
  p->vidaPlayer = p->maxVidaPlayer;
  return p->vidaPlayer;
}

}  // namespace rf::survivor
