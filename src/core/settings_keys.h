#pragma once
// Every key of the saved game, spelt once. The saved game is nothing but these keys in the
// settings store; case matters ("inventory" and "secuencia" are lower case).
//
// Integer keys read 0 and float keys 0.0 when absent; "Language" reads the device language.

#include <array>
#include <cstddef>
#include <cstdint>

namespace rf::keys {

// Progress flags (int). "Fase2" also counts the later supermarket visits (0 to 3).
inline constexpr const char* kFase1 = "Fase1";
inline constexpr const char* kFase2 = "Fase2";
inline constexpr const char* kFase3 = "Fase3";
inline constexpr const char* kFase4 = "Fase4";
inline constexpr const char* kFase5 = "Fase5";
inline constexpr const char* kFase6 = "Fase6";
inline constexpr const char* kFase7 = "Fase7";
inline constexpr const char* kFase8 = "Fase8";
inline constexpr const char* kFase9 = "Fase9";
inline constexpr const char* kFase10 = "Fase10";
inline constexpr const char* kFase11 = "Fase11";
inline constexpr const char* kFase12 = "Fase12";
inline constexpr const char* kFase13 = "Fase13";
inline constexpr const char* kFase14 = "Fase14";
inline constexpr const char* kFase15 = "Fase15";

/// Number of progress flags: "Fase1" to "Fase15".
inline constexpr int kFaseCount = 15;

inline constexpr std::array<const char*, kFaseCount> kFaseKeys = {
    kFase1, kFase2,  kFase3,  kFase4,  kFase5,  kFase6,  kFase7, kFase8,
    kFase9, kFase10, kFase11, kFase12, kFase13, kFase14, kFase15};

/// The key "Fase" + n for n from 1 to 15; null for any other n. The result is a static
/// string (never freed). Pure; callable at any time.
constexpr const char* FaseKey(int n) {
  return n >= 1 && n <= kFaseCount ? kFaseKeys[static_cast<size_t>(n - 1)] : nullptr;
}

inline constexpr const char* kFaseAJugar = "FaseAJugar";          ///< int: scene number being entered (0-7)
inline constexpr const char* kVariableFase = "VariableFase";      ///< int: level task done, 0 / 1
inline constexpr const char* kTutorial = "Tutorial";              ///< int: first level finished, 0 / 1
/// int 0 / 1: the first level's opening lines were seen to their end once; from then on they can be
/// skipped. Kept by a new game, like the player's options.
inline constexpr const char* kIntroVista = "IntroVista";
inline constexpr const char* kPartidaBorrada = "PartidaBorrada";  ///< int: written by this version, 1
inline constexpr const char* kDinero = "Dinero";                  ///< int: money

// Ammunition totals (int), one per ammunition kind.
inline constexpr const char* kBalas5 = "Balas5";
inline constexpr const char* kBalas7 = "Balas7";
inline constexpr const char* kBalas9 = "Balas9";
inline constexpr const char* kBalas50 = "Balas50";
inline constexpr const char* kBalasMisil = "BalasMisil";        ///< kind 20, rockets
inline constexpr const char* kBalasGasolina = "BalasGasolina";  ///< kind 25

/// The ammunition-total key of an ammunition kind code (5, 7, 9, 20, 25, 50); null for any
/// other code. Static string. Pure; callable at any time.
constexpr const char* AmmoKey(int32_t kind) {
  switch (kind) {
    case 5: return kBalas5;
    case 7: return kBalas7;
    case 9: return kBalas9;
    case 20: return kBalasMisil;
    case 25: return kBalasGasolina;
    case 50: return kBalas50;
    default: return nullptr;
  }
}

inline constexpr const char* kArmaEquipadaActual = "ArmaEquipadaActual";        ///< int: weapon id, -1 = 10
inline constexpr const char* kMedicinaEquipadaActual = "MedicinaEquipadaActual"; ///< int: medicine id, -1 none
inline constexpr const char* kVidaPlayer = "VidaPlayer";        ///< float: health carried into the next scene
inline constexpr const char* kMaxVidaPlayer = "MaxVidaPlayer";  ///< float: maximum health

inline constexpr const char* kInventory = "inventory";                    ///< string: inventory document
inline constexpr const char* kInventoryCajasLoot = "inventoryCajasLoot";  ///< string: loot containers document
inline constexpr const char* kLanguage = "Language";   ///< int: chosen display language
inline constexpr const char* kSecuencia = "secuencia"; ///< int: house and map explanation texts, 0-2

}  // namespace rf::keys
