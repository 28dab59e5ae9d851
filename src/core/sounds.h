#pragma once
// The names of the game's sounds (files <name>.wav written by tools/soundgen) and which music goes with
// which scene. Pure data.
#include <array>
#include <string_view>

namespace rf::sounds {

inline constexpr const char* kDisparoPistola = "disparo_pistola";
inline constexpr const char* kDisparoRifle = "disparo_rifle";
inline constexpr const char* kDisparoEscopeta = "disparo_escopeta";
inline constexpr const char* kDisparoCohete = "disparo_cohete";
inline constexpr const char* kRecarga = "recarga";
inline constexpr const char* kSinBalas = "sin_balas";
inline constexpr const char* kImpactoZombi = "impacto_zombi";
inline constexpr const char* kImpactoPared = "impacto_pared";
inline constexpr const char* kGemidoZombi = "gemido_zombi";
inline constexpr const char* kMordisco = "mordisco";
inline constexpr const char* kDolor = "dolor";
inline constexpr const char* kMuerte = "muerte";
inline constexpr const char* kExplosion = "explosion";
inline constexpr const char* kRecoger = "recoger";
inline constexpr const char* kDinero = "dinero";
inline constexpr const char* kClic = "clic";
inline constexpr const char* kSoltar = "soltar";
inline constexpr const char* kMusicaCalma = "musica_calma";
inline constexpr const char* kMusicaTension = "musica_tension";

/// Every sound the game plays.
inline constexpr std::array<const char*, 19> kAll = {
    kDisparoPistola, kDisparoRifle, kDisparoEscopeta, kDisparoCohete, kRecarga, kSinBalas, kImpactoZombi,
    kImpactoPared,   kGemidoZombi,  kMordisco,        kDolor,         kMuerte,  kExplosion, kRecoger,
    kDinero,         kClic,         kSoltar,          kMusicaCalma,   kMusicaTension};

/// The calm loop in the start menu and the house, the tense one in every level.
constexpr std::string_view MusicForScene(std::string_view scene) {
  return scene == "MenuInicio" || scene == "Casa2" ? std::string_view(kMusicaCalma) : std::string_view(kMusicaTension);
}

/// The shot of a weapon by its ammunition kind and carry: rockets (20), shotgun shells (25), short guns,
/// rifles.
constexpr const char* ShotSound(int ammoKind, bool shortGun) {
  if (ammoKind == 20) return kDisparoCohete;
  if (ammoKind == 25) return kDisparoEscopeta;
  return shortGun ? kDisparoPistola : kDisparoRifle;
}

}  // namespace rf::sounds
