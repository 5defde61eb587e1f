#pragma once
// The city's own menu, shown once the camera has flown to the current level:
// play (charged in event energy, which flies from the level bar's counter
// into the button), back to the level scene, the event's info and its
// countdown. Short of energy, play opens the not-enough-energy screen with
// the city's widgets hidden under it. A time-up event is finished from here
// as from the home screen, except while that screen is open.
#include <vector>

#include "meta/events/EventBusEvents.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/framework/BaseScreen.h"

namespace UI {

class EventMainMenu final : public BaseScreen {
 public:
  static inline constexpr const char* kPumpBool = "normal_is_pump";
  static inline constexpr const char* kFlightSound = "EnergyFlightAndCounter";

  Platform::Handle<Platform::Button> _backButton;
  Platform::Handle<Platform::Button> _playButton;
  Platform::Handle<Platform::Button> _infoButton;
  Platform::Handle<Platform::Button> _timerButton;
  Platform::Handle<Platform::Text> _energyText;
  Platform::Handle<Platform::Text> _timerText;
  Platform::Handle<Platform::Text> _timerDescriptionText;
  std::vector<Platform::Handle<Platform::GameObject>> _objectsToToggleOnNoEnergyScreen;
  Platform::Handle<Platform::GameObject> _tolvPromo;
  Platform::Handle<Platform::GameObject> _starterPackBanner;
  Platform::Handle<Platform::GameObject> _gunOfferBanner;

  void Awake() override;
  void Start() override;
  void Show() override;
  void AfterShown() override;
  void Activate() override;
  void Deactivate() override;
  // The back key, then the countdown.
  void Update() override;
  void OnDestroy() override;
  [[nodiscard]] Game::UIScreens GetScreenType() const override { return Game::UIScreens::EventMain; }

  // Energy is flying into the play button; the level loads when it lands.
  [[nodiscard]] bool IsStartingLevel() const noexcept { return _startingLevel; }

 private:
  void BindButtons();
  void UnbindButtons();
  void Listen(bool on);
  void OnEventWaitsToFinish(const Game::EventWaitsToFinish&) { FinishTimeUpEvent(); }
  void FinishTimeUpEvent();
  void UpdateTolvPromo();
  void UpdateOfferBanners();
  void UpdatePump();
  void UpdateTimer();
  void ShowInfo();
  void OnPlay();
  void OpenNoEnergyScreen();
  void OnNoEnergyScreenClosed();
  void StartEventLevel();

  std::vector<Platform::Handle<Platform::GameObject>> _hiddenUnderNoEnergy;
  bool _listening = false;
  bool _startingLevel = false;
};

}  // namespace UI
