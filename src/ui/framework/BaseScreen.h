#pragma once
// Base of every screen: a template with this component that ScreenManager
// builds on request and destroys once it has closed.
//
// Life: Show (header widgets, banner) → shown, possibly deactivated and
// activated again by popups → Close: each registered animator is sent its
// trigger and the screen waits, on unscaled time, until every one is in its
// "Finished" state → OnCloseAnimationFinished: banner back, onClose once,
// the object destroyed. Close while closing does nothing; a covered
// (inactive) screen runs no routines, so its Close skips the animation.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/events/HandlerList.h"
#include "core/types/UIScreens.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"

namespace UI {

class BaseScreen : public Platform::Component {
 public:
  BaseScreen() { SetFrameHooks(kUpdate); }

  Game::HandlerList<BaseScreen&> onClose;
  Game::HandlerList<BaseScreen&> Activated;
  Game::HandlerList<BaseScreen&> Deactivated;

  bool CloseOnBack = false;

  // The trigger that starts a screen's closing animation.
  static inline constexpr const char* kCloseTrigger = "Disappear";
  static inline constexpr const char* kFinishedState = "Finished";
  [[nodiscard]] static int32_t TRIGGER_CLOSE_SCREEN() { return Platform::Animator::StringToHash(kCloseTrigger); }

  virtual void Show();
  virtual void AfterShown() {}
  virtual void Activate();
  virtual void Deactivate();
  virtual void Close();
  virtual void OnCloseAnimationFinished();
  [[nodiscard]] virtual bool ShouldHideTolvkitBanner() const { return false; }
  // The per-frame step: the back key. Screens that ignore the key replace it.
  void Update() override;
  virtual void OnBack();
  // Header widgets this screen wants, each with the parent it goes under.
  [[nodiscard]] virtual std::vector<std::pair<Game::UIComponents, Platform::GameObject*>>
  GetUsedComponentsDictionary() {
    return {};
  }
  [[nodiscard]] virtual Game::UIScreens GetScreenType() const = 0;

  // Adds an animator whose closing animation Close waits for. Refused (false,
  // logged) when its controller has no "Finished" state on layer 0 or not the
  // trigger. Screen animators run on unscaled time: a screen may close while
  // the game is paused at time scale 0.
  bool RegisterScreenAnimator(Platform::Animator* animator);
  bool RegisterScreenAnimator(Platform::Animator* animator, int32_t trigger, std::string_view triggerName = {});

  [[nodiscard]] Platform::GameObject* GetUIComponent(Game::UIComponents id) const;
  // The text of the child at a '/'-separated path below `root`, or null.
  [[nodiscard]] static Platform::Text* GetTextByPath(Platform::GameObject& root, const std::string& path);
  [[nodiscard]] static Platform::GameObject* FindChild(Platform::GameObject& root, const std::string& path);

  [[nodiscard]] bool IsClosing() const noexcept { return _closing; }
  [[nodiscard]] bool HasFinishedClosing() const noexcept { return _finished; }
  [[nodiscard]] size_t RegisteredAnimatorCount() const noexcept { return _screenAnimators.size(); }
  // The screen ignores a back press in this frame (it was shown or came back
  // in it, so the press belongs to whatever was on top before).
  void IgnoreBackThisFrame();

  void OnDestroy() override;

 protected:
  void HideTolvkitBanner();
  void ShowTolvkitBanner();
  void CloseWithAnimation();
  void InvokeClosedEvent();
  void DestroySelf();
  [[nodiscard]] bool IsDestroyed() const noexcept { return _isDestroyed; }

 private:
  struct DisappearAnimationData {
    Platform::Handle<Platform::Animator> animator;
    int32_t animationHash = -1;
  };
  Platform::Routine SingleCloseAnimation(DisappearAnimationData data);

  std::vector<DisappearAnimationData> _screenAnimators;
  size_t _finishedAnimators = 0;
  bool _controlOverTolvkitBanner = false;
  std::vector<std::pair<Game::UIComponents, Platform::Handle<Platform::GameObject>>> _instantiatedComponents;
  bool _closing = false;
  bool _finished = false;
  bool _isDestroyed = false;
  int64_t _ignoreBackFrame = -1;
};

}  // namespace UI
