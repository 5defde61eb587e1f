#pragma once
// A button that shows a rewarded video. It polls the video's availability on
// unscaled time and shows its "watch" or "loading" object to match; a tap
// with no video ready shows the "noads" notice. The owning screen grants the
// reward in VideoWatched.
//
// A second Init replaces the placement (one video per tap); taps while a
// video is pending are ignored; a result that arrives after the button is
// gone is dropped.
#include <memory>
#include <string>

#include "core/events/HandlerList.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scenes.h"
#include "platform/ui/Button.h"

namespace UI {

class SimpleRewardedButtonHandler final : public Platform::Component {
 public:
  SimpleRewardedButtonHandler() { SetFrameHooks(kLateUpdate); }

  Game::HandlerList<bool> VideoWatched;
  Platform::Handle<Platform::Button> _button;
  Platform::Handle<Platform::Animator> _animator;
  Platform::Handle<Platform::GameObject> _watchAdObject;
  Platform::Handle<Platform::GameObject> _watchAdLoadingObject;
  float _updateFrequency = 1.0f;  // seconds of real time between availability checks
  bool _shouldPump = true;
  Platform::Template _adsNotAvailableText;

  void Init(const std::string& place);
  void UpdateState();
  void SetShouldPump(bool pump);
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

  [[nodiscard]] Platform::Button* GetButton() const { return _button.GetAlive(); }
  [[nodiscard]] bool CanShowReward() const noexcept { return _isCanShowReward; }
  [[nodiscard]] bool VideoPending() const noexcept { return _pending; }
  [[nodiscard]] const std::string& Placement() const noexcept { return _adPlace; }
  void OnClick();

 private:
  std::string _adPlace;
  float _updateTimer = 0;
  bool _isCanShowReward = false;
  bool _initialized = false;
  bool _pending = false;
  Platform::ListenerId _clickListener = 0;
  // Cleared when the button goes, so a late result finds nobody.
  std::shared_ptr<SimpleRewardedButtonHandler*> _alive = std::make_shared<SimpleRewardedButtonHandler*>(this);
};

}  // namespace UI
