/*
 * Holds the state of a single sale, which runs one way from offered to bought. The owner calls
 * Init with a skin, listens to OnSkinBought and can read the result through the accessors;
 * destruction calls DeInit by itself. Coin balance events reach UpdateBuyButton, while both
 * buttons lead to TryBuy.
 */
#pragma once
// One gun on offer in the win screen's gun shop: a 3D preview, a price in
// coins or gears, bought with one tap from the balance.
#include <memory>
#include <vector>

#include "core/catalogs/WeaponCustomizationConfig.h"
#include "core/events/HandlerList.h"
#include "meta/currency/MoneyAgent.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace UI::WinScreenElements {

class WeaponShopSlot final : public Platform::Component {
 public:
  using WeaponSkin = std::shared_ptr<Game::Configs::WeaponCustomizationConfig::SkinInfo>;
  WeaponShopSlot() { SetFrameHooks(0); }

  Platform::Handle<Platform::GameObject> _defaultState;
  Platform::Handle<Platform::GameObject> _boughtState;
  Platform::Handle<Platform::GameObject> _gunSlot;
  Platform::Handle<Platform::Button> _buyButton;
  // Every label here gets the same coin price.
  std::vector<Platform::Handle<Platform::Text>> _buyTextFields;
  Platform::Handle<Platform::Button> _buyWithGearsButton;
  Platform::Handle<Platform::Text> _gearsPriceText;
  // Hidden by Init and shown once the gun is bought.
  Platform::Handle<Platform::Text> _equippedTextField;
  Platform::Template _notEnoughMoneyPrefab;
  Platform::Handle<Platform::Animator> _plateAnimator;

  // Raised at most once per slot, after ownership has been recorded.
  Game::HandlerList<const WeaponSkin&> OnSkinBought;

  void Init(WeaponSkin skinInfo);
  void DeInit();
  // Pays first: a refused debit buys nothing.
  void TryBuy();
  void OnDestroy() override { DeInit(); }
  [[nodiscard]] const WeaponSkin& Skin() const noexcept { return _skinInfo; }
  [[nodiscard]] bool Bought() const noexcept { return _bought; }
  [[nodiscard]] bool Pulsing() const noexcept { return _pulsing; }
  [[nodiscard]] Platform::GameObject* Preview() const { return _preview.GetAlive(); }

 private:
  void UpdateBuyButton();
  void OnMoneyChanged(const Game::Meta::MoneyAgent::MoneyAmountChangedEvent&) { UpdateBuyButton(); }
  Platform::Routine RefreshAtIdle();
  void Unbind();

  // Null until Init receives a gun.
  WeaponSkin _skinInfo;
  Platform::Handle<Platform::GameObject> _preview;
  // True while the money listener is registered, so adding and removing it stay paired.
  bool _listening = false;
  // Never reset, so a slot sells one gun in its lifetime, even after another Init.
  bool _bought = false;
  bool _pulsing = false;
};

}  // namespace UI::WinScreenElements
