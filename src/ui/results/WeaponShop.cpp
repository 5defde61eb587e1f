/*
 * Runs the win screen's gun offer from its appearance until the player leaves it. Init arms the
 * delayed exit, fills a plate through InitSlots and then decides from the same guns whether the
 * gears tutorial opens and the gears offer unlocks. Slots report purchases to their plate, which
 * collects them until Finish passes the list to analytics. Back and the no-thanks button share
 * Finish as their exit; it logs, detaches through DeInit and fires Finished.
 */
#include "ui/results/WeaponShop.h"

#include "core/configs/WeaponCostConfigs.h"
#include "core/data/Var.h"
#include "core/remote/RemoteConfigWrapper.h"
#include "meta/economy/GunShopResolver.h"
#include "platform/animation/Animator.h"
#include "platform/tween/Tweens.h"
#include "services/analytics/LogAnalytics.h"
#include "ui/economy/NotEnoughGearsScreen.h"
#include "ui/framework/ScreenManager.h"
#include "ui/framework/ScreenServices.h"
#include "ui/results/WinScreen.h"

namespace UI::WinScreenElements {

namespace {
using Game::Var;
using Tutorial = ::CoverMode::TutorialType;
void SetActive(const Platform::Handle<WeaponShopPlate>& p, bool on) {
  if (auto* plate = p.GetAlive()) plate->GetGameObject().SetActive(on);
}
}  // namespace

void WeaponShopPlate::Init(const std::vector<WeaponSkin>& skinInfos) {
  // Goes by slots and not by guns: a slot without a gun is hidden, and guns beyond the last slot
  // are not shown.
  for (size_t i = 0; i < _slots.size(); ++i) {
    WeaponShopSlot* slot = _slots[i].GetAlive();
    if (!slot) continue;
    if (i >= skinInfos.size()) {
      Platform::Log::Error("WeaponShopPlate: {} slots for {} guns; slot {} stays empty", _slots.size(), skinInfos.size(), i);
      slot->GetGameObject().SetActive(false);
      continue;
    }
    slot->Init(skinInfos[i]);
    slot->OnSkinBought.Add(Game::Handler<const WeaponSkin&>::Bind(*this, &WeaponShopPlate::OnWeaponObtained));
  }
}

void WeaponShopPlate::OnWeaponObtained(const WeaponSkin& skin) {
  // Empty skins are dropped, so the list handed to analytics holds no null entries.
  if (skin) _weaponsObtained.push_back(skin);
}

void WeaponShopPlate::DeInit() {
  for (const auto& s : _slots)
    if (auto* slot = s.GetAlive()) slot->DeInit();
}

void WeaponShop::Init(WinScreen& screen) {
  _parentScreen = &screen;
  screen.CloseOnBack = false;
  if (auto* b = _noThanksButton.GetAlive()) b->GetGameObject().SetActive(false);
  Platform::Handle<WeaponShop> self(this);
  _noThanksTween = Platform::Tweens::DelayedCall(
      Game::Configs::RemoteConfigWrapper::DelayContinue(),
      [self] {
        if (auto* shop = self.GetAlive()) shop->ShowNoThanksButton();
      },
      true);
  // Must precede the tutorial check, which reads _offeredSkins, and the animator pass, which
  // should meet the plates already switched.
  InitSlots();
  // The plate pops in from its first pose; the animators would take it only
  // at their next update, so for the frame the shop appears in the buttons
  // would show (and take a touch) at their full size, then shrink from under
  // the finger. The first pose is taken now.
  std::vector<Platform::Animator*> animators;
  GetGameObject().GetComponentsInChildren(animators);
  for (Platform::Animator* animator : animators) animator->Tick(0);

  bool tutorialShown = false;
  if (!Var::IsTutorialComplete(Tutorial::GearsTutorial)) {
    for (const auto& skin : _offeredSkins) {
      // A cost of zero or less means the gun is not sold for gears. The first gun that is gets the
      // one attempt at the tutorial, and the loop ends there.
      if (Game::Configs::WeaponCostConfigs::Instance().GetGearsCost(skin->Name) <= 0) continue;
      ScreenManager* manager = ScreenManager::Instance();
      BaseScreen* tutorial = manager ? manager->Show(Game::UIScreens::GearsTutorialScreen) : nullptr;
      if (tutorial) {
        tutorial->onClose.Add(Game::Handler<BaseScreen&>::Bind(*this, &WeaponShop::OnGearsTutorialScreenClosed));
        Var::CompleteTutorial(Tutorial::GearsTutorial);
        tutorialShown = true;
      } else {
        // Not marked complete: the next gears gun tries again.
        Platform::Log::Error("WeaponShop: the gears tutorial could not open; the gears offer unlocks at once");
      }
      break;
    }
  }
  // When the tutorial is open the unlock is saved now, but the event waits until that screen
  // closes. Without a tutorial both happen here. An offer unlocked earlier is left alone.
  if (!Var::GearsOfferUnlocked() && (tutorialShown || Game::Meta::GunShopResolver::CanShowGearsGuns())) {
    Var::SetGearsOfferUnlocked(true);
    if (!tutorialShown) GearsOfferUnlocked.Invoke();
  }
}

void WeaponShop::InitSlots() {
  _offeredSkins = Game::Meta::GunShopResolver::GetShopSlots();
  // Three guns still use the two-slot plate, one uses the single plate, and none shows the
  // coming-soon plate, which is never initialised.
  const size_t n = _offeredSkins.size();
  SetActive(_twoSlotsPlate, n >= 2);
  SetActive(_oneSlotPlate, n == 1);
  SetActive(_comingSoonPlatePlate, n == 0);
  _currentPlate = n >= 2 ? _twoSlotsPlate : n == 1 ? _oneSlotPlate : _comingSoonPlatePlate;
  if (n > 0)
    if (auto* plate = _currentPlate.GetAlive()) plate->Init(_offeredSkins);
}

void WeaponShop::OnGearsTutorialScreenClosed(BaseScreen& screen) {
  // Detached first, so closing the screen again cannot repeat the popup and the event.
  screen.onClose.RemoveLast(Game::Handler<BaseScreen&>::Bind(*this, &WeaponShop::OnGearsTutorialScreenClosed));
  // The not-enough-gears popup in its tutorial form: where gears come from.
  if (ScreenManager* manager = ScreenManager::Instance())
    if (auto* popup = dynamic_cast<NotEnoughGearsScreen*>(manager->Show(Game::UIScreens::NotEnoughGears)))
      popup->SetTutorial();
  GearsOfferUnlocked.Invoke();
}

void WeaponShop::ShowNoThanksButton() {
  WinScreen* screen = _parentScreen.GetAlive();
  // The delay may run out after the shop has finished, when back must not be bound again.
  if (!screen || _finished) return;
  _noThanksShown = true;
  screen->CloseOnBack = true;
  screen->OnBackButtonPressed.Add(Game::Handler<>::Bind(*this, &WeaponShop::Finish));
  if (auto* b = _noThanksButton.GetAlive()) {
    b->GetGameObject().SetActive(true);
    b->SetBig();
    b->SetText(ScreenServices::Localised(kExitText));
    if (auto* button = b->GetButton()) {
      Platform::Handle<WeaponShop> self(this);
      button->onClick.AddListener([self] {
        if (auto* shop = self.GetAlive()) shop->Finish();
      });
    }
  }
}

void WeaponShop::Finish() {
  // Back and the button can both fire; without this the result would be logged twice.
  if (_finished) return;
  _finished = true;
  WeaponShopPlate* plate = _currentPlate.GetAlive();
  // If the plate is gone, the offer is still logged, with an empty list of purchases.
  Analytics::LogAnalytics::LogShopResult(static_cast<int>(_offeredSkins.size()), _offeredSkins,
                                         plate ? plate->WeaponsObtained() : std::vector<WeaponSkin>{});
  DeInit();
  Finished.Invoke();
}

void WeaponShop::DeInit() {
  if (WinScreen* screen = _parentScreen.GetAlive())
    screen->OnBackButtonPressed.RemoveLast(Game::Handler<>::Bind(*this, &WeaponShop::Finish));
  if (auto* b = _noThanksButton.GetAlive())
    if (auto* button = b->GetButton()) button->onClick.RemoveAllListeners();
  // Stops a pending delay from bringing the exit button up on a shop already closed.
  _noThanksTween.Kill();
  // The coming-soon plate is left out because its slots were never bound.
  for (auto* p : {_twoSlotsPlate.GetAlive(), _oneSlotPlate.GetAlive()})
    if (p) p->DeInit();
}

}  // namespace UI::WinScreenElements
