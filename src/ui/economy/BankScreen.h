#pragma once
// The bank: three coin packs and, while a gears offer runs when it opens, the
// gears offer; a shortfall plate when a purchase the player could not afford
// opened it. The store grants what a product is worth (silently for coins);
// the bank flies the amount in and then tells the coin counter.
//
// The layout is chosen once, in Show: if the gears offer ends while the bank
// is open, its plate stays (and still sells) with "last chance" for a clock.
// Closing while a fly-in waits or runs still announces the coins once and
// puts the displayed gears back to the real count.
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "meta/currency/GearsAgent.h"
#include "meta/currency/MoneyAgent.h"
#include "platform/animation/Animator.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/framework/PopupScreen.h"
#include "ui/framework/PurchaseWrapper.h"
#include "ui/hud/FlyingMoney.h"
#include "ui/hud/GearsHeader.h"
#include "ui/hud/IngameCoinsHeader.h"

namespace UI {

class BankScreen final : public PopupScreen {
 public:
  using Buttons = std::array<Platform::Handle<Platform::Button>, 2>;  // one per layout: default, gears
  using Texts = std::array<Platform::Handle<Platform::Text>, 2>;

  static inline constexpr float _delayBeforeMoney = 0.2f;  // unscaled seconds before a fly-in starts
  static inline constexpr const char* kShowCounter = "bank";

  std::vector<Platform::Handle<Platform::Button>> _buttonsClose;
  Buttons _smallMoneyButtons, _bigMoneyButtons, _hugeMoneyButtons;
  Texts _smallRewardCountTexts, _bigRewardCountTexts, _hugeRewardCountTexts;
  Platform::Handle<Platform::Animator> _animator;
  Platform::Handle<Platform::GameObject> _moneyHeader;
  Platform::Handle<Platform::GameObject> _gearsParent;
  std::vector<Platform::Handle<Elements::FlyingMoney>> _flyingMonies;
  Platform::Handle<Platform::GameObject> _defaultState, _gearsState;
  Platform::Handle<Platform::GameObject> _resourcesPlate;
  Platform::Handle<Platform::Text> _notEnoughMoneyText;
  Platform::Handle<Platform::GameObject> _notEnoughMoneyGO;
  Platform::Handle<Platform::Text> _notEnoughGearsText;
  Platform::Handle<Platform::GameObject> _notEnoughGearsGO;
  Platform::Handle<Platform::Text> _gearsTimerText;
  Platform::Handle<Platform::GameObject> _clockIcon, _lastChanceGO;
  Platform::Handle<Platform::Text> _gearsCountText, _gearsPriceText;
  Platform::Handle<Platform::Button> _gearsBuyButton;
  Platform::Handle<Elements::FlyingMoney> _flyingGears;

  void Show() override;
  // The back key, then the gears countdown.
  void Update() override;
  void OnDestroy() override;
  [[nodiscard]] std::vector<std::pair<Game::UIComponents, Platform::GameObject*>> GetUsedComponentsDictionary() override;
  [[nodiscard]] Game::UIScreens GetScreenType() const override { return Game::UIScreens::BankScreen; }

  // Every opener calls it right after showing the bank; sends bank_show.
  void SetOpenFromButton(bool fromButton);
  // Shows what is missing (coins against the real balance, gears against the
  // displayed count) and keeps it current; the plate hides at nothing missing.
  void SetNotEnoughResources(int32_t neededMoney, int32_t neededGears);

  [[nodiscard]] bool OpenFromButton() const noexcept { return _openFromButton; }
  [[nodiscard]] bool GearsLayout() const noexcept { return _gearsLayout; }
  [[nodiscard]] Elements::IngameCoinsHeader* CoinsHeader() const { return _money.GetAlive(); }
  [[nodiscard]] Elements::GearsHeader* GearsCounter() const { return _gears.GetAlive(); }

 private:
  struct Tier {
    const char* name;
    Buttons* buttons;
    Texts* texts;
    std::string productId;
    int32_t configuredAmount;
  };
  [[nodiscard]] std::array<Tier, 3> Tiers();
  void LogSharedProducts(const std::array<Tier, 3>& tiers) const;
  void SetupCoinButton(int index, const Tier& tier);
  void OnCoinsBought(Platform::Handle<Elements::FlyingMoney> flight, int32_t coins);
  void StartCoinsFly(Platform::Handle<Elements::FlyingMoney> flight, int32_t coins);
  void SetupGearsPlate();
  void OnGearsBuy();
  void OnGearsBought(int32_t rememberedGears);
  void StartGearsFly();
  void UpdateCountdown();
  void UpdatePlate();
  void OnMoneyChanged(const Game::Meta::MoneyAgent::MoneyAmountChangedEvent&) { UpdatePlate(); }
  void OnGearsLabel(const Game::Meta::ShouldUpdateGearsLabelEvent&) { UpdatePlate(); }

  Platform::Handle<Elements::IngameCoinsHeader> _money;
  Platform::Handle<Elements::GearsHeader> _gears;
  std::unique_ptr<PurchaseWrapper> _purchaseWrapper;
  std::vector<Platform::Tween> _waits;
  bool _openFromButton = false;
  bool _gearsLayout = false;
  bool _listening = false;
  int32_t _neededMoney = 0;
  int32_t _neededGears = 0;
  // Coins bought whose counter event has not been raised yet.
  int64_t _unannouncedCoins = 0;
  // A gears fly-in waits or runs: the displayed count is below the real one.
  bool _gearsFlying = false;
};

}  // namespace UI
