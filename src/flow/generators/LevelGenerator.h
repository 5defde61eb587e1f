#pragma once
// Builds a classic level from its chunk list, one floor per level-timer tick,
// under the platform, in the layout of the level's mode. The chunk choice is
// made when the generator is created; LevelGenerated is raised once, when
// every floor's chunk has finished its set-up.
#include <string>
#include <vector>

#include "chunks/flow/PatternController.h"
#include "core/events/Handler.h"
#include "core/events/HandlerList.h"
#include "core/levels/LevelPatterns.h"
#include "core/links/ObjectLink.h"
#include "core/scene/TransformHandle.h"
#include "core/types/LevelType.h"
#include "platform/engine/Math.h"

namespace Game {

class LevelGenerator : public HandlerOwner {
 public:
  static constexpr const char* kEnergyTutorialCottages = "Assets/Resources/ChunksData/Tutorial_event_Ek_cot_116.bytes";
  static constexpr const char* kEnergyTutorialCity = "Assets/Resources/ChunksData/Tutorial_event_Ek_midl_20.bytes";

  // A configuration that yields no floor is a missing chunk: the level is
  // drawn from the random configuration instead (logged).
  LevelGenerator(const LevelPatterns& config, Platform::Transform* platform, LevelType randomLevelType,
                 int currentRandomLevel);
  ~LevelGenerator() override = default;
  LevelGenerator(const LevelGenerator&) = delete;
  LevelGenerator& operator=(const LevelGenerator&) = delete;

  HandlerList<> LevelGenerated;

  // Floor 0 is built during the call.
  void StartGeneration();
  // The next floor; after the last one only the flag.
  void Update();

  // The built floors' controllers in floor order (a floor whose chunk could
  // not be built is left out).
  [[nodiscard]] std::vector<ChunkSaveSystem::PatternController*> Patterns() const;
  [[nodiscard]] int CountFloors() const noexcept { return _countFloors; }
  [[nodiscard]] virtual Platform::Vector3 GetBaseCameraPosition() const;
  // The roof's root, or none when the roof entry is empty or cannot be built.
  Platform::GameObject* GenerateRoof();
  [[nodiscard]] ChunkSaveSystem::TextAssetLink GetRoofPrefab() const;
  [[nodiscard]] ChunkSaveSystem::TextAssetLink GetPatternPrefab(int floorIndex) const;
  [[nodiscard]] const std::vector<ChunkSaveSystem::TextAssetLink>& ChunkList() const noexcept { return _patternGOs; }
  [[nodiscard]] bool IsFloorsGenerated() const noexcept { return _isFloorsGenerated; }
  void OverrideEnergyTutorialChunks();
  void OnFloorGenerationComplete();

  // The 0-based floor play begins with: count − Var.StartFromChunk, the
  // stored chunk held to [1, count]; -1 without floors.
  [[nodiscard]] static int StartFloorIndex(int count);

 protected:
  virtual void GenerateFloor(int floorIndex) = 0;
  // Builds chunk `i` under the platform, names it and starts its set-up;
  // none (logged, counted as set up) when it cannot be built or has no controller.
  ChunkSaveSystem::PatternController* BuildFloor(int floorIndex);
  // Replaces the chunk list (the debug generators).
  void SetChunkList(std::vector<ChunkSaveSystem::TextAssetLink> list) { _patternGOs = std::move(list); }
  [[nodiscard]] Platform::Transform* PlatformTransform() const { return _platform.Get(); }

  float _levelHeight = 0;
  int _countFloors = 0;

 private:
  Platform::GameObject* Build(const ChunkSaveSystem::TextAssetLink& link);

  TransformHandle _platform;
  bool _isFloorsGenerated = false;
  bool _generatedRaised = false;
  std::vector<Platform::Handle<ChunkSaveSystem::PatternController>> _patterns;
  std::vector<ChunkSaveSystem::TextAssetLink> _patternGOs;
  int _currentFloor = 0;
  int _countCompletedFloor = 0;
};

}  // namespace Game
