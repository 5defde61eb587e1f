/*
 * Builds each list of store products on first use, then answers from those lists which group an id
 * belongs to and what a money pack is worth. CoinsFor asks GroupOf for the group, and GroupOf
 * looks the id up in a map filled from the same lists that All joins together. A new group
 * therefore has to be entered in both All and GroupOf, or it is either not listed or reported as
 * None. The lists are function statics that nothing here changes after they are built.
 */
#include "core/catalogs/PurchaseConstants.h"

#include <string>
#include <unordered_map>

#include "core/remote/RemoteConfigWrapper.h"
#include "core/remote/TolvKitGameConfig.h"
#include "platform/engine/Log.h"

namespace Purchases {

namespace {
using Platform::ProductDefinition;
using Platform::ProductType;

// Each number becomes plain text at the end of the id: the prefix "in.app.starter.usd" with 3
// gives "in.app.starter.usd3". The output keeps the order of the list passed in.
PurchaseConstants::Products Numbered(const std::string& prefix, std::initializer_list<int> dollars, ProductType type) {
  PurchaseConstants::Products out;
  for (int d : dollars) out.push_back({prefix + std::to_string(d), type});
  return out;
}

// Expands a table of families into ids, level by level: three ids for a level marked All, one for
// DefaultOnly. The table has 37 levels of the first kind and 33 of the second, so 37 * 3 + 33 =
// 144 ids.
PurchaseConstants::Products BuildWeapons() {
  enum class Variants { All, DefaultOnly };
  struct Family {
    const char* name;
    std::vector<std::string> levels;
    std::vector<Variants> variants;  // one per level
  };
  // Both ends are included, so range(3, 5) gives "3", "4", "5".
  auto range = [](int from, int to) {
    std::vector<std::string> levels;
    for (int l = from; l <= to; ++l) levels.push_back(std::to_string(l));
    return levels;
  };
  auto same = [](size_t n, Variants v) { return std::vector<Variants>(n, v); };
  auto family = [&](const char* name, std::vector<std::string> levels, Variants v) {
    // The size is read before levels is moved from, because a braced initialiser runs left to
    // right and same() would otherwise measure a moved-from vector.
    const size_t n = levels.size();
    return Family{name, std::move(levels), same(n, v)};
  };
  const Variants A = Variants::All, D = Variants::DefaultOnly;
  // The smg and laser rows spell out their variants because these change with the level. Such a
  // hand-written list must be as long as its levels, since the loop below indexes both with the
  // same i. For smg, levels 3 to 5 give three ids each and 6 and 7 one each, 11 in all.
  const std::vector<Family> families = {
      family("automate", range(3, 8), A),          family("shotgun", range(3, 8), A),
      Family{"smg", range(3, 7), {A, A, A, D, D}}, Family{"laser", {"1", "2", "3", "4", "8"}, {A, A, A, A, D}},
      family("rocket", {"launcher"}, A),           family("pistol", range(3, 8), A),
      family("grenade", range(4, 8), A),           family("crossbow", range(3, 8), A),
      family("pistol_prem", range(3, 8), D),       family("automate_prem", range(3, 8), D),
      family("shotgun_prem", range(3, 8), D),      family("smg_prem", range(3, 5), D),
      family("grenade_prem", range(6, 8), D),      family("laser_prem", range(6, 7), D),
      family("crossbow_prem", range(5, 8), D),
  };
  PurchaseConstants::Products out;
  for (const Family& f : families) {
    for (size_t i = 0; i < f.levels.size(); ++i) {
      const std::string stem = std::string("in.app.") + f.name + "." + f.levels[i] + ".";
      out.push_back({stem + "default", ProductType::NonConsumable});
      if (f.variants[i] == Variants::All) {
        out.push_back({stem + "plus1", ProductType::NonConsumable});
        out.push_back({stem + "minus1", ProductType::NonConsumable});
      }
    }
  }
  return out;
}
}  // namespace

const PurchaseConstants::Products& PurchaseConstants::MoneySmallPack() {
  // The static is initialised once, even with several threads calling, and lives on to program
  // exit, so callers may keep the reference.
  static const Products p = Numbered("in.app.money.opt1.usd", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, ProductType::Consumable);
  return p;
}

const PurchaseConstants::Products& PurchaseConstants::MoneyBigPack() {
  static const Products p =
      Numbered("in.app.money.opt2.usd", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 20}, ProductType::Consumable);
  return p;
}

const PurchaseConstants::Products& PurchaseConstants::MoneyHugePack() {
  // These ids share their prefix with the big pack and differ only in the number. A number present
  // in both lists would make the same id twice, and GroupOf would count it as big money.
  static const Products p = Numbered("in.app.money.opt2.usd", {25, 50}, ProductType::Consumable);
  return p;
}

const PurchaseConstants::Products& PurchaseConstants::EnergyPack() {
  static const Products p = {{"in.app.event.energy.usd3", ProductType::Consumable}};
  return p;
}

const PurchaseConstants::Products& PurchaseConstants::Starterpack() {
  static const Products p = Numbered("in.app.starter.usd", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, ProductType::NonConsumable);
  return p;
}

const PurchaseConstants::Products& PurchaseConstants::Shields() {
  static const Products p = {{"in.app.shields.opt1.usd3", ProductType::Consumable}};
  return p;
}

const PurchaseConstants::Products& PurchaseConstants::Gears() {
  static const Products p = {{"in.app.gears.opt1.usd5", ProductType::Consumable}};
  return p;
}

const PurchaseConstants::Products& PurchaseConstants::Weapons() {
  static const Products p = BuildWeapons();
  return p;
}

// Returns a fresh copy on each call, so a caller may change it without touching the groups.
PurchaseConstants::Products PurchaseConstants::All() {
  Products all;
  for (const Products* group : {&MoneySmallPack(), &MoneyBigPack(), &MoneyHugePack(), &EnergyPack(), &Starterpack(),
                                &Shields(), &Gears(), &Weapons()})
    all.insert(all.end(), group->begin(), group->end());
  return all;
}

ProductGroup PurchaseConstants::GroupOf(std::string_view productId) {
  static const std::unordered_map<std::string_view, ProductGroup> groups = [] {
    // The emplace below leaves an existing key alone, so the order of the groups decides who owns
    // a repeated id.
    std::unordered_map<std::string_view, ProductGroup> out;
    const std::pair<const Products*, ProductGroup> order[] = {
        {&MoneySmallPack(), ProductGroup::SmallMoney}, {&MoneyBigPack(), ProductGroup::BigMoney},
        {&MoneyHugePack(), ProductGroup::HugeMoney},   {&EnergyPack(), ProductGroup::Energy},
        {&Starterpack(), ProductGroup::Starterpack},   {&Shields(), ProductGroup::Shields},
        {&Gears(), ProductGroup::Gears},               {&Weapons(), ProductGroup::Weapon}};
    // The arrays are static, so their ids outlive the map's views of them.
    for (const auto& [products, group] : order)
      for (const ProductDefinition& p : *products) out.emplace(p.id, group);
    return out;
  }();
  const auto it = groups.find(productId);
  return it == groups.end() ? ProductGroup::None : it->second;
}

int32_t PurchaseConstants::CoinsFor(std::string_view productId) {
  using Game::Configs::RemoteConfigWrapper;
  // A default-constructed config supplies the built-in amounts used when the remote one is
  // unusable.
  static const Game::Configs::TolvKitGameConfig defaults;
  int32_t amount = 0, fallback = 0;
  const char* key = "";
  // The amount depends on the group alone: "in.app.money.opt1.usd1" and "in.app.money.opt1.usd10"
  // both give the small amount.
  switch (GroupOf(productId)) {
    case ProductGroup::SmallMoney:
      amount = RemoteConfigWrapper::PurchasesMoneySmallAmount();
      fallback = defaults.purchases_money_small_amount;
      key = "purchases_money_small_amount";
      break;
    case ProductGroup::BigMoney:
      amount = RemoteConfigWrapper::PurchasesMoneyBigAmount();
      fallback = defaults.purchases_money_big_amount;
      key = "purchases_money_big_amount";
      break;
    case ProductGroup::HugeMoney:
      amount = RemoteConfigWrapper::PurchasesMoneyHugeAmount();
      fallback = defaults.purchases_money_huge_amount;
      key = "purchases_money_huge_amount";
      break;
    default:
      return 0;
  }
  // A remote amount of 0 or -5 fails this test and is logged with its key, while 1 is already
  // accepted.
  if (amount >= 1) return amount;
  Platform::Log::Warning("IAP remote {} is {}; {} grants the default {}", key, amount, productId, fallback);
  return fallback;
}

}  // namespace Purchases
