#pragma once
// One-off chores of chunk templates and level scenes: hiding or removing
// helper objects, delayed callbacks, start sounds, furniture markers.
#include <string>

#include "core/events/HandlerList.h"
#include "core/events/HudEvents.h"
#include "platform/engine/Component.h"

namespace Game {

// Hides its own object on its first frame.
class Deactivator final : public Platform::Component {
 public:
  Deactivator() { SetFrameHooks(0); }
  void Start() override { GetGameObject().SetActive(false); }
};

class DestroyOnAwake final : public Platform::Component {
 public:
  DestroyOnAwake() { SetFrameHooks(0); }
  void Awake() override;
};

class DelayHandler final : public Platform::Component {
 public:
  DelayHandler() { SetFrameHooks(0); }
  HandlerList<> OnDelay;
  // Calls OnDelay after `delay` seconds of game time.
  void Delay(float delay);
};

// Removes its object once the start animation begins.
class DisableAfterStartGame final : public Platform::Component {
 public:
  DisableAfterStartGame() { SetFrameHooks(0); }
  void Start() override { Listen(true); }
  void OnEnable() override {
    if (HasStarted()) Listen(true);
  }
  void OnDisable() override { Listen(false); }

 private:
  void Listen(bool on);
  void OnStartGame(const StartGameAnimationTriggeredEvent& event);
  bool _listening = false;
};

// Plays its sound when enabled, then removes itself.
class StartSoundEffect final : public Platform::Component {
 public:
  StartSoundEffect() { SetFrameHooks(0); }
  void SetSoundEffect(std::string name) { _soundEffect = std::move(name); }
  void OnEnable() override;

 private:
  std::string _soundEffect;
};

// Which pieces of furniture a world with simple furniture (or with decor
// switched off) removes.
class WorldLogicObject final : public Platform::Component {
 public:
  WorldLogicObject() { SetFrameHooks(0); }
  void SetFlags(bool simpleFurniture, bool coverModeSimpleFurniture) noexcept {
    _isSimpleFurniture = simpleFurniture;
    _coverModeSimpleFurniture = coverModeSimpleFurniture;
  }
  [[nodiscard]] bool IsSimpleFurniture() const noexcept { return _isSimpleFurniture; }
  [[nodiscard]] bool IsCoverModeSimpleFurniture() const noexcept { return _coverModeSimpleFurniture; }

 private:
  bool _isSimpleFurniture = false;
  bool _coverModeSimpleFurniture = false;
};

}  // namespace Game
