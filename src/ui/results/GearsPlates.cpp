/*
 * Pays out earned gears with an animated plate and keeps the gears offer banner current. The plate
 * runs as one coroutine from its entrance to Finished, crediting the gears once its idle state is
 * reached and letting the shown count catch up as icons land. The banner wires its button when
 * enabled and reads the offer's state again on each update.
 */
#include "ui/results/GearsPlates.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/remote/RemoteConfigWrapper.h"
#include "core/utils/TextFormatExtensions.h"
#include "meta/currency/GearsAgent.h"
#include "meta/offers/GearsOfferService.h"
#include "platform/animation/AnimatorWaits.h"
#include "ui/framework/ScreenManager.h"

namespace UI::WinScreenElements {

namespace {
using Game::Meta::GearsAgent;
}  // namespace

// The amount and the fly target are stored before the coroutine starts, since StartGearsFly relies
// on both.
void GearsPlate::Init(int earnedGears, Platform::GameObject* gearsLabel) {
  if (auto* t = _gearsCountText.GetAlive()) t->SetText(fmt::format("+{}", earnedGears));
  _earnedGears = earnedGears;
  if (auto* flight = _flyingGears.GetAlive()) flight->FlyTarget = gearsLabel;
  StartCoroutine(Run());
}

Platform::Routine GearsPlate::Run() {
  co_await Platform::WaitForAnimatorState(_plateAnimator, "PopUpIdle");
  StartGearsFly();
  co_await Platform::WaitForSecondsRealtime(1.5f);
  if (auto* animator = _plateAnimator.GetAlive()) animator->SetTrigger("Disappear");
  co_await Platform::WaitForAnimatorState(_plateAnimator, "Finished");
  Finished.Invoke();
}

// The real count is credited first, so the gears are owned even when there is no flight to show;
// the visual count is then reset at once.
void GearsPlate::StartGearsFly() {
  GearsAgent::ChangeRealGearsCount(_earnedGears, Game::GearsChangeSource::EventLevel, true);
  Elements::FlyingMoney* flight = _flyingGears.GetAlive();
  if (!flight) {
    GearsAgent::ResetVisualGearsCount();
    return;
  }
  const int perIcon = flight->MoneyPerSpawn();
  flight->ElementDestroyedAction = [perIcon] {
    // Icons may carry more than was earned in total, so the shown count is capped at the real one:
    // 10 gears at 3 per icon, from 100, show 103, 106, 109 and then 110.
    GearsAgent::SetVisualGearsCount(std::min(GearsAgent::VisualGearsCount() + perIcon, GearsAgent::GetRealGearsCount()));
  };
  flight->AllElementsDestroyed = [] { GearsAgent::ResetVisualGearsCount(); };
  flight->StartMoneyFly(_earnedGears, {});
}

void GearsBanner::Init() {
  if (auto* b = _buttonShow.GetAlive()) {
    // Init runs on each enable; without this one click would open the offer several times.
    b->onClick.RemoveAllListeners();
    Platform::Handle<GearsBanner> self(this);
    b->onClick.AddListener([self] {
      if (auto* banner = self.GetAlive()) banner->ShowGearsOfferScreen();
    });
  }
  if (auto* t = _gearsCountText.GetAlive()) t->SetText(std::to_string(Game::Configs::RemoteConfigWrapper::GearsOfferCount()));
}

void GearsBanner::UpdateTimer() {
  const bool active = Game::Offers::GearsOfferService::IsOfferActive();
  if (auto* g = _clockIcon.GetAlive()) g->SetActive(active);
  if (auto* t = _timerText.GetAlive()) t->GetGameObject().SetActive(active);
  if (auto* g = _lastChanceObject.GetAlive()) g->SetActive(!active);
  // The countdown text is only refreshed while the offer runs; otherwise the last-chance object
  // shows in its place.
  if (!active) return;
  if (auto* t = _timerText.GetAlive())
    t->SetText(Game::TextFormatExtensions::ToCountdownString(Game::Offers::GearsOfferService::GetSecondsLeft()));
}

void GearsBanner::ShowGearsOfferScreen() {
  if (ScreenManager* manager = ScreenManager::Instance()) manager->Show(Game::UIScreens::GearsOfferScreen);
}

}  // namespace UI::WinScreenElements
