/*
 * Gives each currency its own enumeration of change reasons and an EnumeratorName overload that
 * turns a reason into text. The argument's type selects the overload, so equal numbers in
 * different enumerations stay distinct. The lookups are constexpr and return views of string
 * literals, so they allocate nothing and the result may be kept for as long as the program runs.
 */
#pragma once
// Why a currency changed. The names are sent to analytics as they stand
// (money lower-cased, gears and energy in underscore case), so keep them.
#include <cstdint>
#include <string_view>

namespace Game {

// The underscores are part of the names returned below, so renaming an enumerator and its string
// changes the reported text.
enum class MoneyChangeSource : int32_t {
  Legacy = 0,
  Debug = 1,
  Level = 2,
  Level_Mult = 3,
  Chest_Free = 4,
  Chest_Ad1 = 5,
  Chest_Ad2 = 6,
  Event = 7,
  Bank = 8,
  Outcome = 9,
};

// Numbering starts at 1, so a zero-initialised value is no listed reason and its name comes out
// empty.
enum class GearsChangeSource : int32_t {
  Boss = 1,
  EventLevel = 2,
  Purchase = 3,
  PurchaseRestore = 4,
  EventWaveReward = 5,
  Cheat = 6,
  GunPurchaseShop = 7,
  GunPurchaseInventory = 8,
};

// Not interchangeable with the gears numbers: Cheat is 5 here and 6 there, so converting through
// an integer would change the reason.
enum class EnergyChangeSource : int32_t {
  LevelStart = 0,
  Sphere = 1,
  NoEnergyAds = 2,
  NoEnergyPurchase = 3,
  PurchaseRestore = 4,
  Cheat = 5,
  RestartLevel = 6,
};

// The enumerator's name; empty for a value outside the list.
[[nodiscard]] constexpr std::string_view EnumeratorName(MoneyChangeSource s) {
  // Without a default label, compilers that check enum switches can warn when a new enumerator has
  // no case.
  switch (s) {
    case MoneyChangeSource::Legacy:
      return "Legacy";
    case MoneyChangeSource::Debug:
      return "Debug";
    case MoneyChangeSource::Level:
      return "Level";
    case MoneyChangeSource::Level_Mult:
      return "Level_Mult";
    case MoneyChangeSource::Chest_Free:
      return "Chest_Free";
    case MoneyChangeSource::Chest_Ad1:
      return "Chest_Ad1";
    case MoneyChangeSource::Chest_Ad2:
      return "Chest_Ad2";
    case MoneyChangeSource::Event:
      return "Event";
    case MoneyChangeSource::Bank:
      return "Bank";
    case MoneyChangeSource::Outcome:
      return "Outcome";
  }
  return {};
}

[[nodiscard]] constexpr std::string_view EnumeratorName(GearsChangeSource s) {
  switch (s) {
    case GearsChangeSource::Boss:
      return "Boss";
    case GearsChangeSource::EventLevel:
      return "EventLevel";
    case GearsChangeSource::Purchase:
      return "Purchase";
    case GearsChangeSource::PurchaseRestore:
      return "PurchaseRestore";
    case GearsChangeSource::EventWaveReward:
      return "EventWaveReward";
    case GearsChangeSource::Cheat:
      return "Cheat";
    case GearsChangeSource::GunPurchaseShop:
      return "GunPurchaseShop";
    case GearsChangeSource::GunPurchaseInventory:
      return "GunPurchaseInventory";
  }
  // Reached only by a value cast from an unlisted number, such as 0 or 9.
  return {};
}

[[nodiscard]] constexpr std::string_view EnumeratorName(EnergyChangeSource s) {
  switch (s) {
    case EnergyChangeSource::LevelStart:
      return "LevelStart";
    case EnergyChangeSource::Sphere:
      return "Sphere";
    case EnergyChangeSource::NoEnergyAds:
      return "NoEnergyAds";
    case EnergyChangeSource::NoEnergyPurchase:
      return "NoEnergyPurchase";
    case EnergyChangeSource::PurchaseRestore:
      return "PurchaseRestore";
    case EnergyChangeSource::Cheat:
      return "Cheat";
    case EnergyChangeSource::RestartLevel:
      return "RestartLevel";
  }
  // Here 0 is LevelStart, so the first unlisted number upwards is 7.
  return {};
}

}  // namespace Game
