/*
 * Plays the win screen's progress bar and, once it is full, the offer of the reward behind it.
 * Init picks the behaviour that holds storage and reward, saves the advanced step at once and
 * fixes the start and end fill; Update then only animates between them in unscaled time and hands
 * over to Out. Out either finishes or shows the reward, which Skip, OnGet or FreeGet settles,
 * _taken letting only the first answer count. These paths meet in Finish, which fires Finished
 * once.
 */
#include "ui/results/Progress.h"

#include "core/audio/AudioManager.h"
#include "core/data/Var.h"
#include "core/remote/RemoteConfigWrapper.h"
#include "platform/animation/AnimatorWaits.h"
#include "platform/engine/Time.h"
#include "platform/tween/Tweens.h"
#include "ui/framework/HandleActive.h"
#include "ui/framework/ScreenServices.h"
#include "ui/hud/LevelProgressScreen.h"
#include "ui/results/WinScreen.h"

namespace UI::WinScreenElements {

namespace {
using Game::Var;
using Remote = Game::Configs::RemoteConfigWrapper;
constexpr float kStartDelay = 0.5f;  // seconds of real time before the bar moves
int Size(const std::optional<std::vector<int32_t>>& list) { return list ? static_cast<int>(list->size()) : 0; }
}  // namespace

// The cast cuts the fraction off: two steps of three read 66%, and 100% appears only at a full
// bar.
std::string Progress::Label(float value) { return std::to_string(static_cast<int>(value * 100)) + "%"; }

Platform::Animator* Progress::BarAnimator() const {
  return (_helicopter ? _helicopterAnimator : _chestAnimator).GetAlive();
}

void Progress::Init(WinScreen& screen) {
  _parentScreen = &screen;
  // Back stays blocked until ShowNoThanks turns it on, together with the button that does the
  // same.
  screen.CloseOnBack = false;
  _helicopter = HelicopterTurn();
  if (_helicopter)
    _screenBehaviour = std::make_unique<HelicopterProgressBehaviour>();
  else
    _screenBehaviour = std::make_unique<NormalProgressBehaviour>(_dummyPrefab);
  // With no reward left Finished fires inside Init, so listeners have to be attached before Init
  // is called.
  if (!_screenBehaviour->HasReward()) {
    Finish();
    return;
  }
  // A stored -1 is replaced by a count worked out from outfits already owned or skipped. With 11
  // seen, a start after 2 and a frequency of 3, it becomes (11 - 2 - 3) / 3 = 2.
  if (Var::SkippedHelicopterProgress() == -1) {
    const int frequency = std::max(1, Remote::WinscreenHelicopterFrequency());
    const int seen = Size(Var::GetOwnedCharacters()) + static_cast<int>(Var::GetSkipCharacters().size());
    Var::SetSkippedHelicopterProgress((seen - Remote::WinscreenHelicopterStartAfter() - 3) / frequency);
  }
  const bool helicopterGroup = HelicopterTurn();
  SetActive(_chest, !helicopterGroup);
  SetActive(_helicopterProgressParent, helicopterGroup);

  // With 2 of 5 steps stored the bar runs from 0.4 to 0.6 and 3 is saved. With 4 of 5 it runs from
  // 0.8 to 1, 5 is saved and the reward is due. If that reward is left unanswered, the next win
  // reads 5 and the bar stands at 1 throughout. The min calls also hold the fill at 1 when the
  // stored step exceeds the maximum.
  const int a = _screenBehaviour->GetRewardProgressStep();
  const int b = _screenBehaviour->GetMaxProgressSteps();
  const int p = std::min(a + 1, b);
  _shouldShowReward = a + 1 >= b;
  _rewardProgressFrom = static_cast<float>(std::min(a, b)) / static_cast<float>(b);
  _rewardProgressTo = _shouldShowReward ? 1.0f : static_cast<float>(p) / static_cast<float>(b);
  Show(_rewardProgressFrom);
  // A full bar stays stored while its reward is due.
  _screenBehaviour->SetRewardProgressStep(p);
  _rewardProgressTimer = 0;
  _startDelay = kStartDelay;
}

void Progress::Show(float value) {
  auto* image = (_helicopter ? _rewardProgressImageHelicopter : _rewardProgressImage).GetAlive();
  auto* label = (_helicopter ? _rewardProgressLabelHelicopter : _rewardProgressLabel).GetAlive();
  if (image) image->SetFillAmount(value);
  if (label) label->SetText(Label(value));
}

void Progress::Update() {
  // Without a behaviour Init has not run yet, so there is nothing to animate.
  if (_finished || !_screenBehaviour) return;
  const float dt = Platform::Time::UnscaledDeltaTime();
  if (_startDelay > 0) {
    _startDelay -= dt;
    // The frame that uses up the delay falls through and already moves the bar.
    if (_startDelay > 0) return;
    _advancing = true;
    if (auto* label = (_helicopter ? _rewardProgressLabelHelicopter : _rewardProgressLabel).GetAlive())
      _labelTween = Platform::Tweens::Scale(label->GetGameObject().GetTransform(), _textScaleValue, _textScaleDuration)
                        .SetUpdate(true);
  }
  if (!_advancing) return;
  _rewardProgressTimer += dt;
  // A time of zero or less fills the bar in one frame and avoids the division.
  const float t = _rewardProgressTime > 0 ? std::min(1.0f, _rewardProgressTimer / _rewardProgressTime) : 1.0f;
  Show(_rewardProgressFrom + (_rewardProgressTo - _rewardProgressFrom) * t);
  if (t < 1.0f) return;
  // Cleared before Out starts, because Update keeps being called and would otherwise start the
  // routine again on the next frame.
  _advancing = false;
  if (auto* label = (_helicopter ? _rewardProgressLabelHelicopter : _rewardProgressLabel).GetAlive())
    _labelTween = Platform::Tweens::Scale(label->GetGameObject().GetTransform(), 1.0f, _textScaleDuration).SetUpdate(true);
  StartCoroutine(Out());
}

Platform::Routine Progress::Out() {
  co_await Platform::WaitForSecondsRealtime(_delayAfterProgress);
  // A bar without an animator skips the fade and goes straight on to the result.
  if (Platform::Animator* animator = BarAnimator()) {
    animator->SetTrigger("Disappear");
    co_await Platform::WaitForAnimatorState(animator, "Finished");
  }
  if (!_shouldShowReward) {
    Finish();
    co_return;
  }
  // ShowReward also picks the skin that GiveReward and SkipReward act on later, so it has to come
  // before either button can be answered.
  if (Platform::GameObject* holder = _dummyHolder.GetAlive()) _screenBehaviour->ShowReward(*holder);
  SetActive(_chest, false);
  SetActive(_helicopterProgressParent, false);
  const bool h = HelicopterTurn();
  const bool free = h ? Remote::FreeHelicopterSkin() : Remote::FreeCustomization();
  if (free) {
    SetActive(_noThanksButton, false);
    SetActive(_getButton, false);
    SetActive(_getFreeButton, true);
    if (auto* b = _getFreeButton.GetAlive()) {
      // The listener holds a handle instead of this, so a click that outlives the component does
      // nothing.
      Platform::Handle<Progress> self(this);
      b->onClick.AddListener([self] {
        if (auto* p = self.GetAlive()) p->FreeGet();
      });
    }
  } else {
    SetActive(_getButton, true);
    SetActive(_getFreeButton, false);
    Platform::Handle<Progress> self(this);
    _noThanksTween = Platform::Tweens::DelayedCall(
        _noThanksDelayInSeconds,
        [self] {
          if (auto* p = self.GetAlive()) p->ShowNoThanks();
        },
        true);
  }
  SetActive(_rewardGO, true);
  if (auto* title = _rewardTitleText.GetAlive())
    title->SetText(ScreenServices::Localised(_screenBehaviour->GetProgressTitleId()));
  // Started without being awaited: the sound and the video button must not wait for the popup to
  // reach its idle pose.
  StartCoroutine(StarsAtIdle());
  Game::AudioManager::Play("OutfitUnlock");
  const char* placement = h ? kHelicopterPlacement : kClothesPlacement;
  ScreenServices::SlotOnScreen({placement});
  if (auto* get = _getButton.GetAlive()) {
    get->Init(placement);
    get->VideoWatched.Add(Game::Handler<bool>::Bind(*this, &Progress::OnGet));
  }
  LevelProgressScreen::HideProgress();
}

Platform::Routine Progress::StarsAtIdle() {
  Platform::GameObject* reward = _rewardGO.GetAlive();
  co_await Platform::WaitForAnimatorState(reward ? reward->GetComponent<Platform::Animator>() : nullptr, "PopUpIdle");
  SetActive(_starsPrefab, true);
}

void Progress::ShowNoThanks() {
  WinScreen* screen = _parentScreen.GetAlive();
  // The delay can run out after the reward was taken, and the way out must not appear then.
  if (!screen || _taken || _finished) return;
  _noThanksShown = true;
  screen->CloseOnBack = true;
  screen->OnBackButtonPressed.Add(Game::Handler<>::Bind(*this, &Progress::Skip));
  if (auto* b = _noThanksButton.GetAlive()) {
    b->GetGameObject().SetActive(true);
    b->SetSmall();
    b->SetText(ScreenServices::Localised("winscreen_newoutfit_no"));
    if (auto* button = b->GetButton()) {
      Platform::Handle<Progress> self(this);
      button->onClick.AddListener([self] {
        if (auto* p = self.GetAlive()) p->Skip();
      });
    }
  }
}

void Progress::Skip() {
  // Back and the button both lead here, so the flag is set before the reward is touched and a
  // second press is ignored.
  if (_taken || _finished) return;
  _taken = true;
  _screenBehaviour->SkipReward();
  _screenBehaviour->CompleteReward();
  Finish();
}

void Progress::OnGet(bool success) {
  // A failed video leaves the handler bound and the offer open, so the player can try again or
  // decline.
  if (!success || _taken || _finished) return;
  _taken = true;
  Game::AudioManager::Play("OutfitChanged");
  _screenBehaviour->GiveReward();
  _screenBehaviour->CompleteReward();
  if (auto* get = _getButton.GetAlive()) {
    get->VideoWatched.RemoveLast(Game::Handler<bool>::Bind(*this, &Progress::OnGet));
    get->GetGameObject().SetActive(false);
  }
  if (Platform::GameObject* equipped = _equipped.GetAlive()) {
    equipped->SetActive(true);
    equipped->GetTransform().SetLocalScale({0, 0, 0});
    _labelTween = Platform::Tweens::Scale(equipped->GetTransform(), 1.0f, 0.15f).SetUpdate(true);
    if (auto* animator = equipped->GetComponent<Platform::Animator>()) animator->SetTrigger("Checkpoint");
  }
  // The delayed button may still be pending; it must not turn up during the second in which the
  // equipped sign is shown.
  _noThanksTween.Kill();
  SetActive(_noThanksButton, false);
  if (WinScreen* screen = _parentScreen.GetAlive())
    screen->OnBackButtonPressed.RemoveLast(Game::Handler<>::Bind(*this, &Progress::Skip));
  Platform::Handle<Progress> self(this);
  _endTween = Platform::Tweens::DelayedCall(
      1.0f,
      [self] {
        if (auto* p = self.GetAlive()) p->Finish();
      },
      true);
}

void Progress::FreeGet() {
  if (auto* b = _getFreeButton.GetAlive()) {
    // Unhooked before the reward is given, so a second tap has no listener to reach.
    b->onClick.RemoveAllListeners();
    b->GetGameObject().SetActive(false);
  }
  OnGet(true);
}

void Progress::Finish() {
  // Finish is reached from Init, Out, Skip and the delayed call after OnGet; the guard keeps
  // Finished from firing twice.
  if (_finished) return;
  _finished = true;
  _advancing = false;
  if (WinScreen* screen = _parentScreen.GetAlive())
    screen->OnBackButtonPressed.RemoveLast(Game::Handler<>::Bind(*this, &Progress::Skip));
  if (auto* b = _noThanksButton.GetAlive())
    if (auto* button = b->GetButton()) button->onClick.RemoveAllListeners();
  _noThanksTween.Kill();
  SetActive(_rewardGO, false);
  Finished.Invoke();
}

void Progress::OnDestroy() {
  // Pending tweens are stopped with the component, as they scale its objects or call back into it.
  _noThanksTween.Kill();
  _labelTween.Kill();
  _endTween.Kill();
}

}  // namespace UI::WinScreenElements
