#pragma once
// What the advert rewards and the house's stations need of the in-level interface.
namespace rf::hud {

/// Revival by the death advert: the interface's Revivir(). False when the scene has no interface.
bool Revivir();
/// Closes the table's offer panel.
void CerrarPantallaMesaObjetos();
/// Closes the bed's panel.
void CerrarPantallaDormirCamaVideo();

}  // namespace rf::hud
