#pragma once
// The item record and the item database.
//
// Everything the survivor can carry (firearms and launchers, armour, medicines and food,
// ammunition boxes, money) is one Item in a single read-only Database. Inventories, saved
// documents, loot objects and shop buttons hold only an item id and look the record up
// whenever they need a property.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace rf {

/// Item id meaning "no item": the id of an empty slot and of no equipped medicine. Never looked up.
inline constexpr int32_t kNoItemId = -1;
/// The default pistol, in use whenever the weapon slot is empty.
inline constexpr int32_t kDefaultWeaponId = 10;

/// The six ammunition kind codes of Stats::tipoMunicion, in ascending order.
inline constexpr std::array<int32_t, 6> kAmmoKinds = {5, 7, 9, 20, 25, 50};
/// The ammunition kind fired as rockets (launchers) instead of bullets.
inline constexpr int32_t kRocketAmmoKind = 20;

/// True when `code` is one of the six ammunition kinds. Pure; callable at any time.
constexpr bool IsAmmoKind(int32_t code) {
  for (int32_t k : kAmmoKinds)
    if (k == code) return true;
  return false;
}

/// The numbers of an item, embedded in it (copied with the item, never shared).
/// Members are in their serialised order.
struct Stats {
  float damage = 0.0f;            ///< weapons: health a zombie loses per bullet
  int32_t balasCargador = 0;      ///< weapons: magazine capacity, cartridges
  int32_t tipoMunicion = 0;       ///< weapons: kind fired; ammunition boxes: kind held
  float tiempoCargarArma = 0.0f;  ///< weapons: reload time, seconds
  float cadenciaDisparo = 0.0f;   ///< weapons: minimum time between two shots, seconds
  float posibilidadCritico = 0.0f;  ///< kept in the data; no behaviour reads it
  int32_t defense = 0;            ///< armour: durability of a new piece, points
  int32_t cost = 0;               ///< shop price, money units
  int32_t sellcost = 0;           ///< kept in the data; no behaviour reads it
  int32_t healthRestoration = 0;  ///< medicines: health restored by one use
  int32_t nivel = 0;              ///< armour: level 1 to 3
  int32_t cantidad = 0;           ///< ammunition boxes and money: quantity one unit carries
};

/// One item record. Members are in their serialised order.
struct Item {
  int32_t id = kNoItemId;
  std::string name;         ///< display name
  std::string description;  ///< kept in the data; no behaviour reads it
  bool isStackable = false; ///< units may share one slot (up to the slot limit)
  bool itemMision = false;  ///< kept in the data; no behaviour reads it
  bool ar = false;          ///< carried as a rifle
  bool shortGun = false;    ///< carried as a short gun; tested before `ar`
  bool typeWeapon = false;  ///< fits the weapon slot and is fired by the weapon system
  bool typeBag = false;     ///< kept in the data; no behaviour reads it
  bool typeCasco = false;   ///< helmet
  bool typeBotas = false;   ///< boots
  bool typeChaleco = false; ///< vest
  bool typeGuantes = false; ///< gloves
  bool typeHealth = false;  ///< medicine or food
  bool typeMoney = false;   ///< money: each unit carries stats.cantidad money
  bool typeBalas = false;   ///< ammunition box: stats.cantidad cartridges of stats.tipoMunicion
  Stats stats;
  /// Picture shown in slots and details panels: a sprite resource path relative to the
  /// sprite folder, without extension (e.g. "Armas/M16").
  std::string itemImage;

  /// True for an armour piece (any of the helmet, vest, gloves, boots flags). Pure.
  bool IsArmour() const { return typeCasco || typeChaleco || typeGuantes || typeBotas; }
};

/// The item database: an ordered list of items, read-only once built.
class Database {
 public:
  /// An empty database (every lookup yields null).
  Database() = default;

  /// Builds a database from records as given, without validation (for tests and tools).
  /// With duplicate ids the earlier record wins in lookups.
  explicit Database(std::vector<Item> items);

  /// Reads and validates an item file (a JSON array of item records with every member of
  /// Item and Stats). On any fault returns nullopt and, if `error` is not null, stores
  /// one line per fault, each naming the file, the item id (or record index) and the field.
  /// Never throws on bad input. Call at start-up, not per step: it reads the disk.
  static std::optional<Database> Load(const std::string& path, std::string* error);

  /// As Load, for a document already in memory; `source` is the name used in messages.
  static std::optional<Database> Parse(std::string_view text, const std::string& source,
                                       std::string* error);

  /// The record with this id, or null when the database holds none (-1 always yields null).
  /// The pointer stays valid as long as this database; the record must not be modified.
  /// Constant time; no side effects; callable as often as needed.
  const Item* FindItemInDatabase(int id) const;

  /// All records in file order.
  const std::vector<Item>& items() const { return items_; }

 private:
  std::vector<Item> items_;
  std::unordered_map<int32_t, size_t> index_;  // id -> position of its first record
};

}  // namespace rf
