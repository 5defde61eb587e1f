/*
 * Gives customization screens one interface for weapons, outfit parts and helicopters, with an
 * adapter class for each kind. An adapter shares ownership of a catalogue entry and looks up
 * selection and ownership when asked, so it keeps no copy of either that could go stale.
 * Get3dUiParams hands out a separate placement object carrying the item's callbacks, to be applied
 * to an instance of the Get3DObject template. The helper wraps whole lists of entries behind the
 * interface.
 */
#pragma once
// One customization item (weapon, outfit part, helicopter skin) as the grid,
// offer and reward screens see it: its 3D preview and placement, selection,
// ownership, states, prices and the rewarded-video placement that unlocks it.
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/types/ItemSourceType.h"
#include "platform/engine/GameObject.h"
#include "core/catalogs/CharacterCustomizationConfig.h"
#include "core/catalogs/HelicopterCustomizationConfig.h"
#include "core/catalogs/WeaponCustomizationConfig.h"

namespace Game::Skins {

enum class SkinInfoType : int32_t { Weapon = 0, Character = 1, Helicopter = 2 };

// Outfits and helicopters cannot be paid with coins.
inline constexpr int kUnpayablePrice = std::numeric_limits<int32_t>::max();

// Bundles a local placement with two optional callbacks. The callbacks may refer to the adapter
// that made the object, as the weapon ones do, so keep that adapter alive while SetParams can
// still be called.
class SkinInfo3dUiParams {
 public:
  using Action = std::function<void(Platform::GameObject&)>;
  SkinInfo3dUiParams(Platform::Vector3 position, Platform::Quaternion rotation, Platform::Vector3 scale,
                     Action initAction, Action maskingAction)
      : _position(position), _rotation(rotation), _scale(scale), _initAction(std::move(initAction)),
        _maskingAction(std::move(maskingAction)) {}
  virtual ~SkinInfo3dUiParams() = default;
  // Places the target, then runs the init, then (when isMask) the masking.
  virtual void SetParams(Platform::GameObject& target, bool isMask) const;
  [[nodiscard]] const Platform::Vector3& Position() const noexcept { return _position; }
  [[nodiscard]] const Platform::Quaternion& Rotation() const noexcept { return _rotation; }
  [[nodiscard]] const Platform::Vector3& Scale() const noexcept { return _scale; }
  // False for helicopters, which pass a null init; SetParams skips an empty callback.
  [[nodiscard]] bool HasInit() const noexcept { return static_cast<bool>(_initAction); }
  [[nodiscard]] bool HasMasking() const noexcept { return static_cast<bool>(_maskingAction); }

 private:
  Platform::Vector3 _position;
  Platform::Quaternion _rotation;
  Platform::Vector3 _scale;
  Action _initAction, _maskingAction;
};

class ISkinInfoCustomizeAdapter {
 public:
  // Adapters are owned through pointers to this interface, so deleting them needs a virtual
  // destructor.
  virtual ~ISkinInfoCustomizeAdapter() = default;
  // May be empty, as when the outfit config is missing.
  [[nodiscard]] virtual Platform::Template Get3DObject() const = 0;
  // Not const, because the weapon version's init callback later writes to the adapter.
  [[nodiscard]] virtual std::unique_ptr<SkinInfo3dUiParams> Get3dUiParams() = 0;
  virtual void Select() = 0;
  virtual void SetOwned(ItemSourceType sourceType, const std::string& screen) = 0;
  [[nodiscard]] virtual bool IsSelected() const = 0;
  [[nodiscard]] virtual bool IsOpen() const = 0;
  // For outfits and helicopters this reads only the skip list, so ask IsOpen as well before
  // offering the item.
  [[nodiscard]] virtual bool IsAvailableForAds() const = 0;
  [[nodiscard]] virtual bool IsAvailableForSoft() const = 0;
  [[nodiscard]] virtual SkinInfoType GetSkinInfoType() const = 0;
  [[nodiscard]] virtual std::string GetAdsZone() const = 0;
  [[nodiscard]] virtual int GetPrice() const = 0;
  [[nodiscard]] virtual int GetGearsPrice() const = 0;
  [[nodiscard]] virtual std::string GetName() const = 0;
  // Expects the instantiated preview, not the template; only helicopters do any work here.
  virtual void ProcessInstantiatedObject(Platform::GameObject& object) = 0;
};

// Weapons are the only kind with prices looked up by name, and they are never offered for ads. The
// three Get3dUiParams variants differ just in the placement they read from the entry, and they
// share one handle to the mirrored gun.
class WeaponSkinInfoCustomizeAdapter final : public ISkinInfoCustomizeAdapter {
 public:
  using Entry = std::shared_ptr<Configs::WeaponCustomizationConfig::SkinInfo>;
  // The entry must not be null, since the methods dereference it without a check. The same holds
  // for the other two adapters.
  explicit WeaponSkinInfoCustomizeAdapter(Entry skinInfo) : _skinInfo(std::move(skinInfo)) {}
  Platform::Template Get3DObject() const override;
  std::unique_ptr<SkinInfo3dUiParams> Get3dUiParams() override;
  std::unique_ptr<SkinInfo3dUiParams> Get3dUiParamsSquare();
  std::unique_ptr<SkinInfo3dUiParams> Get3dUiParamsRotating();
  void Select() override;
  void SetOwned(ItemSourceType sourceType, const std::string& screen) override;
  bool IsSelected() const override;
  bool IsOpen() const override;
  bool IsAvailableForAds() const override { return false; }
  bool IsAvailableForSoft() const override;
  SkinInfoType GetSkinInfoType() const override { return SkinInfoType::Weapon; }
  std::string GetAdsZone() const override { return ""; }
  int GetPrice() const override;
  int GetGearsPrice() const override;
  std::string GetName() const override { return _skinInfo->Name; }
  void ProcessInstantiatedObject(Platform::GameObject&) override {}

 private:
  std::unique_ptr<SkinInfo3dUiParams> Params(const Platform::Vector3& position, const Platform::Vector3& euler,
                                             const Platform::Vector3& scale);
  Entry _skinInfo;
  // The mirrored copy of a double-handed preview, parented to the preview.
  Platform::Handle<Platform::GameObject> _targetCopyTransform;
};

// Its preview is a common template dressed by the init callback. The callbacks hold the entry
// rather than the adapter, so they may outlive it.
class CharacterSkinInfoCustomizeAdapter final : public ISkinInfoCustomizeAdapter {
 public:
  using Entry = std::shared_ptr<Configs::CharacterCustomizationConfig::SkinInfo>;
  explicit CharacterSkinInfoCustomizeAdapter(Entry skinInfo) : _skinInfo(std::move(skinInfo)) {}
  Platform::Template Get3DObject() const override;
  std::unique_ptr<SkinInfo3dUiParams> Get3dUiParams() override;
  void Select() override;
  void SetOwned(ItemSourceType sourceType, const std::string& screen) override;
  bool IsSelected() const override;
  bool IsOpen() const override;
  bool IsAvailableForAds() const override;
  bool IsAvailableForSoft() const override { return false; }
  SkinInfoType GetSkinInfoType() const override { return SkinInfoType::Character; }
  std::string GetAdsZone() const override { return "ad_rewarded_customize_get_clothes"; }
  // This is the largest int, so any smaller balance falls short of it; adding to it would
  // overflow.
  int GetPrice() const override { return kUnpayablePrice; }
  int GetGearsPrice() const override { return 0; }
  std::string GetName() const override { return _skinInfo->Name; }
  void ProcessInstantiatedObject(Platform::GameObject&) override {}

 private:
  Entry _skinInfo;
};

// Announces a selection with an event instead of a hook, and takes its placement from constants
// instead of the catalogue entry.
class HelicopterSkinInfoCustomizeAdapter final : public ISkinInfoCustomizeAdapter {
 public:
  using Entry = std::shared_ptr<Configs::HelicopterCustomizationConfig::SkinInfo>;
  explicit HelicopterSkinInfoCustomizeAdapter(Entry skinInfo) : _skinInfo(std::move(skinInfo)) {}
  Platform::Template Get3DObject() const override;
  std::unique_ptr<SkinInfo3dUiParams> Get3dUiParams() override;
  void Select() override;
  void SetOwned(ItemSourceType sourceType, const std::string& screen) override;
  bool IsSelected() const override;
  bool IsOpen() const override;
  bool IsAvailableForAds() const override;
  bool IsAvailableForSoft() const override { return false; }
  SkinInfoType GetSkinInfoType() const override { return SkinInfoType::Helicopter; }
  std::string GetAdsZone() const override { return "ad_rewarded_customize_get_helicopter"; }
  int GetPrice() const override { return kUnpayablePrice; }
  int GetGearsPrice() const override { return 0; }
  std::string GetName() const override { return _skinInfo->Name; }
  // Removes the preview's animator so the model stays still in the grid.
  void ProcessInstantiatedObject(Platform::GameObject& object) override;

 private:
  Entry _skinInfo;
};

// One new adapter per entry, in order.
struct SkinInfoCustomizeAdaptersHelper {
  // Each adapter shares its entry, so the results stay usable after the passed list is gone.
  static std::vector<std::unique_ptr<ISkinInfoCustomizeAdapter>> Adapt(
      const std::vector<WeaponSkinInfoCustomizeAdapter::Entry>& entries);
  static std::vector<std::unique_ptr<ISkinInfoCustomizeAdapter>> Adapt(
      const std::vector<CharacterSkinInfoCustomizeAdapter::Entry>& entries);
  static std::vector<std::unique_ptr<ISkinInfoCustomizeAdapter>> Adapt(
      const std::vector<HelicopterSkinInfoCustomizeAdapter::Entry>& entries);
};

}  // namespace Game::Skins
