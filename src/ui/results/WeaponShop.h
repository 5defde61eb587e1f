#pragma once
// The gun shop step of the win screen: up to two guns in one of three layouts
// (two slots, one slot, coming soon), a no-thanks button after a remote delay,
// and the one-time gears tutorial at the first gears gun on offer.
#include <memory>
#include <vector>

#include "core/events/HandlerList.h"
#include "platform/engine/Component.h"
#include "platform/tween/Tween.h"
#include "ui/framework/ButtonNoThanks.h"
#include "ui/results/WeaponShopSlot.h"

namespace UI {
class WinScreen;
class BaseScreen;
}  // namespace UI

namespace UI::WinScreenElements {

class WeaponShopPlate final : public Platform::Component {
 public:
  using WeaponSkin = WeaponShopSlot::WeaponSkin;
  WeaponShopPlate() { SetFrameHooks(0); }
  std::vector<Platform::Handle<WeaponShopSlot>> _slots;

  // The list holds at least as many guns as the layout has slots.
  void Init(const std::vector<WeaponSkin>& skinInfos);
  void DeInit();
  [[nodiscard]] const std::vector<WeaponSkin>& WeaponsObtained() const noexcept { return _weaponsObtained; }

 private:
  void OnWeaponObtained(const WeaponSkin& skin);
  std::vector<WeaponSkin> _weaponsObtained;
};

class WeaponShop final : public Platform::Component {
 public:
  using WeaponSkin = WeaponShopSlot::WeaponSkin;
  WeaponShop() { SetFrameHooks(0); }
  static inline constexpr const char* kExitText = "winscreen_guns_exit";

  Platform::Handle<ButtonNoThanks> _noThanksButton;
  Platform::Handle<WeaponShopPlate> _twoSlotsPlate;
  Platform::Handle<WeaponShopPlate> _oneSlotPlate;
  Platform::Handle<WeaponShopPlate> _comingSoonPlatePlate;

  Game::HandlerList<> Finished;
  Game::HandlerList<> GearsOfferUnlocked;

  void Init(WinScreen& screen);
  void Finish();
  void OnDestroy() override { DeInit(); }
  [[nodiscard]] const std::vector<WeaponSkin>& OfferedSkins() const noexcept { return _offeredSkins; }
  [[nodiscard]] WeaponShopPlate* CurrentPlate() const { return _currentPlate.GetAlive(); }
  [[nodiscard]] bool NoThanksShown() const noexcept { return _noThanksShown; }

 private:
  void InitSlots();
  void ShowNoThanksButton();
  void OnGearsTutorialScreenClosed(BaseScreen& screen);
  void DeInit();

  Platform::Tween _noThanksTween;
  std::vector<WeaponSkin> _offeredSkins;
  Platform::Handle<WeaponShopPlate> _currentPlate;
  Platform::Handle<WinScreen> _parentScreen;
  bool _noThanksShown = false;
  bool _finished = false;
};

}  // namespace UI::WinScreenElements
