#pragma once
// The live-event energy counter of the level bar: shows the displayed energy
// with a pop on change and a marker at the limit; it can fly in, and fly out
// once a change has been shown (driven by its animator's events: 1 arms the
// exit a second later, 0 reports the exit finished).
#include "core/components/AnimationEventHandler.h"
#include "core/events/HandlerList.h"
#include "core/events/ShouldUpdateEnergyLabelEvent.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"

namespace Game::Meta {

class EnergyHeader final : public Platform::Component {
 public:
  EnergyHeader() { SetFrameHooks(0); }
  static inline constexpr float kOutDelay = 1.0f;  // seconds of real time

  Game::HandlerList<> OutAnimationFinished;
  Platform::Handle<Platform::Animator> _energyAnimator;
  Platform::Handle<Platform::Text> _energyCounter;
  Platform::Handle<Platform::GameObject> _maxEnergyTextObject;
  Platform::Handle<Components::AnimationEventHandler> _events;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void EnergyGoIn();
  void EnergyGoOutAfterChanged();
  void Refresh();

 private:
  void OnLabel(const Events::ShouldUpdateEnergyLabelEvent&) { Refresh(); }
  void OnAnimationEvent(int id);
  void Listen(bool on);

  int _lastEnergyCount = -1;
  bool _energyGoOutAfterChanged = false;
  bool _listeningToAnimator = false;
  Platform::Tween _outCall;
};

}  // namespace Game::Meta
