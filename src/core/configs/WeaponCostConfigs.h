/*
 * Offers lookups of a weapon's cost, gears cost and in-app cost by weapon name, all through the
 * one object that Instance() hands out.
 */
#pragma once
// Weapon prices from the remote table "weapon_cost_config", parsed once.
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace Game::Configs {

struct WeaponCost {
  std::string name;
  int cost = 0;
  int gears = 0;
  std::string inappcost;
};
void from_json(const nlohmann::json& j, WeaponCost& w);

class WeaponCostConfigs final {
 public:
  static WeaponCostConfigs& Instance();
  [[nodiscard]] int GetCost(const std::string& weaponName) const;
  [[nodiscard]] int GetGearsCost(const std::string& weaponName) const;
  [[nodiscard]] std::string GetInappCost(const std::string& weaponName) const;
  [[nodiscard]] bool CanBuyForReal(const std::string& weaponName) const;
  static void ResetForTests();

 private:
  WeaponCostConfigs();
  std::vector<WeaponCost> _costs;
  // A map holds one value per weapon name, whereas the vector above could hold the same name
  // twice.
  std::map<std::string, int> _costsDictionary, _gearsDictionary;
  std::map<std::string, std::string> _inappsDictionary;
};

}  // namespace Game::Configs
