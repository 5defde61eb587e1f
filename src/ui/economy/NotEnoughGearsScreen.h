#pragma once
// Shown when the player lacks gears: gears are won in live events, so it
// offers to play the running event or counts down to the next one. In its
// tutorial form (after the gears tutorial) it shows neither, only a button
// that closes it.
#include "meta/events/EventBusEvents.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/framework/PopupScreen.h"

namespace UI {

class NotEnoughGearsScreen final : public PopupScreen {
 public:
  static inline constexpr const char* kEventScene = "City";
  static inline constexpr float kSceneFade = 0.4f;  // seconds
  static inline constexpr const char* kStartType = "not_enough_gears_popup";

  Platform::Handle<Platform::Button> _closeButton;
  Platform::Handle<Platform::Text> _timerText;
  Platform::Handle<Platform::GameObject> _timerGO;
  Platform::Handle<Platform::Button> _playEventButton;
  Platform::Handle<Platform::Button> _tutorialButton;

  void Show() override;
  // The back key, then the buttons and the countdown.
  void Update() override;
  void Close() override;
  void OnDestroy() override;
  [[nodiscard]] Game::UIScreens GetScreenType() const override { return Game::UIScreens::NotEnoughGears; }

  void SetTutorial();
  [[nodiscard]] bool IsTutorial() const noexcept { return _isTutorial; }

 private:
  void OnCloseButtonClick();
  void GoToEvent();
  void DeInit();
  void UpdateState();
  void OnNewWaitingEvent(const Game::NewWaitingEventAppeared&);

  bool _isTutorial = false;
  bool _listening = false;
  bool _left = false;  // went to the event: the buttons are dead
};

}  // namespace UI
