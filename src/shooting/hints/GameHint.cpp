/*
 * Plays one hint on its widget and reports when it is over. Show writes the text, fires an
 * animator trigger and arms a short wait; Update runs the wait down, then polls the animator and
 * raises HintAnimationFinished once it is back in the hidden state. The longer Show also starts a
 * countdown that ends in DestroyHint and can pin the widget to a world point. SetParts has to come
 * before Show, or there is no label to fill and no animation to play.
 */
#include "shooting/hints/GameHint.h"

#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shooting/display/ScreenPlacement.h"

namespace Game {

namespace {

bool IsCoverTitle(GameHint::HintType type) {
  const int v = static_cast<int>(type);
  return v >= static_cast<int>(GameHint::HintType::CoverSuperkill) &&
         v <= static_cast<int>(GameHint::HintType::CoverBridgeKill);
}

const char* TriggerOf(GameHint::HintType type) {
  switch (type) {
    case GameHint::HintType::Rampage:
    case GameHint::HintType::Checkpoint:
      return "Show2";
    case GameHint::HintType::HostageTutorial:
      return "ShowHostage";
    // Only the first three cover titles have this trigger; the building, loader, trap and bridge
    // kills fall through to the default "Show".
    case GameHint::HintType::CoverSuperkill:
    case GameHint::HintType::CoverExterminator:
    case GameHint::HintType::CoverDeathAngel:
      return "ShowCover";
    default:
      return "Show";
  }
}

}  // namespace

const char* ToString(GameHint::HintType type) {
  static constexpr const char* kNames[GameHint::kHintTypeCount] = {
      "HeadShot",       "Rampage",           "DoubleKill",      "TripleKill",        "KillingSpree",
      "Checkpoint",     "HostageTutorial",   "SingleKill",      "CoverSuperkill",    "CoverExterminator",
      "CoverDeathAngel", "CoverBuildingKill", "CoverLoaderKill", "CoverTrapKill",     "CoverBridgeKill"};
  const int v = static_cast<int>(type);
  return (v >= 0 && v < GameHint::kHintTypeCount) ? kNames[v] : "Unknown";
}

void GameHint::SetParts(Platform::Text* text, Platform::Animator* animator) {
  _text = text;
  _animator = animator;
}

void GameHint::Show(HintType type, const HintTexture& texture) {
  _currentType = type;
  _shownText = texture.text;
  if (Platform::Text* text = _text.Get()) text->SetText(texture.text);
  if (Platform::Animator* animator = _animator.Get()) {
    // Cover titles, values 8 to 14, animate in Normal mode and follow the game's time scale; the
    // other kinds ignore it.
    animator->SetUpdateMode(IsCoverTitle(type) ? Platform::AnimatorUpdateMode::Normal
                                               : Platform::AnimatorUpdateMode::UnscaledTime);
    animator->SetTrigger(TriggerOf(type));
  }
  // The trigger has not taken effect yet, so the animator may still report the hidden state of the
  // previous hint. The next Update only lowers this to 0, and the one after it is the first to
  // test the state.
  _finishWait = 1;
}

void GameHint::Show(HintType type, const HintTexture& texture, float lifetime, bool preserveWorldPosition,
                    const Platform::Vector3& worldPosition) {
  Show(type, texture);
  _lifetime = lifetime;
  _preserveWorldPosition = preserveWorldPosition;
  _worldPosition = worldPosition;
  _isLifetime = true;
}

void GameHint::DestroyHint() {
  if (_destroyed) return;
  // Set before the event, so a handler that calls DestroyHint again returns at once.
  _destroyed = true;
  OnHintDestroyed.Invoke(*this);
  Platform::Engine::Current().Destroy(&GetGameObject());
}

void GameHint::Update() {
  if (_finishWait > 0) {
    --_finishWait;
  } else if (_finishWait == 0) {
    Platform::Animator* animator = _animator.Get();
    // Without an animator there is nothing to wait for.
    if (!animator || animator->CurrentStateName(0) == kHiddenState) {
      // Cleared before the event because a handler may call Show on this same widget and arm the
      // wait again; clearing it afterwards would lose that.
      _finishWait = -1;
      HintAnimationFinished.Invoke(*this);
    }
  }
  if (!_isLifetime) return;
  _lifetime -= Platform::Time::DeltaTime();
  if (_lifetime <= 0) {
    _isLifetime = false;
    DestroyHint();
    return;
  }
  if (_preserveWorldPosition)
    if (Platform::RectTransform* rect = Platform::RectTransform::Of(GetGameObject()))
      ScreenPlacement::PlaceOverWorldPoint(*rect, _worldPosition);
}

}  // namespace Game
