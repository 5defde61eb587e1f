/*
 * Picks at most two guns for the shop from the two gun orders of the remote config. Records turns
 * their ids into catalogue records, Candidates drops guns that are not to be offered, and
 * GetShopSlots fills the slots from both lists by what the player owns. No result is kept, so each
 * call works the slots out again.
 */
#include "meta/economy/GunShopResolver.h"

#include "core/configs/WeaponCostConfigs.h"
#include "core/data/Var.h"
#include "core/remote/RemoteConfigWrapper.h"
#include "core/settings/GlobalSettings.h"

namespace Game::Meta {

namespace {
using WeaponSkin = GunShopResolver::WeaponSkin;
using Remote = Configs::RemoteConfigWrapper;

// Ids the catalogue does not know are passed over.
std::vector<WeaponSkin> Records(const std::vector<int32_t>& ids) {
  // The result follows the order of the ids, not of the catalogue, and that order decides which
  // gun gets a slot.
  std::vector<WeaponSkin> records;
  const auto catalogue = GlobalSettings::GetWeaponInfos();
  for (int32_t id : ids)
    for (const auto& skin : catalogue)
      if (skin && skin->Id == id) {
        records.push_back(skin);
        break;
      }
  return records;
}

std::vector<WeaponSkin> Candidates(const std::vector<WeaponSkin>& order, const std::optional<std::vector<int32_t>>& owned,
                                   const std::map<Configs::GunType, int>& highest) {
  std::vector<WeaponSkin> out;
  for (const auto& skin : order) {
    if (GlobalSettings::IsWeaponSkinOpen(skin->Id, owned) || GlobalSettings::IsWeaponSkinExcluded(skin->Id)) continue;
    const auto best = highest.find(skin->Type);
    // With a highest level of 3 for a type, its guns of level 1 and 2 are dropped and one of level
    // 3 stays. A type missing from the lookup sets no limit.
    if (best != highest.end() && skin->GunLevel < best->second) continue;
    if (!skin->AvailableInShop) continue;
    out.push_back(skin);
  }
  return out;
}
}  // namespace

bool GunShopResolver::CanShowGearsGuns(const std::vector<WeaponSkin>& softOrder) {
  int owned = 0;
  for (const auto& skin : softOrder)
    if (GlobalSettings::IsWeaponSkinOpen(skin->Id)) ++owned;
  // Counts only owned guns of the soft order, while GetShopSlots also looks at the size of the
  // whole owned list.
  return owned >= Remote::GunsOrderBuyCountBeforeGears();
}

bool GunShopResolver::CanShowGearsGuns() { return CanShowGearsGuns(Records(Remote::GunsOrderSoft())); }

std::vector<WeaponSkin> GunShopResolver::GetShopSlots() {
  const auto owned = Var::GetOwnedWeapons();
  const auto highest = GlobalSettings::GetHighestLevelsByGunTypesLookup();
  const auto softOrder = Records(Remote::GunsOrderSoft());
  const auto soft = Candidates(softOrder, owned, highest);
  const auto gears = Candidates(Records(Remote::GunsOrderGearsAndSoft()), owned, highest);
  const size_t ownedCount = owned ? owned->size() : 0;

  // Below two owned weapons there is one slot at most, and gears guns stay out even when no soft
  // gun is left.
  if (ownedCount < 2) return soft.empty() ? std::vector<WeaponSkin>{} : std::vector<WeaponSkin>{soft[0]};
  if (!CanShowGearsGuns(softOrder)) return {soft.begin(), soft.begin() + static_cast<long>(std::min<size_t>(2, soft.size()))};
  if (!soft.empty()) {
    if (!gears.empty()) return {soft[0], gears[0]};
    if (soft.size() > 1) return {soft[0], soft[1]};
    return {soft[0]};
  }
  // No soft gun is left, so gears guns may take both slots; the min keeps the range inside a
  // shorter list.
  return {gears.begin(), gears.begin() + static_cast<long>(std::min<size_t>(2, gears.size()))};
}

bool GunShopResolver::AnyShopSlotContainsGears() {
  for (const auto& skin : GetShopSlots())
    if (Configs::WeaponCostConfigs::Instance().GetGearsCost(skin->Name) > 0) return true;
  return false;
}

}  // namespace Game::Meta
