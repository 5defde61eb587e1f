/*
 * Credits the level's coins and tells listeners about them through a callback given to the coin
 * flight, or directly when the plate has no flight. Init prepares both plates and starts Pay,
 * which waits for the idle pose; DeInit makes the same payment if that moment has not come, and
 * _moneyAmountChanged keeps the two from both paying. A watched video makes a separate second
 * grant.
 */
#include "ui/results/MoneyPlate.h"

#include <fmt/format.h>

#include "core/configs/WeaponCostConfigs.h"
#include "core/data/Var.h"
#include "core/events/GlobalEventDispatcher.h"
#include "meta/currency/MoneyAgent.h"
#include "meta/economy/GunShopResolver.h"
#include "platform/animation/AnimatorWaits.h"
#include "platform/tween/Tweens.h"
#include "ui/framework/ScreenServices.h"
#include "ui/hud/IngameCoinsHeader.h"

namespace UI::WinScreenElements {

namespace {
using Game::Meta::MoneyAgent;
std::string Plus(int amount) { return fmt::format("+{}", amount); }
void Announce(int delta) { Game::GlobalEventDispatcher::Instance().Dispatch(MoneyAgent::MoneyAmountChangedEvent(delta)); }
}  // namespace

Elements::FlyingMoney* MoneyPlate::Flight(const Platform::Handle<Platform::GameObject>& plate) const {
  Platform::GameObject* go = plate.GetAlive();
  return go ? go->GetComponent<Elements::FlyingMoney>() : nullptr;
}

void MoneyPlate::Init(bool isX3, int earnedMoney, Elements::IngameCoinsHeader* moneyHeader) {
  // A second pass would start another Pay and bind the video handler twice.
  if (_initialised) {
    Platform::Log::Error("MoneyPlate: Init called twice; the coins are paid once");
    return;
  }
  _initialised = true;
  _earnedMoney = earnedMoney;
  if (auto* g = _defaultPlate.GetAlive()) g->SetActive(!isX3);
  if (auto* g = _triplePlate.GetAlive()) g->SetActive(isX3);
  // Both plates get the target, because after a video the extra coins fly from the default plate
  // even though the triple one was active at first.
  for (const auto* plate : {&_defaultPlate, &_triplePlate})
    if (auto* flight = Flight(*plate)) flight->FlyTarget = moneyHeader ? &moneyHeader->GetGameObject() : nullptr;
  _activePlate = isX3 ? _triplePlate : _defaultPlate;
  for (auto* label : {_defaultTextField.GetAlive(), _tripleTextField.GetAlive()})
    if (label) label->SetText(Plus(earnedMoney));
  if (isX3) ScreenServices::SlotOnScreen({kX3Placement});
  if (auto* button = _tripleButton.GetAlive()) {
    button->Init(kX3Placement);
    button->SetShouldPump(false);
    button->VideoWatched.Add(Game::Handler<bool>::Bind(*this, &MoneyPlate::OnTripleVideoWatched));
    _subscribed = true;
  }
  StartCoroutine(Pay());
}

Platform::Routine MoneyPlate::Pay() {
  co_await Platform::WaitForAnimatorState(_plateAnimator, "PopUpIdle");
  // DeInit may have paid while this routine was still waiting.
  if (_moneyAmountChanged) co_return;
  // Decided ahead of PayLevelCoins, since ShouldX3Pump reads the balance that the payment changes.
  if (auto* button = _tripleButton.GetAlive()) button->SetShouldPump(ShouldX3Pump());
  MoneyAgent::PayLevelCoins(_earnedMoney);
  _moneyAmountChanged = true;
  const int amount = _earnedMoney;
  if (auto* flight = Flight(_activePlate))
    flight->StartMoneyFly(amount, [amount] { Announce(amount); });
  else
    Announce(amount);
}

bool MoneyPlate::ShouldX3Pump() {
  const auto slots = Game::Meta::GunShopResolver::GetShopSlots();
  const auto owned = Game::Var::GetOwnedWeapons();
  if (slots.empty()) return owned && owned->size() > 1;
  if (owned && owned->size() > 1) return true;
  return MoneyAgent::GetCurrentAmountOfMoney() < Game::Configs::WeaponCostConfigs::Instance().GetCost(slots.front()->Name);
}

void MoneyPlate::OnTripleVideoWatched(bool success) {
  if (!success) return;
  // Unbound before anything is granted, so a second successful video cannot add the extra coins
  // again.
  if (auto* button = _tripleButton.GetAlive())
    button->VideoWatched.RemoveLast(Game::Handler<bool>::Bind(*this, &MoneyPlate::OnTripleVideoWatched));
  _subscribed = false;
  if (auto* g = _defaultPlate.GetAlive()) g->SetActive(true);
  if (auto* g = _triplePlate.GetAlive()) g->SetActive(false);
  if (auto* label = _defaultTextField.GetAlive()) label->SetText(Plus(3 * _earnedMoney));
  // With 40 coins earned the label reads +120, but only 80 are added here; the other 40 belong to
  // the base payment.
  const int extra = 2 * _earnedMoney;
  // The balance changes at once; only the flight and the announcement wait for the delay.
  MoneyAgent::ChangeMoneyAmount(extra, Game::MoneyChangeSource::Level_Mult, "win", true);
  Platform::Handle<MoneyPlate> self(this);
  _x3Delay = Platform::Tweens::DelayedCall(kDelayBeforeX3Money, [self, extra] {
    MoneyPlate* plate = self.GetAlive();
    Elements::FlyingMoney* flight = plate ? plate->Flight(plate->_defaultPlate) : nullptr;
    if (flight)
      flight->StartMoneyFly(extra, [extra] { Announce(extra); });
    else
      Announce(extra);
  });
}

void MoneyPlate::DeInit() {
  // A plate that never went through Init has no amount to pay. The flag makes repeated calls
  // harmless, which matters because OnDestroy calls this too.
  if (_initialised && !_moneyAmountChanged) {
    MoneyAgent::PayLevelCoins(_earnedMoney);
    _moneyAmountChanged = true;
  }
  if (_subscribed)
    if (auto* button = _tripleButton.GetAlive())
      button->VideoWatched.RemoveLast(Game::Handler<bool>::Bind(*this, &MoneyPlate::OnTripleVideoWatched));
  _subscribed = false;
}

void MoneyPlate::OnDestroy() {
  DeInit();
  _x3Delay.Kill();
}

}  // namespace UI::WinScreenElements
