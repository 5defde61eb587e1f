/*
 * Describes weapon skins as shared records and offers them by id, by premium flag or as a whole
 * list. The private list, default id and reward order have no public setters; from_json is the
 * friend that can write them. Each record also carries a cache for its model template, separate
 * from the plain data.
 */
#pragma once
// The catalogue of weapon skins by integer id. A lookup of an unknown id falls
// back to the default weapon and records it as owned (not as carried).
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core/links/ObjectLink.h"
#include "platform/engine/Math.h"

namespace Game::Configs {

class WeaponCustomizationConfig {
 public:
  // The values are not contiguous: Special is 100 but sits at index 9 of kAllGunTypes, so a value
  // must not be used as an index there.
  enum class GunType : int32_t {
    Pistol = 0, Automate = 1, Shotgun = 2, Smg = 3, Laser = 4,
    Rocket = 5, Grenade = 6, Crossbow = 7, Minigun = 8, Special = 100,
  };
  enum class GunHandleType : int32_t { Pistol = 0, Rifle = 1, Rocket = 2, Minigun = 3 };
  // Not interchangeable with GunHandleType: value 2 is missing here, and 0 means GunUp rather than
  // Pistol.
  enum class GunHandleInMenu : int32_t { GunUp = 0, Rifle = 1, Minigun = 3 };

  // Records are handed out as pointers to non-const, so a change made through one is seen by every
  // holder of that record.
  struct SkinInfo {
    int32_t Id = 0;
    GunType Type = GunType::Pistol;
    std::string Name;
    std::string VisibleName;
    bool IsPremium = false;
    ChunkSaveSystem::GameObjectLink SkinPrefabLink;
    Platform::Vector3 Ui3dPosition{0, 0, 0}, Ui3dRotationEuler{0, 0, 0}, Ui3dScale{1, 1, 1};
    Platform::Vector3 Ui3dPositionSquare{0, 0, 0}, Ui3dRotationSquareEuler{0, 0, 0}, Ui3dScaleSquare{1, 1, 1};
    // Scales start at 1 and offsets at 0, so fields left unset mean an unmoved, full-size model.
    Platform::Vector3 Ui3dPositionRotating{0, 0, 0}, Ui3dRotationRotatingEuler{0, 0, 0}, Ui3dScaleRotating{1, 1, 1};
    bool UseCoverModeCustomPosition = false;
    Platform::Vector3 CoverModeCustomPosition{-0.05f, -0.22f, -0.35f};
    int32_t GunLevel = 0;
    bool AvailableInShop = true;
    bool DoubleHanded = false;
    GunHandleType HandleType = GunHandleType::Pistol;
    GunHandleInMenu HandleInMenu = GunHandleInMenu::GunUp;
    std::string PurchasePrefix;
    std::string ShotSound;

    [[nodiscard]] Platform::Quaternion Ui3dRotation() const { return Platform::QuatFromEuler(Ui3dRotationEuler); }
    // The weapon model template, resolved on first use.
    [[nodiscard]] Platform::Template Prefab() const;
    // Emptying the cache makes the next Prefab call resolve the link again.
    void Clear() const { _prefabCache.reset(); }

   private:
    // Mutable because Prefab and Clear are const yet change it.
    mutable std::optional<Platform::Template> _prefabCache;
  };

  [[nodiscard]] const std::vector<std::shared_ptr<SkinInfo>>& SkinInfos() const noexcept { return _skinInfos; }
  // This and the next return new vectors, but their elements still point to the catalogue's own
  // records.
  [[nodiscard]] std::vector<std::shared_ptr<SkinInfo>> PremiumSkinInfos() const;
  [[nodiscard]] std::vector<std::shared_ptr<SkinInfo>> NonPremiumSkinInfos() const;
  [[nodiscard]] int32_t DefaultSkinId() const noexcept { return _defaultSkinId; }
  [[nodiscard]] const std::vector<int32_t>& RewardOrder() const noexcept { return _rewardOrder; }

  // The skin with that id; else the default skin, recorded as owned; else none.
  [[nodiscard]] std::shared_ptr<SkinInfo> GetSkinInfo(int32_t skinId) const;

 private:
  friend void from_json(const nlohmann::json& j, WeaponCustomizationConfig& c);
  std::vector<std::shared_ptr<SkinInfo>> _skinInfos;
  int32_t _defaultSkinId = 0;
  std::vector<int32_t> _rewardOrder;
};

using GunType = WeaponCustomizationConfig::GunType;

// "pistol" -> Pistol ... "special" -> Special (exact lower-case names).
[[nodiscard]] std::optional<GunType> GunTypeFromName(std::string_view name);
[[nodiscard]] const char* GunTypeName(GunType type);
inline constexpr GunType kAllGunTypes[] = {GunType::Pistol, GunType::Automate, GunType::Shotgun, GunType::Smg,
                                           GunType::Laser,  GunType::Rocket,   GunType::Grenade, GunType::Crossbow,
                                           GunType::Minigun, GunType::Special};

void from_json(const nlohmann::json& j, WeaponCustomizationConfig& c);

}  // namespace Game::Configs
