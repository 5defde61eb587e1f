/*
 * Carries a screen from its first show to the destruction of its object. Show fills the list of
 * header widgets and registration the list of animators, which Close later reads, so animators
 * have to be registered before closing starts. Two flags keep the end from running twice: _closing
 * turns away repeated Close calls and _finished repeated completions. Update passes the back key
 * to OnBack, except in the frame number last stored by Show or Activate.
 */
#include "ui/framework/BaseScreen.h"

#include "core/settings/GlobalSettings.h"
#include "platform/animation/AnimatorWaits.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "ui/framework/ScreenManager.h"
#include "ui/framework/ScreenServices.h"

namespace UI {

using Platform::Log::Info;

void BaseScreen::Show() {
  ScreenManager* manager = ScreenManager::Instance();
  for (auto& [id, parent] : GetUsedComponentsDictionary()) {
    if (!manager || !parent) continue;
    Platform::Template tpl = manager->GetComponent(id);
    if (!tpl.Valid()) {
      // A missing template costs only this widget; the loop goes on and GetUIComponent returns
      // null for the id.
      Platform::Log::Error("Screen {}: no template for the header widget {}; skipped", ToString(GetScreenType()),
                           ToString(id));
      continue;
    }
    Platform::GameObject* widget = Platform::Engine::Current().Instantiate(tpl, &parent->GetTransform());
    if (widget) _instantiatedComponents.emplace_back(id, widget);
  }
  if (ShouldHideTolvkitBanner()) {
    // Marks that this screen hid the banner itself, so a screen closed without having been shown
    // does not bring it back.
    _controlOverTolvkitBanner = true;
    HideTolvkitBanner();
  }
  IgnoreBackThisFrame();
}

void BaseScreen::Activate() {
  GetGameObject().SetActive(true);
  IgnoreBackThisFrame();
  Activated.Invoke(*this);
}

void BaseScreen::Deactivate() {
  GetGameObject().SetActive(false);
  Deactivated.Invoke(*this);
}

void BaseScreen::Close() {
  if (_closing) return;
  _closing = true;
  Info("BaseScreen Close {}", GetGameObject().Name());
  // An inactive screen runs no routines: a covered screen closes at once.
  if (_screenAnimators.empty() || !GetGameObject().ActiveInHierarchy()) {
    // With no animators CloseWithAnimation would start no routine, and nothing would ever complete
    // the close, so that case ends here as well.
    OnCloseAnimationFinished();
    return;
  }
  CloseWithAnimation();
}

void BaseScreen::CloseWithAnimation() {
  Info("BaseScreen CloseWithAnimation");
  // Reset before the routines start, because each of them adds to it.
  _finishedAnimators = 0;
  for (const DisappearAnimationData& data : _screenAnimators) StartCoroutine(SingleCloseAnimation(data));
}

// Takes its data by value: the copy lives in the coroutine across the wait, where a reference into
// _screenAnimators would dangle if the vector grew.
Platform::Routine BaseScreen::SingleCloseAnimation(DisappearAnimationData data) {
  Info("StartSingleCloseAnimation");
  if (Platform::Animator* animator = data.animator.GetAlive()) animator->SetTrigger(data.animationHash);
  co_await Platform::WaitForAnimatorState(data.animator, kFinishedState);
  ++_finishedAnimators;
  Info("BaseScreen {} close animation finished {} {}", GetGameObject().Name(), _finishedAnimators,
       _screenAnimators.size());
  // With two animators the first to finish makes the count 1 of 2 and nothing happens; the second
  // makes it 2 of 2 and completes the close. The size is read at this moment, so an animator
  // registered during closing would raise the target without a routine to reach it.
  if (_finishedAnimators == _screenAnimators.size()) OnCloseAnimationFinished();
}

void BaseScreen::OnCloseAnimationFinished() {
  if (_finished) return;
  _finished = true;
  Info("BaseScreen OnCloseAnimationFinished");
  if (ShouldHideTolvkitBanner() && _controlOverTolvkitBanner) ShowTolvkitBanner();
  Info("BaseScreen after banner");
  // Handlers receive a reference to this screen, so they run before the object is destroyed.
  InvokeClosedEvent();
  DestroySelf();
}

void BaseScreen::HideTolvkitBanner() { ScreenServices::HideBanner(); }

void BaseScreen::ShowTolvkitBanner() {
  // The banner comes back only once the rate popup has been shown, and only
  // while banners are on.
  if (ScreenServices::RatePopupWasShown() && Game::GlobalSettings::Switches.ShowBanners) ScreenServices::ShowBanner();
}

void BaseScreen::InvokeClosedEvent() {
  const size_t count = onClose.Count();
  Info("Invoke closed event {} {}", GetGameObject().Name(), count > 0);
  if (count > 0) {
    Info("Invocation list length: {}", count);
    onClose.Invoke(*this);
  }
  // Clearing the list drops each handler after one close, so a subscriber has to add itself again
  // for another.
  onClose.RemoveAll();
}

void BaseScreen::DestroySelf() {
  // Set by OnDestroy, so an object already torn down from elsewhere is not destroyed a second
  // time.
  if (_isDestroyed) return;
  Platform::Engine::Current().Destroy(&GetGameObject());
}

// An override has to call this one, or DestroySelf loses its guard.
void BaseScreen::OnDestroy() { _isDestroyed = true; }

void BaseScreen::Update() {
  if (!Platform::Engine::Current().GetInput().BackKeyDown()) return;
  // A screen shown in frame 120 ignores a press seen in frame 120 and reacts from frame 121 on.
  if (Platform::Time::FrameCount() == _ignoreBackFrame) return;
  OnBack();
}

void BaseScreen::OnBack() {
  if (CloseOnBack) Close();
}

void BaseScreen::IgnoreBackThisFrame() { _ignoreBackFrame = Platform::Time::FrameCount(); }

bool BaseScreen::RegisterScreenAnimator(Platform::Animator* animator) {
  return RegisterScreenAnimator(animator, TRIGGER_CLOSE_SCREEN(), kCloseTrigger);
}

bool BaseScreen::RegisterScreenAnimator(Platform::Animator* animator, int32_t trigger, std::string_view triggerName) {
  const std::string screen = GetGameObject().Name();
  if (!animator || !animator->Controller()) {
    Platform::Log::Error("Screen {}: a closing animator without a controller; refused", screen);
    return false;
  }
  // Refused here because SingleCloseAnimation would otherwise wait for a state the controller does
  // not have, and the screen could not finish closing.
  if (!animator->HasState(0, Platform::Animator::StringToHash(kFinishedState))) {
    Platform::Log::Error("Screen {}: controller {} has no \"{}\" state; refused", screen,
                         animator->Controller()->name, kFinishedState);
    return false;
  }
  // Without the trigger the closing animation could not be started, though Close would still wait
  // for its end.
  if (!animator->HasParameter(trigger)) {
    // The name serves the log alone; without one the hash is printed.
    Platform::Log::Error("Screen {}: controller {} has no trigger {}; refused", screen, animator->Controller()->name,
                         triggerName.empty() ? std::to_string(trigger) : std::string(triggerName));
    return false;
  }
  animator->SetUpdateMode(Platform::AnimatorUpdateMode::UnscaledTime);
  _screenAnimators.push_back({animator, trigger});
  return true;
}

Platform::GameObject* BaseScreen::GetUIComponent(Game::UIComponents id) const {
  // The first entry with the id decides: if its object is gone the result is null, even when a
  // later entry has the same id.
  for (const auto& [widgetId, widget] : _instantiatedComponents)
    if (widgetId == id) return widget.GetAlive();
  return nullptr;
}

Platform::GameObject* BaseScreen::FindChild(Platform::GameObject& root, const std::string& path) {
  Platform::Transform* t = root.GetTransform().Find(path);
  return t ? &t->GetGameObject() : nullptr;
}

Platform::Text* BaseScreen::GetTextByPath(Platform::GameObject& root, const std::string& path) {
  Platform::GameObject* child = FindChild(root, path);
  return child ? child->GetComponent<Platform::Text>() : nullptr;
}

}  // namespace UI
