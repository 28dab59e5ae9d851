/*
 * Plays one of two scripts, chosen by the secuencia value read once in OnStart. Each fixed step
 * moves the clock on and lets the chosen script act on the windows that are open. PrimeraVisita
 * writes 1 to the store at its end but leaves the member at 0, so the choice made at start stays
 * in force. Radio takes its middle turns from a table and handles the first and last by hand.
 */
#include "story/gestor_textos_casa.h"

#include "core/settings_keys.h"
#include "platform/scene/engine.h"
#include "platform/store/settings_store.h"

namespace rf {

RF_REGISTER_BEHAVIOUR(GestorTextosCasa)

namespace {
// One turn of the radio conversation: in its window the radio picture and the face are set, the
// previous line hidden and the next shown.
struct Turno {
  float desde, hasta;
  bool walkie, cara;
  size_t oculta, muestra;
};
// Each turn hides the line the previous turn showed, so a new row must keep that chain of numbers.
// The row at 9 s replaces text4 with text5 and the radio picture with the face.
constexpr Turno kTurnos[] = {
    {9, 9.2f, false, true, 4, 5},      {14, 14.2f, true, false, 5, 6},   {18, 18.2f, false, true, 6, 7},
    {25, 25.2f, true, false, 7, 8},    {30, 30.2f, true, false, 8, 9},   {35, 35.2f, false, true, 9, 10},
    {40, 40.2f, true, false, 10, 11},  {45, 45.2f, true, false, 11, 12}, {50, 50.2f, false, true, 12, 13},
    {55, 55.2f, true, false, 13, 14},
};
}  // namespace

const ObjectRef& GestorTextosCasa::Texto(size_t n) const {
  static const ObjectRef kNinguno;
  // The line number is the index itself: text1 sits at index 1, and reaching text15 takes at least
  // 16 elements.
  return n < text.size() ? text[n] : kNinguno;
}

void GestorTextosCasa::OnStart() {
  tiempo = 0;
  secuencia = engine().store().GetInt(keys::kSecuencia);
}

void GestorTextosCasa::OnFixedStep(float dt) {
  Avanzar(dt);
  if (secuencia == 0) PrimeraVisita();
  else if (secuencia == 2) Radio();
}

void GestorTextosCasa::PrimeraVisita() {
  if (Ventana(0.1f, 2)) {
    Mostrar(canvasExplicacion, true);
    Mostrar(Texto(1), true);
  }
  if (Ventana(8, 8.2f)) {
    Mostrar(Texto(1), false);
    Mostrar(Texto(2), true);
  }
  if (Ventana(12, 12.2f)) {
    Mostrar(Texto(2), false);
    Mostrar(Texto(3), true);
  }
  if (Ventana(16, 16.2f)) {
    Mostrar(canvasExplicacion, false);
    engine().store().SetInt(keys::kSecuencia, 1);
  }
}

void GestorTextosCasa::Radio() {
  if (Ventana(0.1f, 2)) {
    Mostrar(canvasExplicacion, true);
    Mostrar(imagenWalkie, true);
    Mostrar(Texto(4), true);
  }
  for (const Turno& t : kTurnos) {
    if (!Ventana(t.desde, t.hasta)) continue;
    Mostrar(imagenWalkie, t.walkie);
    Mostrar(CaraPersonaje, t.cara);
    Mostrar(Texto(t.oculta), false);
    Mostrar(Texto(t.muestra), true);
  }
  if (Ventana(60, 60.2f)) {
    Mostrar(imagenWalkie, false);
    Mostrar(CaraPersonaje, false);
    Mostrar(Texto(14), false);
    Mostrar(Texto(15), true);
    Mostrar(canvasExplicacion, false);
  }
}

}  // namespace rf
