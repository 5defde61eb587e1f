/*
 * Sells coin packs and the gears offer while keeping the store's grants, the flying icons and the
 * header counters in step. Show must run first: it finds the headers, builds the purchase wrapper
 * and wires the buttons. A purchase goes from click to StartPurchase, on success through a short
 * delayed call to the fly-in, and ends in the coin event or the displayed gears count.
 * _unannouncedCoins and _gearsFlying record what the counters are still owed, and OnDestroy
 * settles both. Callbacks hold handles to the screen, so a late one can tell that it is gone.
 */
#include "ui/economy/BankScreen.h"

#include <algorithm>

#include "core/catalogs/PurchaseConstants.h"
#include "core/data/Var.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/remote/RemoteConfigWrapper.h"
#include "core/utils/TextFormatExtensions.h"
#include "meta/offers/GearsOfferService.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tweens.h"
#include "services/analytics/LogAnalytics.h"
#include "ui/framework/HandleActive.h"
#include "ui/framework/PriceTextWrapper.h"

namespace UI {

namespace {
using Analytics::LogAnalytics;
using Game::Var;
using Game::Meta::GearsAgent;
using Game::Meta::MoneyAgent;
using Remote = Game::Configs::RemoteConfigWrapper;
using Type = LogAnalytics::BankEventType;

// Every price label sits in a child "Price" of its button.
void WritePrice(Platform::Button& button, const std::string& productId) {
  if (Platform::Text* price = BaseScreen::GetTextByPath(button.GetGameObject(), "Price"))
    PriceTextHelper::CreatePriceTextWrapper(*price, productId);
}

// Analytics only: the name follows the configured amount, not what the store grants, so a
// configured 500 is reported as "Money_500" even if the product is worth something else.
std::string ItemName(int32_t configuredAmount) { return "Money_" + std::to_string(configuredAmount); }
}  // namespace

std::vector<std::pair<Game::UIComponents, Platform::GameObject*>> BankScreen::GetUsedComponentsDictionary() {
  std::vector<std::pair<Game::UIComponents, Platform::GameObject*>> used;
  used.emplace_back(Game::UIComponents::Money, _moneyHeader.GetAlive());
  if (Var::CanShowGearsHeader()) used.emplace_back(Game::UIComponents::Gears, _gearsParent.GetAlive());
  return used;
}

// Reads ids and amounts from the config on each call. The button and text pointers lead into this
// screen's own arrays, so a Tier must not outlive the screen.
std::array<BankScreen::Tier, 3> BankScreen::Tiers() {
  return {Tier{"small", &_smallMoneyButtons, &_smallRewardCountTexts, Remote::PurchasesMoneySmallId(),
               Remote::PurchasesMoneySmallAmount()},
          Tier{"big", &_bigMoneyButtons, &_bigRewardCountTexts, Remote::PurchasesMoneyBigId(),
               Remote::PurchasesMoneyBigAmount()},
          Tier{"huge", &_hugeMoneyButtons, &_hugeRewardCountTexts, Remote::PurchasesMoneyHugeId(),
               Remote::PurchasesMoneyHugeAmount()}};
}

void BankScreen::Show() {
  PopupScreen::Show();
  Var::IncreaseOfferShowCount(kShowCounter);
  // Without a money header the flights keep the target they already had.
  if (Platform::GameObject* money = GetUIComponent(Game::UIComponents::Money)) {
    _money = money->GetComponent<Elements::IngameCoinsHeader>();
    for (const auto& f : _flyingMonies)
      if (auto* flight = f.GetAlive()) flight->FlyTarget = money;
  }
  Platform::GameObject* gears = GetUIComponent(Game::UIComponents::Gears);
  _gears = gears ? gears->GetComponent<Elements::GearsHeader>() : nullptr;
  RegisterScreenAnimator(_animator.GetAlive());
  Platform::Transform& t = GetTransform();
  const Platform::Vector3 p = t.LocalPosition();
  t.SetLocalPosition({p.x, p.y, -200});
  // Built before any buy button is wired, because the click handlers give up when there is no
  // wrapper.
  _purchaseWrapper = std::make_unique<PurchaseWrapper>(*this);
  Platform::Handle<BankScreen> self(this);
  for (const auto& b : _buttonsClose)
    if (auto* button = b.GetAlive())
      button->onClick.AddListener([self] {
        if (auto* s = self.GetAlive()) s->Close();
      });
  // One snapshot serves the check and both layouts, so the two buttons of a tier sell the same id.
  const std::array<Tier, 3> tiers = Tiers();
  LogSharedProducts(tiers);
  // Both layouts are wired, six buttons in all, although just one layout is shown below.
  for (int index = 0; index < 2; ++index)
    for (const Tier& tier : tiers) SetupCoinButton(index, tier);
  if (auto* money = _money.GetAlive()) money->Init();
  _gearsLayout = Game::Offers::GearsOfferService::IsOfferActive();
  SetActive(_defaultState, !_gearsLayout);
  SetActive(_gearsState, _gearsLayout);
  if (_gearsLayout) SetupGearsPlate();
  // The plate stays hidden until SetNotEnoughResources, which therefore has to come after Show.
  SetActive(_resourcesPlate, false);
  UpdateCountdown();
}

// The store grants one pack per id, so tiers sharing an id sell the same pack.
void BankScreen::LogSharedProducts(const std::array<Tier, 3>& tiers) const {
  // Starting b after a compares each pair once: 0-1, 0-2, 1-2. Empty ids are skipped, since they
  // would match each other without naming a product.
  for (size_t a = 0; a < tiers.size(); ++a)
    for (size_t b = a + 1; b < tiers.size(); ++b)
      if (!tiers[a].productId.empty() && tiers[a].productId == tiers[b].productId)
        Platform::Log::Warning("BankScreen: the {} and {} packs are both \"{}\"; both grant {} coins", tiers[a].name,
                               tiers[b].name, tiers[a].productId,
                               Purchases::PurchaseConstants::CoinsFor(tiers[a].productId));
}

void BankScreen::SetupCoinButton(int index, const Tier& tier) {
  Platform::Button* button = (*tier.buttons)[index].GetAlive();
  if (!button) return;
  // What the store grants for the id, so the button, the fly-in and the
  // counter agree with the balance.
  const int32_t coins = Purchases::PurchaseConstants::CoinsFor(tier.productId);
  if (auto* text = (*tier.texts)[index].GetAlive()) text->SetText(Game::TextFormatExtensions::ToMoneyString(coins));
  if (tier.productId.empty()) {
    // Index 0 alone reports, so a tier without an id is not logged a second time for the other
    // layout.
    if (index == 0) Platform::Log::Error("BankScreen: the {} pack has no product id; its buttons are off", tier.name);
    button->GetGameObject().SetActive(false);
    return;
  }
  WritePrice(*button, tier.productId);
  // The flight component sits on the button itself; if there is none, StartCoinsFly announces the
  // coins at once.
  Platform::Handle<Elements::FlyingMoney> flight(button->GetGameObject().GetComponent<Elements::FlyingMoney>());
  Platform::Handle<BankScreen> self(this);
  const std::string item = ItemName(tier.configuredAmount);
  const std::string product = tier.productId;
  // Strings are captured by value because the Tier array dies when Show returns, long before a
  // click.
  button->onClick.AddListener([self, flight, coins, item, product] {
    BankScreen* s = self.GetAlive();
    if (!s || !s->_purchaseWrapper) return;
    LogAnalytics::LogBankEvent(Type::bank_buy_click, s->_openFromButton, item, product);
    s->_purchaseWrapper->StartPurchase(
        product,
        [self, flight, coins, item, product] {
          BankScreen* screen = self.GetAlive();
          // The sale is logged even when the screen is gone; the event then says it was not opened
          // from a button.
          LogAnalytics::LogBankEvent(Type::bank_successful, screen && screen->_openFromButton, item, product);
          if (screen) screen->OnCoinsBought(flight, coins);
        },
        [self, item, product] {
          BankScreen* screen = self.GetAlive();
          LogAnalytics::LogBankEvent(Type::bank_error, screen && screen->_openFromButton, item, product);
        });
  });
}

void BankScreen::OnCoinsBought(Platform::Handle<Elements::FlyingMoney> flight, int32_t coins) {
  if (coins <= 0) {
    Platform::Log::Warning("BankScreen: the product bought is no coin pack; nothing flies");
    return;
  }
  // Counted before the wait starts, so closing during the delay still leaves the amount for
  // OnDestroy to announce.
  _unannouncedCoins += coins;
  Platform::Handle<BankScreen> self(this);
  // The tween is kept so that OnDestroy can kill it before it fires.
  _waits.push_back(Platform::Tweens::DelayedCall(
      _delayBeforeMoney,
      [self, flight, coins] {
        if (auto* s = self.GetAlive()) s->StartCoinsFly(flight, coins);
      },
      true));
}

void BankScreen::StartCoinsFly(Platform::Handle<Elements::FlyingMoney> flight, int32_t coins) {
  Platform::Handle<BankScreen> self(this);
  auto announce = [self, coins] {
    // A fly-in cut short by the bank's own destroy is announced there.
    BankScreen* s = self.GetAlive();
    // OnDestroy zeroes the total when it announces, so a flight ending later finds too little left
    // and stays silent. With packs of 500 and 1200 in flight the total is 1700; the first landing
    // leaves 1200, the second 0.
    if (!s || s->IsDestroyed() || s->_unannouncedCoins < coins) return;
    s->_unannouncedCoins -= coins;
    Game::GlobalEventDispatcher::Instance().Dispatch(MoneyAgent::MoneyAmountChangedEvent(coins));
  };
  if (auto* f = flight.GetAlive())
    f->StartMoneyFly(coins, announce);
  else
    announce();
}

void BankScreen::SetupGearsPlate() {
  if (auto* t = _gearsCountText.GetAlive()) t->SetText(std::to_string(Remote::GearsOfferCount()));
  if (auto* t = _gearsPriceText.GetAlive()) PriceTextHelper::CreatePriceTextWrapper(*t, Remote::GearsOfferPurchaseId());
  // With no gears header the target is null, and StartGearsFly later skips the flight.
  if (auto* f = _flyingGears.GetAlive()) f->FlyTarget = _gears.GetAlive() ? &_gears->GetGameObject() : nullptr;
  if (auto* b = _gearsBuyButton.GetAlive()) {
    Platform::Handle<BankScreen> self(this);
    b->onClick.AddListener([self] {
      if (auto* s = self.GetAlive()) s->OnGearsBuy();
    });
  }
}

void BankScreen::OnGearsBuy() {
  if (!_purchaseWrapper) return;
  // Taken before the purchase, since the real count is already raised when success is reported.
  // With 40 gears and an offer of 100, the real count becomes 140 while the display restarts at
  // 40.
  const int32_t remembered = GearsAgent::GetRealGearsCount();
  Platform::Handle<BankScreen> self(this);
  _purchaseWrapper->StartPurchase(
      Remote::GearsOfferPurchaseId(),
      [self, remembered] {
        if (auto* s = self.GetAlive()) s->OnGearsBought(remembered);
      },
      [] {});
}

void BankScreen::OnGearsBought(int32_t rememberedGears) {
  // The grant has raised the count already; the counter goes back and counts up with the icons.
  _gearsFlying = true;
  GearsAgent::SetVisualGearsCount(rememberedGears);
  Platform::Handle<BankScreen> self(this);
  _waits.push_back(Platform::Tweens::DelayedCall(
      _delayBeforeMoney,
      [self] {
        if (auto* s = self.GetAlive()) s->StartGearsFly();
      },
      true));
}

void BankScreen::StartGearsFly() {
  Elements::FlyingMoney* flight = _flyingGears.GetAlive();
  // The per-icon value is tested for zero before it divides. An offer of 5 with 10 per icon gives
  // 5 / 10 = 0 icons, so nothing would land to raise the count.
  const int amount = Remote::GearsOfferCount();
  // No gears counter to fly to, or too few gears for one icon: the count jumps.
  if (!flight || !_gears.GetAlive() || flight->MoneyPerSpawn() <= 0 || amount / flight->MoneyPerSpawn() == 0) {
    _gearsFlying = false;
    GearsAgent::ResetVisualGearsCount();
    return;
  }
  const int perIcon = flight->MoneyPerSpawn();
  // Each landing adds one icon's worth, capped at the real count: from 40 towards 140 with 30 per
  // icon it shows 70, 100, 130, and a fourth would stop at 140.
  flight->ElementDestroyedAction = [perIcon] {
    GearsAgent::SetVisualGearsCount(std::min(GearsAgent::VisualGearsCount() + perIcon, GearsAgent::GetRealGearsCount()));
  };
  Platform::Handle<BankScreen> self(this);
  // The reset makes up the remainder that whole icons leave out, and runs even if the screen is
  // gone. Both handlers are set before the flight starts.
  flight->AllElementsDestroyed = [self] {
    if (auto* s = self.GetAlive()) s->_gearsFlying = false;
    GearsAgent::ResetVisualGearsCount();
  };
  flight->StartMoneyFly(amount, {});
}

// The flag is also read by the later purchase events, so it has to be set before the player can
// buy.
void BankScreen::SetOpenFromButton(bool fromButton) {
  _openFromButton = fromButton;
  LogAnalytics::LogBankEvent(Type::bank_show, fromButton, "", "");
}

void BankScreen::SetNotEnoughResources(int32_t neededMoney, int32_t neededGears) {
  if (neededMoney < 0 || neededGears < 0)
    Platform::Log::Warning("BankScreen: needs of {} coins and {} gears; below 0 counts as 0", neededMoney, neededGears);
  _neededMoney = std::max(0, neededMoney);
  _neededGears = std::max(0, neededGears);
  SetActive(_resourcesPlate, true);
  UpdatePlate();
  // A repeated call replaces the needs but does not subscribe twice, which matches the single
  // removal in OnDestroy.
  if (!_listening) {
    auto& bus = Game::GlobalEventDispatcher::Instance();
    bus.AddListener(*this, &BankScreen::OnMoneyChanged);
    bus.AddListener(*this, &BankScreen::OnGearsLabel);
    _listening = true;
  }
}

void BankScreen::UpdatePlate() {
  // Subtracting in 64 bits keeps extreme values from overflowing. Needing 500 with 320 in hand
  // shows 180; with 600 the result is clamped to 0 and that part hides.
  const int64_t missingMoney = std::max<int64_t>(0, int64_t{_neededMoney} - MoneyAgent::GetCurrentAmountOfMoney());
  // The displayed count is used so the plate shrinks together with the counter while icons land.
  const int64_t missingGears = std::max<int64_t>(0, int64_t{_neededGears} - GearsAgent::VisualGearsCount());
  SetActive(_notEnoughMoneyGO, missingMoney > 0);
  SetActive(_notEnoughGearsGO, missingGears > 0);
  SetActive(_resourcesPlate, missingMoney > 0 || missingGears > 0);
  if (auto* t = _notEnoughMoneyText.GetAlive()) t->SetText(std::to_string(missingMoney));
  if (auto* t = _notEnoughGearsText.GetAlive()) t->SetText(std::to_string(missingGears));
}

void BankScreen::Update() {
  BaseScreen::Update();
  UpdateCountdown();
}

// Touches only the clock parts, never the layout, so it can run every frame.
void BankScreen::UpdateCountdown() {
  const bool active = Game::Offers::GearsOfferService::IsOfferActive();
  SetActive(_clockIcon, active);
  SetActive(_gearsTimerText, active);
  SetActive(_lastChanceGO, !active);
  if (!active) return;
  if (auto* t = _gearsTimerText.GetAlive())
    t->SetText(Game::TextFormatExtensions::ToCountdownString(Game::Offers::GearsOfferService::GetSecondsLeft()));
}

// Waits die first so no fly-in starts during teardown, and the listeners go before the final coin
// event so it does not reach this screen's plate.
void BankScreen::OnDestroy() {
  for (Platform::Tween& wait : _waits) wait.Kill();
  _waits.clear();
  if (_listening) {
    auto& bus = Game::GlobalEventDispatcher::Instance();
    bus.RemoveListener(*this, &BankScreen::OnMoneyChanged);
    bus.RemoveListener(*this, &BankScreen::OnGearsLabel);
    _listening = false;
  }
  BaseScreen::OnDestroy();
  // Coins bought and not yet announced: the counter hears of them once.
  if (_unannouncedCoins > 0) {
    // The total is 64-bit but the event gets 32 bits, so a larger sum is capped instead of
    // wrapping.
    const auto coins = static_cast<int32_t>(std::min<int64_t>(_unannouncedCoins, INT32_MAX));
    // Cleared before dispatching, so an announce that runs during the event finds nothing left to
    // report.
    _unannouncedCoins = 0;
    Game::GlobalEventDispatcher::Instance().Dispatch(MoneyAgent::MoneyAmountChangedEvent(coins));
  }
  if (_gearsFlying) {
    _gearsFlying = false;
    GearsAgent::ResetVisualGearsCount();
  }
  _purchaseWrapper.reset();
}

}  // namespace UI
