#pragma once
// The city's progress dots: one a level of the current wave, grey ahead,
// yellow for the level to play, green behind. After a win the dot of the
// level just won turns green; at the camera's arrival the next one lights.
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/engine/Component.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"
#include "ui/framework/BaseScreen.h"

namespace UI {

class EventMenuPoint final : public Platform::Component {
 public:
  EventMenuPoint() { SetFrameHooks(0); }
  static inline constexpr const char* kCompleteTrigger = "Complete";

  Platform::Handle<Platform::GameObject> _grayState;
  Platform::Handle<Platform::GameObject> _yellowState;
  Platform::Handle<Platform::GameObject> _greenState;
  Platform::Handle<Platform::Animator> _animator;

  // Each shows exactly that state's object.
  void SetGrayState() { SetState(_grayState); }
  void SetYellowState() { SetState(_yellowState); }
  void SetGreenState() { SetState(_greenState); }
  void GoIn();

 private:
  void SetState(const Platform::Handle<Platform::GameObject>& on);
};

class EventProgress final : public BaseScreen {
 public:
  Platform::Handle<Platform::Text> _waveText;
  // At least as many as the longest wave.
  std::vector<Platform::Handle<EventMenuPoint>> _points;

  void Show() override;
  void OnDestroy() override;
  [[nodiscard]] Game::UIScreens GetScreenType() const override { return Game::UIScreens::EventProgress; }

  // The level just won: dots of its wave, its own turning green after `delayBeforeStart` real seconds.
  void StartWinAnimation(float delayBeforeStart);
  // The level to play lights up; a new wave's dots first.
  void GoCurrentDotIn();
  // Dot i hidden past `count`, yellow at `levelIndex`, green before it, grey after.
  void SetupPoints(int levelIndex, int count);

 private:
  [[nodiscard]] EventMenuPoint* Point(int index) const;

  Platform::Tween _winCall;
};

}  // namespace UI
