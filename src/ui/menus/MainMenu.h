#pragma once
// The home screen before a classic level: start button, five bottom buttons
// (bank, garage, outfits, weapons, map), each locked until its condition
// holds, the offer and live-event banners or the logo, and the SDK's
// cross-promotion. Every time it comes back from a popup it sets itself up
// afresh, so each button holds exactly one action.
#include "core/events/HandlerList.h"
#include "meta/events/EventBusEvents.h"
#include "platform/ui/Button.h"
#include "ui/framework/BaseScreen.h"
#include "ui/framework/LockableButton.h"

namespace UI {

class MainMenu final : public BaseScreen {
 public:
  Game::HandlerList<> StartClicked;

  Platform::Handle<Platform::Button> _startButton;
  Platform::Handle<Platform::GameObject> _customizeUi;
  Platform::Handle<LockableButton> bankButton;
  Platform::Handle<LockableButton> garageButton;
  Platform::Handle<LockableButton> lookButton;
  Platform::Handle<LockableButton> gunsButton;
  Platform::Handle<LockableButton> _mapButton;
  Platform::Handle<Platform::GameObject> _tolvPromo;
  Platform::Handle<Platform::GameObject> _starterPackBanner;
  Platform::Handle<Platform::GameObject> _gunOfferBanner;
  Platform::Handle<Platform::GameObject> _eventBanner;
  Platform::Handle<Platform::GameObject> _logo;

  [[nodiscard]] bool StarterPackShown() const noexcept { return _starterPackShown; }
  [[nodiscard]] bool GunOfferShown() const noexcept { return _gunOfferShown; }

  void Awake() override;
  void Start() override;
  void Show() override;
  void AfterShown() override;
  void Activate() override;
  void Deactivate() override;
  void OnCloseAnimationFinished() override;
  void OnDestroy() override;
  [[nodiscard]] bool ShouldHideTolvkitBanner() const override { return true; }
  [[nodiscard]] Game::UIScreens GetScreenType() const override { return Game::UIScreens::MainMenu; }

  static void UpdateBottomButtonUnlock(LockableButton& button, bool unlocked) { button.SetLocked(!unlocked); }
  void OnStartClick() { StartClicked.Invoke(); }

 private:
  void SetupButtons();
  void SetupBottomButton(LockableButton* button, const char* icon, void (*action)(), bool unlocked);
  void CleanupButtons();
  void SetupOfferBanners();
  void SetupEventBanners();
  void FinishWaitingEvent();
  void UpdateTolvPromo();
  void AddBusListeners();
  void RemoveBusListeners();
  void OnNewWaitingEvent(const Game::NewWaitingEventAppeared&);
  void OnEventWaitsToFinish(const Game::EventWaitsToFinish&);

  bool _starterPackShown = false;
  bool _gunOfferShown = false;
};

}  // namespace UI
