#pragma once
// The update logic of each classic game mode: where the camera rig goes for
// a chunk and how long it takes.
#include <memory>

#include "chunks/flow/PatternsUpdateLogic.h"

namespace Game::Configs {
class CottagesConfig;
}

namespace ChunkSaveSystem {

// Round a tower: the rig stays on the axis, rises to the chunk and turns.
class AroundTowerPatternUpdateLogic final : public PatternsUpdateLogic {
 public:
  using PatternsUpdateLogic::PatternsUpdateLogic;
  [[nodiscard]] float GetCameraAngle(PatternController* p) const override;
  [[nodiscard]] float GetCameraX(PatternController*) const override { return 0; }
  [[nodiscard]] float GetCameraY(PatternController* p) const override;
  [[nodiscard]] float GetCameraZ(PatternController*) const override { return 0; }
};

// Along a street: the rig slides to the chunk's start and never turns.
class BetweenBuildingsPatternsUpdateLogic final : public PatternsUpdateLogic {
 public:
  using PatternsUpdateLogic::PatternsUpdateLogic;
  [[nodiscard]] float GetCameraAngle(PatternController*) const override { return 0; }
  [[nodiscard]] float GetCameraX(PatternController* p) const override;
  [[nodiscard]] float GetCameraY(PatternController* p) const override;
  [[nodiscard]] float GetCameraZ(PatternController*) const override { return 0; }
};

// From cottage to cottage: a long flight, the next cottage wakes on the way.
class CottagesPatternsUpdateLogic final : public PatternsUpdateLogic {
 public:
  // Loads "Configs/CottagesConfig"; without it the offsets are 0 (logged).
  CottagesPatternsUpdateLogic(PatternEnemies enemies, const std::vector<PatternController*>& patterns,
                              Platform::Transform& cameraParent);
  [[nodiscard]] float GetTransitDuration() const override { return 6; }
  [[nodiscard]] float GetChunkActivationDelay() const override { return 4; }
  [[nodiscard]] float GetCameraAngle(PatternController* p) const override;
  [[nodiscard]] float GetCameraX(PatternController* p) const override;
  [[nodiscard]] float GetCameraY(PatternController* p) const override;
  [[nodiscard]] float GetCameraZ(PatternController* p) const override;

 private:
  std::shared_ptr<const Game::Configs::CottagesConfig> _config;
};

}  // namespace ChunkSaveSystem
