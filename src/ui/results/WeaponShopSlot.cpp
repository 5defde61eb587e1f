/*
 * Turns one gun into a purchasable offer. Init fills the slot from the skin, hooks both buy
 * buttons to TryBuy and listens for money changes; UpdateBuyButton then keeps the coin button's
 * pulse in step with the balance. TryBuy checks both balances, takes the coins, then the gears,
 * and only after that grants and equips the gun and raises OnSkinBought. DeInit undoes the
 * subscriptions and also runs when the component is destroyed.
 */
#include "ui/results/WeaponShopSlot.h"

#include "core/audio/AudioManager.h"
#include "core/configs/WeaponCostConfigs.h"
#include "core/data/Var.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/settings/GlobalSettings.h"
#include "core/utils/Layers.h"
#include "core/utils/TextFormatExtensions.h"
#include "core/utils/TransformExtension.h"
#include "meta/currency/GearsAgent.h"
#include "meta/economy/NotEnoughResourcesResolver.h"
#include "meta/economy/RewardResolver.h"
#include "platform/animation/AnimatorWaits.h"
#include "platform/engine/Engine.h"
#include "skins/adapters/SkinInfoCustomizeAdapters.h"
#include "ui/framework/HandleActive.h"

namespace UI::WinScreenElements {

namespace {
using Game::Var;
using Game::Configs::WeaponCostConfigs;
using Game::Meta::MoneyAgent;
constexpr int kUiLayer = 5;
}  // namespace

// With no skin the slot stays inert: no listeners are added, and TryBuy and UpdateBuyButton return
// at once because _skinInfo is null.
void WeaponShopSlot::Init(WeaponSkin skinInfo) {
  _skinInfo = std::move(skinInfo);
  if (!_skinInfo) {
    Platform::Log::Error("WeaponShopSlot: no gun to offer");
    return;
  }
  // A slot without a holder or a gun without a model only loses its preview; prices and buttons
  // are still set up.
  if (Platform::GameObject* holder = _gunSlot.GetAlive()) {
    const Platform::Template model = _skinInfo->Prefab();
    if (model.Valid()) {
      Platform::GameObject* preview = Platform::Engine::Current().Instantiate(model, &holder->GetTransform());
      Game::HierarchyUtils::SetLayerRecursively(preview, kUiLayer);
      Game::Skins::WeaponSkinInfoCustomizeAdapter adapter(_skinInfo);
      if (preview) adapter.Get3dUiParams()->SetParams(*preview, false);
      _preview = preview;
    } else {
      Platform::Log::Error("WeaponShopSlot: gun {} has no model; no preview", _skinInfo->Name);
    }
  }
  SetActive(_defaultState, true);
  SetActive(_boughtState, false);
  const int cost = WeaponCostConfigs::Instance().GetCost(_skinInfo->Name);
  const int gears = WeaponCostConfigs::Instance().GetGearsCost(_skinInfo->Name);
  for (const auto& label : _buyTextFields)
    if (auto* t = label.GetAlive()) t->SetText(Game::TextFormatExtensions::ToShortNumberString(cost));
  if (auto* t = _gearsPriceText.GetAlive()) t->SetText(Game::TextFormatExtensions::ToShortNumberString(gears));
  // Exactly one button is offered, chosen by the gears price. For 500 coins and 20 gears the gears
  // button shows, and one tap on it takes both amounts.
  SetActive(_buyButton, gears == 0);
  SetActive(_buyWithGearsButton, gears != 0);
  // The click handlers hold a handle instead of this, so a click that comes after the slot is gone
  // does nothing.
  Platform::Handle<WeaponShopSlot> self(this);
  for (auto* button : {_buyButton.GetAlive(), _buyWithGearsButton.GetAlive()})
    if (button) button->onClick.AddListener([self] {
        if (auto* slot = self.GetAlive()) slot->TryBuy();
      });
  if (auto* t = _equippedTextField.GetAlive()) t->GetGameObject().SetActive(false);
  // The flag keeps a repeated Init from registering the money listener twice.
  if (!_listening) {
    Game::GlobalEventDispatcher::Instance().AddListener(*this, &WeaponShopSlot::OnMoneyChanged);
    _listening = true;
  }
  StartCoroutine(RefreshAtIdle());
}

// The first pulse update waits until the plate has reached its idle state; a money change can
// still trigger one earlier.
Platform::Routine WeaponShopSlot::RefreshAtIdle() {
  co_await Platform::WaitForAnimatorState(_plateAnimator, "PopUpIdle");
  UpdateBuyButton();
}

// The button pulses only for a player with at most one gun who can pay the coin price. With one
// gun owned, a price of 500 and 600 coins it pulses; with two guns it doesn't.
void WeaponShopSlot::UpdateBuyButton() {
  if (!_skinInfo) return;
  const auto owned = Var::GetOwnedWeapons();
  _pulsing = (!owned || owned->size() <= 1) &&
             MoneyAgent::GetCurrentAmountOfMoney() >= WeaponCostConfigs::Instance().GetCost(_skinInfo->Name);
  if (auto* button = _buyButton.GetAlive())
    if (auto* animator = button->GetGameObject().GetComponent<Platform::Animator>())
      animator->SetBool("normal_is_pump", _pulsing);
}

void WeaponShopSlot::TryBuy() {
  if (!_skinInfo || _bought) return;
  const int coins = WeaponCostConfigs::Instance().GetCost(_skinInfo->Name);
  const int gears = WeaponCostConfigs::Instance().GetGearsCost(_skinInfo->Name);
  // Both balances are checked before anything is taken, so a shortage of gears can't cost the
  // player coins.
  if (MoneyAgent::GetCurrentAmountOfMoney() < coins || Game::Meta::GearsAgent::GetRealGearsCount() < gears) {
    Platform::Button* button = _buyButton.GetAlive();
    Game::Meta::NotEnoughResourcesResolver::Resolve(coins, gears, button ? &button->GetGameObject() : nullptr,
                                                    &_notEnoughMoneyPrefab);
    return;
  }
  if (!MoneyAgent::ChangeMoneyAmount(-coins, Game::MoneyChangeSource::Outcome, _skinInfo->Name, false)) {
    Platform::Log::Error("WeaponShopSlot: the coins for {} were refused; nothing bought", _skinInfo->Name);
    return;
  }
  // Set as soon as the coins are gone, so another tap returns at the top and can't charge twice.
  _bought = true;
  Game::Meta::GearsAgent::SetNextPurchasedItemName(_skinInfo->Name);
  Game::Meta::GearsAgent::ChangeRealGearsCountOverTime(-gears, Game::GearsChangeSource::GunPurchaseShop, 1.2f);
  SetActive(_defaultState, false);
  SetActive(_boughtState, true);
  Unbind();
  SetActive(_buyButton, false);
  SetActive(_buyWithGearsButton, false);
  if (auto* t = _equippedTextField.GetAlive()) t->GetGameObject().SetActive(true);
  // Ownership is recorded before the gun becomes the selected one.
  Game::RewardResolver::SetWeaponOwned(_skinInfo->Id, Game::ItemSourceType::SoftCurrency, "win_screen");
  Var::SetWeaponSkinInfoId(_skinInfo->Id);
  Game::AudioManager::Play("WeaponChange");
  // Counts normal and event levels together: current level 12 with 3 event wins stores 14.
  Game::GlobalSettings::Switches.PlayerBoughtGunLastLevel = Var::CurrentLevel() + Var::TotalEventLevelsWon() - 1;
  // Raised last, so subscribers find the gun paid for, owned and equipped.
  OnSkinBought.Invoke(_skinInfo);
}

// Clears every listener on the two buttons, including ones added elsewhere. Missing buttons are
// skipped.
void WeaponShopSlot::Unbind() {
  for (auto* button : {_buyButton.GetAlive(), _buyWithGearsButton.GetAlive()})
    if (button) button->onClick.RemoveAllListeners();
}

// Can be called repeatedly. The money listener outlives a purchase and is removed only here.
void WeaponShopSlot::DeInit() {
  Unbind();
  if (_listening) {
    Game::GlobalEventDispatcher::Instance().RemoveListener(*this, &WeaponShopSlot::OnMoneyChanged);
    _listening = false;
  }
}

}  // namespace UI::WinScreenElements
