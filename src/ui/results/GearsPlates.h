#pragma once
// The gears widgets of the win screen: the plate that pays a live-event
// level's gears and plays itself out, and the banner of the running gears
// offer with its countdown.
#include <string>

#include "core/events/HandlerList.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/hud/FlyingMoney.h"

namespace UI::WinScreenElements {

class GearsPlate final : public Platform::Component {
 public:
  GearsPlate() { SetFrameHooks(0); }
  Platform::Handle<Platform::Text> _gearsCountText;
  Platform::Handle<Platform::Animator> _plateAnimator;
  Platform::Handle<Elements::FlyingMoney> _flyingGears;

  Game::HandlerList<> Finished;

  void Init(int earnedGears, Platform::GameObject* gearsLabel);

 private:
  Platform::Routine Run();
  void StartGearsFly();
  int _earnedGears = 0;
};

class GearsBanner final : public Platform::Component {
 public:
  GearsBanner() { SetFrameHooks(kUpdate); }
  Platform::Handle<Platform::Text> _timerText;
  Platform::Handle<Platform::Button> _buttonShow;
  Platform::Handle<Platform::GameObject> _clockIcon;
  Platform::Handle<Platform::GameObject> _lastChanceObject;
  Platform::Handle<Platform::Text> _gearsCountText;

  void Init();
  void UpdateTimer();
  void ShowGearsOfferScreen();
  void OnEnable() override { Init(); }
  void Update() override { UpdateTimer(); }
};

}  // namespace UI::WinScreenElements
