#pragma once
// Advances the normal-update tweens once per frame, after the components'
// Update hooks. Owns the tween manager; Tweens adds it to the engine on first use.
#include "platform/engine/Engine.h"
#include "platform/tween/TweenManager.h"

namespace Platform {

class TweenSubsystem final : public EngineSubsystem {
 public:
  TweenSubsystem();
  ~TweenSubsystem() override;
  TweenSubsystem(const TweenSubsystem&) = delete;
  TweenSubsystem& operator=(const TweenSubsystem&) = delete;

  void OnUpdate() override;
  [[nodiscard]] TweenManager& Manager() noexcept { return _manager; }
  // The live subsystem, or null.
  static TweenSubsystem* Current() noexcept;

 private:
  TweenManager _manager;
};

}  // namespace Platform
