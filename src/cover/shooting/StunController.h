#pragma once
// Slows a stunned enemy runner: its agent runs at a fraction of its speed
// and its skin shows the stun until the interval has passed. A new stun
// while one runs replaces the stored interval, so the stun lasts that much
// longer after the current wait; the speed factor of the first stays.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace Game {

class EnemyRunnerController;

class StunController final : public Platform::Component {
 public:
  StunController() { SetFrameHooks(kUpdate); }

  void Activate(EnemyRunnerController* runnerController, float interval, float speed);
  [[nodiscard]] bool Stunned() const noexcept { return _running; }

  void Update() override;

 private:
  void Begin();
  void End();

  float _defaultSpeed = 0;
  float _stunSpeed = 1;
  float _stunInterval = 0;
  float _waitLeft = 0;  // game seconds
  bool _running = false;
  bool _begun = false;
  Platform::Handle<EnemyRunnerController> _runnerController;
};

}  // namespace Game
