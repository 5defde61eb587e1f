/*
 * Pairs a handle to a chunk's controller with an enemy count handed in by the creator, so name,
 * explosives and activity are read live while the enemy count is fixed.
 */
#pragma once
// A chunk root as the level-start analytics read it.
#include <string>

#include "chunks/flow/PatternController.h"
#include "platform/engine/Object.h"
#include "services/analytics/ILoggablePattern.h"

namespace Game {

class LoggableChunk final : public Analytics::ILoggablePattern {
 public:
  LoggableChunk(ChunkSaveSystem::PatternController* pattern, int enemies) : _pattern(pattern), _enemies(enemies) {}
  [[nodiscard]] std::string GetName() const override;
  [[nodiscard]] int GetExplosivesCount() const override;
  [[nodiscard]] int GetEnemiesCount() const override { return _enemies; }
  [[nodiscard]] bool IsInactive() const override;

 private:
  Platform::Handle<ChunkSaveSystem::PatternController> _pattern;
  // Stays readable after the chunk is gone, since it is not looked up again.
  int _enemies;
};

}  // namespace Game
