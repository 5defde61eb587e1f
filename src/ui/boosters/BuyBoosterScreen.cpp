/*
 * Shows one booster offer and turns the player's answer into a single outcome. Show or ReInit sets
 * the booster, and Init clears old listeners, builds the booster's template and wires the buttons
 * that suit it. Video, free gun, purchase and "no thanks" all pass through Latch, which lets just
 * the first one act before the screen closes. An offer that can't be built closes the screen by a
 * delayed call instead of directly. Callbacks that may fire late hold a handle to the screen and
 * do nothing once it is gone.
 */
#include "ui/boosters/BuyBoosterScreen.h"

#include "core/data/Var.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/events/HudEvents.h"
#include "core/remote/RemoteConfigWrapper.h"
#include "core/services/LevelServices.h"
#include "core/utils/TransformExtension.h"
#include "meta/boosters/BoosterManager.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/tween/Tweens.h"
#include "ui/boosters/BoosterTemplates.h"
#include "ui/framework/HandleActive.h"
#include "ui/framework/PriceTextWrapper.h"
#include "ui/framework/ScreenServices.h"

namespace UI {

namespace {
using Game::Var;
using Remote = Game::Configs::RemoteConfigWrapper;

// "+3". Appended rather than "+" + text: GCC 12 warns (-Wrestrict) on that form in release.
std::string PlusCount(int count) {
  std::string text(1, '+');
  text += std::to_string(count);
  return text;
}
}  // namespace

void BuyBoosterScreen::Show() {
  BaseScreen::Show();
  Game::GlobalEventDispatcher::Instance().Dispatch(Game::BoosterScreenShownEvent{});
  const Game::BoosterManager* boosters = Game::LevelServices::BoosterManager();
  _booster = boosters ? boosters->CurrentBoosterOffer() : nullptr;
  if (!_booster) {
    Platform::Log::Error("BuyBoosterScreen: shown with no booster offer; closing");
    CloseSoon();
    return;
  }
  if (!Init()) CloseSoon();
}

// The opener hears of the close only once Show has returned to it.
void BuyBoosterScreen::CloseSoon() {
  Platform::Handle<BuyBoosterScreen> self(this);
  // The close shares its tween slot with the delayed continue button, so a pending reveal is
  // cancelled first.
  _continueButtonSequence.Kill();
  _continueButtonSequence = Platform::Tweens::DelayedCall(
      0,
      [self] {
        if (auto* s = self.GetAlive()) s->Close();
      },
      true);
}

void BuyBoosterScreen::ReInit(std::shared_ptr<const Game::BoosterDescription> booster) {
  _booster = std::move(booster);
  // Clears the latch, or every choice on the new offer would be dropped as a second one.
  _chosen = false;
  // The null test must come first because Init dereferences _booster.
  if (!_booster || !Init()) CloseSoon();
}

bool BuyBoosterScreen::Init() {
  // ReInit runs Init again on the same buttons; without this the old listeners would stay and one
  // tap would be handled twice.
  Unhook();
  _purchaseWrapper = std::make_unique<PurchaseWrapper>(*this);
  if (_booster->Type == Game::BoosterType::Shield) {
    Var::SetShieldBoosterOfferShown(true);
    Var::SetShieldBoosterLevel(Var::CurrentLevel());
    Game::GlobalEventDispatcher::Instance().Dispatch(Game::ShouldUpdateShieldsLabelEvent{});
  }
  if (!SetupBoosterButton()) return false;
  SetupContinueButton(Remote::FreeTryGun() && _booster->Type == Game::BoosterType::Weapon);
  return true;
}

bool BuyBoosterScreen::SetupBoosterButton() {
  if (auto* t = boosterName.GetAlive()) t->SetText(ScreenServices::Localised(_booster->Name));
  // Cleared before the old content is removed, since this raw pointer refers to a component on it.
  // If setup then fails, Latch sees null and refuses choices.
  _boosterTemplate = nullptr;
  Platform::GameObject* slot = boosterTemplateParent.GetAlive();
  Platform::Transform* parent = slot ? &slot->GetTransform() : nullptr;
  if (parent) Game::TransformExtension::RemoveChildrenImmediate(*parent);
  Platform::GameObject* content =
      _booster->BuyMenuTemplatePrefab.empty()
          ? nullptr
          : Platform::Instantiate(Platform::Template{_booster->BuyMenuTemplatePrefab}, parent);
  _templateObject = content;
  _boosterTemplate = content ? content->GetComponent<IBoosterTemplate>() : nullptr;
  if (!_boosterTemplate) {
    Platform::Log::Error("BuyBoosterScreen: the booster's template \"{}\" has no booster content; closing",
                         _booster->BuyMenuTemplatePrefab);
    return false;
  }
  const bool weapon = _booster->Type == Game::BoosterType::Weapon;
  // The cast singles out the gun template; other content passes this check untouched.
  if (auto* gun = dynamic_cast<NewGunBoosterTemplate*>(_boosterTemplate); gun && !gun->SkinInfo()) {
    Platform::Log::Error("BuyBoosterScreen: a try gun offer without a gun; closing");
    return false;
  }
  const std::string placement = weapon ? kWeaponPlacement : kShieldPlacement;
  ScreenServices::SlotOnScreen({placement});

  const bool hasCount = _boosterTemplate->HasCount();
  const bool canBuy = _boosterTemplate->CanBePurchased();
  // Shields have a count, so they get the numbered video button and a purchase button; the try gun
  // gets the plain video button alone.
  SetActive(adsButton, !hasCount);
  SetActive(adsWithNumbersButton, hasCount);
  SetActive(purchaseButton, canBuy);
  Platform::Handle<BuyBoosterScreen> self(this);
  // The free switch affects weapon offers only and replaces the video and purchase buttons set
  // just above, so this block must follow them.
  if (Remote::FreeTryGun() && weapon) {
    SetActive(adsButton, false);
    SetActive(adsWithNumbersButton, false);
    SetActive(purchaseButton, false);
    SetActive(_getFreeButton, true);
    if (auto* b = _getFreeButton.GetAlive())
      b->onClick.AddListener([self] {
        if (auto* s = self.GetAlive()) s->OnGetFreeWeapon();
      });
  } else {
    SetActive(_getFreeButton, false);
    if (canBuy) {
      if (auto* t = purchaseCounterText.GetAlive())
        t->SetText(PlusCount(_boosterTemplate->GetCountForPurchase()));
      const std::string product = _boosterTemplate->GetPurchaseId();
      if (auto* t = purchasePriceText.GetAlive()) PriceTextHelper::CreatePriceTextWrapper(*t, product);
      if (auto* b = purchaseButton.GetAlive())
        b->onClick.AddListener([self, product] {
          BuyBoosterScreen* s = self.GetAlive();
          // Stops a purchase from starting once another choice has been made. Starting one doesn't
          // latch, so a purchase that isn't completed leaves the other choices open.
          if (!s || s->_chosen || !s->_purchaseWrapper) return;
          s->_purchaseWrapper->StartPurchase(
              product,
              [self] {
                if (auto* screen = self.GetAlive()) screen->OnPurchased();
              },
              [] {});
        });
    }
  }
  if (hasCount)
    if (auto* t = adsCounterText.GetAlive()) t->SetText(PlusCount(_boosterTemplate->GetCountForAds()));
  // Remembered so that Unhook removes the handler from the same button, even if the next booster
  // uses the other one.
  _videoButton = hasCount ? adsWithNumbersButton : adsButton;
  if (auto* v = _videoButton.GetAlive()) {
    v->Init(placement);
    v->VideoWatched.Add(Game::Handler<bool>::Bind(*this, &BuyBoosterScreen::OnVideo));
  }
  return true;
}

void BuyBoosterScreen::SetupContinueButton(bool freeTryGun) {
  // The button starts hidden and appears after the remote delay. A free try gun returns here, so
  // that offer has no "no thanks" choice.
  SetActive(continueButton, false);
  if (freeTryGun) return;
  ButtonNoThanks* no = continueButton.GetAlive();
  if (!no) return;
  no->SetTextToNoThanks();
  no->SetSmall();
  Platform::Handle<BuyBoosterScreen> self(this);
  _continueButtonSequence = Platform::Tweens::DelayedCall(
      Remote::DelayContinueBoosters(),
      [self] {
        if (auto* s = self.GetAlive()) s->ShowContinueButton();
      },
      true);
  // The listener can be added at once because the button is still inactive until the delay ends.
  if (auto* b = no->GetButton())
    b->onClick.AddListener([self] {
      if (auto* s = self.GetAlive()) s->OnContinueButton();
    });
}

void BuyBoosterScreen::ShowContinueButton() {
  // Set together with the button's appearance, so back is not enabled here any sooner than "no
  // thanks" is.
  CloseOnBack = true;
  if (auto* no = continueButton.GetAlive()) {
    no->GetGameObject().SetActive(true);
    if (auto* a = no->GetGameObject().GetComponent<Platform::Animator>()) {
      // Clears a leftover "Normal" trigger so it can't compete with the entrance animation.
      a->ResetTrigger("Normal");
      a->SetTrigger("on_in");
    }
  }
}

// Lets one choice through per offer. If a video succeeds and "no thanks" is tapped before the
// screen is gone, the tap returns false: OnCanceled is not called and the offer is not also logged
// as skipped.
bool BuyBoosterScreen::Latch() {
  if (_chosen || !_boosterTemplate || IsClosing()) {
    if (_chosen) Platform::Log::Warning("BuyBoosterScreen: a second choice is dropped");
    return false;
  }
  _chosen = true;
  return true;
}

void BuyBoosterScreen::OnVideo(bool success) {
  // Success is tested before Latch, so a failed video uses up nothing and the player can still try
  // again or decline.
  if (!success || !Latch()) return;
  _boosterTemplate->OnVideoSuccess();
  Close();
}

void BuyBoosterScreen::OnContinueButton() {
  if (!Latch()) return;
  _boosterTemplate->OnCanceled();
  Close();
}

void BuyBoosterScreen::OnGetFreeWeapon() {
  if (!Latch()) return;
  // The free gun takes the same path as a watched video, so the grant and the analytics entry are
  // identical.
  _boosterTemplate->OnVideoSuccess();
  Close();
}

// What the product grants is the store's; the screen only closes.
void BuyBoosterScreen::OnPurchased() {
  if (!Latch()) return;
  Close();
}

void BuyBoosterScreen::Unhook() {
  // Must bind the same object and method as the Add in SetupBoosterButton to match it. On the
  // first Init _videoButton is still empty and this is skipped.
  if (auto* v = _videoButton.GetAlive()) v->VideoWatched.RemoveLast(Game::Handler<bool>::Bind(*this, &BuyBoosterScreen::OnVideo));
  _videoButton = {};
  for (Platform::Button* b : {purchaseButton.GetAlive(), _getFreeButton.GetAlive()})
    if (b) b->onClick.RemoveAllListeners();
  if (auto* no = continueButton.GetAlive())
    if (auto* b = no->GetButton()) b->onClick.RemoveAllListeners();
  _continueButtonSequence.Kill();
}

void BuyBoosterScreen::Close() {
  // Keeps a pending delay from revealing the continue button on a closing screen.
  _continueButtonSequence.Kill();
  BaseScreen::Close();
}

void BuyBoosterScreen::OnDestroy() {
  Unhook();
  // The wrapper was built with a reference to this screen, so it is released before the base class
  // tears down.
  _purchaseWrapper.reset();
  BaseScreen::OnDestroy();
}

}  // namespace UI
