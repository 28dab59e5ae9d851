/*
 * Counts the player's colliders in the area and turns the first arrival and last departure into
 * one load and one store of the container's loot.
 */
#include "items/abrir_inventario_cofre.h"

#include "hud/hud_link.h"
#include "items/inventory_equipo.h"
#include "platform/scene/object.h"

namespace rf {

RF_REGISTER_BEHAVIOUR(AbrirInventarioCofre)

void AbrirInventarioCofre::OnCreate() { sharedInstance.SetIfEmpty(this); }

void AbrirInventarioCofre::Entrar() {
  if (GameObject* b = botonUsar.get()) b->SetActive(true);
  hud::PointPromptAt(botonUsar.get(), &object());
  InventoryEquipo* inv = InventoryEquipo::sharedInstanceInv.get();
  if (!inv) return;
  // Set only once an inventory was there to roll into, so a visit without one leaves the roll for
  // the next.
  if (!abierto) {
    inv->GenerarLootContenedores(tipoLoot, idCajaLoot);
    abierto = true;
  }
  inv->CargarContenidoLootCaja(idCajaLoot);
}

void AbrirInventarioCofre::Salir() {
  if (GameObject* b = botonUsar.get()) b->SetActive(false);
  if (InventoryEquipo* inv = InventoryEquipo::sharedInstanceInv.get()) inv->QuitarContenidoLootCaja(idCajaLoot);
}

void AbrirInventarioCofre::OnTriggerEnter(GameObject& other) {
  if (other.tag != "Player") return;
  if (contactos_++ == 0) Entrar();
}

void AbrirInventarioCofre::OnTriggerLeave(GameObject& other) {
  // The zero check keeps an unmatched leave from driving the count below zero.
  if (other.tag != "Player" || contactos_ == 0) return;
  if (--contactos_ == 0) Salir();
}

}  // namespace rf
