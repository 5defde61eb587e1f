#pragma once
// The controller of a classic chunk (one floor, street block or cottage).
// Block 1 adds it to the chunk's root. The level generator calls StartInit
// right after building the chunk and reads ySize on return; the start
// animation and the update logic switch the chunk on (ActivatePhysics) and
// off once cleared (Finish).
#include <functional>
#include <string>
#include <vector>

#include "core/contracts/IActivatedElement.h"
#include "core/contracts/IPatternChunk.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "services/analytics/ILoggablePattern.h"

namespace Game {
class PathSegment;
}

namespace ChunkSaveSystem {

class PatternController final : public Platform::Component,
                                public Game::IPatternChunk,
                                public Analytics::ILoggablePattern {
 public:
  // Elements are switched on at most this many per frame.
  static inline constexpr int kElementsPerFrame = 50;
  // How long elements that asked for it get UpdateDisable after the finish.
  static inline constexpr float kDisableUpdateSeconds = 2.1f;

  PatternController() { SetFrameHooks(kUpdate); }

  // Asked when the chunk switches on, with its root: a live event may put an
  // energy sphere beside it. Answers what to call when the chunk finishes
  // (empty for no sphere). The live events install it at start-up.
  using SphereRequest = std::function<std::function<void()>(const Platform::Transform& chunkRoot)>;
  static void InstallSphereRequest(SphereRequest request);

  // Measures the height at once, then on the next frame counts enemies and
  // explosives, gathers and initialises the chunk's elements and calls
  // onComplete. The chunk root must be live (active, outside a construction
  // batch): otherwise only the height is measured and an error is logged.
  void StartInit(std::function<void()> onComplete);
  // Switches the chunk on; its elements are enabled from the next frame.
  // isFirstChunk: the start animation activates the chunk where play begins.
  void ActivatePhysics(bool isFirstChunk);
  // Switches the chunk off. An element that throws ends the element loop
  // (logged); the disable timer and the rest still run.
  void Finish();

  void Update() override;

  [[nodiscard]] float YSize() const override { return ySize; }
  [[nodiscard]] bool IsFinished() const override { return _finished; }
  [[nodiscard]] bool IsInactive() const override { return isInactivePattern; }
  [[nodiscard]] Platform::GameObject& ChunkObject() override { return GetGameObject(); }

  [[nodiscard]] std::string GetName() const override;
  // Counted on first call when asked before the set-up's second step.
  [[nodiscard]] int GetExplosivesCount() const override;
  [[nodiscard]] int GetEnemiesCount() const override;

  // The chunk's elements once the set-up is complete (empty before), live ones only.
  [[nodiscard]] size_t ElementCount() const noexcept { return _activatedElements.size(); }
  [[nodiscard]] bool IsDisableUpdate() const noexcept { return _isDisableUpdate; }
  [[nodiscard]] bool IsInitialised() const noexcept { return _initialised; }

  // True until ActivatePhysics; never set back.
  bool isInactivePattern = true;
  // The chunk's height, known when StartInit returns.
  float ySize = 0;

 private:
  // An element is a component implementing the element interface; the
  // handle tells whether its object still exists.
  struct Element {
    Platform::Handle<Platform::Component> component;
    Game::IActivatedElement* element = nullptr;
    [[nodiscard]] Game::IActivatedElement* Alive() const { return component.GetAlive() ? element : nullptr; }
  };

  // Worlds with simple furniture (or decor switched off) lose the pieces marked so.
  void RemoveDecor();
  void MeasureHeight();
  Platform::Routine SecondInitStep();
  Platform::Routine EnableElements();
  [[nodiscard]] int CountExplosives() const;
  [[nodiscard]] int CountEnemies() const;
  // Switches off the enemies the difficulty leaves out that no segment did; how many.
  int DeactivateLeftOutEnemies();

  mutable int _explosivesCountCached = -1;
  mutable int _enemiesCountCached = -1;
  std::vector<Element> _activatedElements;
  std::vector<Element> _activatedElementsForDisable;
  std::vector<Platform::Handle<Game::PathSegment>> _pathSegments;
  bool _isDisableUpdate = false;
  float _disableUpdateTimer = 0;
  bool _finished = false;
  bool _initialised = false;
  std::function<void()> _initCallback;
  // Each hides its sphere, if it still exists.
  std::vector<std::function<void()>> _sphereHides;
};

}  // namespace ChunkSaveSystem
