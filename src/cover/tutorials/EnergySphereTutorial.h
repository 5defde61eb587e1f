#pragma once
// The live-event energy-sphere tutorial on the sphere of the energy tutorial
// chunk. While its chunk's progress is inside [StartProgress, StartProgress
// + 0.1) it freezes the game and points at the sphere; only a shot aimed at
// the sphere goes through (an angle test from the camera, not a collider
// test), and the completion is saved at once. A sphere shot down before the
// window completes it unseen; a window jumped over between two frames never
// starts it.
#include "cover/tutorials/BaseTutorial.h"
#include "platform/engine/Object.h"

namespace Game {
class IEnergySphere;
class PlayerFiredEvent;
}  // namespace Game
namespace ChunkSaveSystem {
class PatternController;
}

namespace CoverMode {

class EnergySphereTutorial final : public BaseTutorial {
 public:
  // The shot counts within about 2.6 degrees of the sphere, seen from the camera.
  static constexpr float kAimCosine = 0.999f;
  static constexpr float kWindow = 0.1f;  // of the chunk's progress

  EnergySphereTutorial();

  [[nodiscard]] float StartProgress() const noexcept { return _startProgress; }
  void SetStartProgress(float progress) noexcept { _startProgress = progress; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  [[nodiscard]] Game::IEnergySphere* Sphere() const;
  void Subscribe();
  void OnPlayerFired(const Game::PlayerFiredEvent& e);
  void OnSphereCollected();
  void Finish();

  float _startProgress = 0;
  bool _subscribed = false;
  bool _waitingForShot = false;
  Platform::Handle<ChunkSaveSystem::PatternController> _pattern;
};

}  // namespace CoverMode
