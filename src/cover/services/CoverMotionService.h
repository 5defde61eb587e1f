#pragma once
// The cover mode's motion service for an attempt: applies the crowd debug
// switches to the scene's spawners before any of them fires. Only the first
// switch that is on applies: huge crowds, then doubled spawn counts.
#include "core/services/IMotionService.h"

namespace Game {

class EnemySpawnedEvent;

class CoverMotionService final : public IMotionService {
 public:
  void Init() override;
  void DeInit() override;

 private:
  static void OnEnemySpawned(const EnemySpawnedEvent& ev);
  bool _listening = false;
};

}  // namespace Game
