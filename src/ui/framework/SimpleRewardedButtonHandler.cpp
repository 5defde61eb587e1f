/*
 * Ties a button to one ad placement: Init stores the placement and hooks the click, LateUpdate
 * polls availability through ScreenServices, and OnClick starts the video. Until Init has run, the
 * state stays unavailable and taps do nothing. _pending spans the time from the request to its
 * result.
 */
#include "ui/framework/SimpleRewardedButtonHandler.h"

#include "platform/engine/Time.h"
#include "ui/framework/FlyText.h"
#include "ui/framework/ScreenServices.h"

namespace UI {

void SimpleRewardedButtonHandler::Init(const std::string& place) {
  _initialized = true;
  _adPlace = place;
  if (auto* b = _button.GetAlive()) {
    // The stored id lets a repeated Init swap its own listener; otherwise one tap would run
    // OnClick twice.
    if (_clickListener != 0) b->onClick.RemoveListener(_clickListener);
    _clickListener = b->onClick.AddListener([this] { OnClick(); });
  }
  _isCanShowReward = ScreenServices::CanShowRewarded(_adPlace);
}

void SimpleRewardedButtonHandler::Start() { SetShouldPump(_shouldPump); }

void SimpleRewardedButtonHandler::SetShouldPump(bool pump) {
  _shouldPump = pump;
  if (auto* a = _animator.GetAlive()) a->SetBool("normal_is_pump", pump);
}

void SimpleRewardedButtonHandler::UpdateState() {
  _isCanShowReward = _initialized && ScreenServices::CanShowRewarded(_adPlace);
}

void SimpleRewardedButtonHandler::LateUpdate() {
  // The timer starts at 0, so the first frame checks at once.
  _updateTimer -= Platform::Time::UnscaledDeltaTime();
  if (_updateTimer <= 0) {
    UpdateState();
    _updateTimer = _updateFrequency;
  }
  if (auto* g = _watchAdObject.GetAlive()) g->SetActive(_isCanShowReward);
  if (auto* g = _watchAdLoadingObject.GetAlive()) g->SetActive(!_isCanShowReward);
}

void SimpleRewardedButtonHandler::OnClick() {
  if (!_initialized || _pending) return;
  // Asks again, because the polled flag can be up to one interval old.
  if (ScreenServices::CanShowRewarded(_adPlace)) {
    _pending = true;
    // A weak reference, so a waiting callback does not keep the cell alive after OnDestroy resets
    // it.
    std::weak_ptr<SimpleRewardedButtonHandler*> alive = _alive;
    ScreenServices::ShowRewarded(_adPlace, [alive](bool success) {
      auto self = alive.lock();
      if (!self || !*self) return;
      (*self)->_pending = false;
      (*self)->VideoWatched.Invoke(success);
    });
    return;
  }
  if (_adsNotAvailableText.Valid()) {
    if (auto* b = _button.GetAlive())
      FlyText::Spawn(_adsNotAvailableText, b->GetGameObject(), ScreenServices::Localised("noads"));
  }
}

void SimpleRewardedButtonHandler::OnDestroy() {
  *_alive = nullptr;
  _alive.reset();
}

}  // namespace UI
