#pragma once
// Decides each frame whether the current chunk is cleared; then finishes it,
// slows time briefly, stores the restart checkpoint, carries the camera rig
// to the next chunk and switches that chunk on. Each game mode supplies how
// long the move takes, when the next chunk wakes and where the rig goes.
// Made once per round by the mode factory; the callbacks it schedules hold
// handles and copies only, so they outlive it safely.
#include <memory>
#include <string>
#include <vector>

#include "chunks/flow/PatternEnemies.h"
#include "core/scene/TransformHandle.h"
#include "platform/engine/Object.h"

namespace ChunkSaveSystem {

class PatternController;

class PatternsUpdateLogic {
 public:
  static inline constexpr float kTimeLapseScale = 0.15f;
  static inline constexpr float kTimeLapseSmoothing = 0.3f;
  static inline constexpr float kTimeLapseHoldSmoothing = 0.05f;
  static inline constexpr float kTimeLapseHoldDelay = 0.01f;  // unscaled seconds
  static inline constexpr float kTimeLapseDuration = 0.225f;  // scaled seconds
  // The rig's turn ends this long before the transit does.
  static inline constexpr float kTransitTail = 0.1f;
  // Height the rig goes to when the next chunk no longer exists.
  static inline constexpr float kMissingChunkY = 5.4f;
  static inline constexpr const char* kNextChunkTrigger = "NextChunk";
  // Game seconds with enemies standing and none going down after which the
  // round is reported as stuck (an enemy no shot can reach). Only a warning:
  // play goes on as it is.
  static inline constexpr float kNoProgressWarningSeconds = 90.0f;

  // patterns: index i is floor i, play runs from the last index down to 0.
  PatternsUpdateLogic(PatternEnemies enemies, const std::vector<PatternController*>& patterns,
                      Platform::Transform& cameraParent);
  virtual ~PatternsUpdateLogic() = default;
  PatternsUpdateLogic(const PatternsUpdateLogic&) = delete;
  PatternsUpdateLogic& operator=(const PatternsUpdateLogic&) = delete;

  // firstActivePatternIndex: the lowest index whose chunk is active, or -1.
  // Finishes the current chunk once it is clear; a round in which no enemy
  // goes down for kNoProgressWarningSeconds logs one warning naming the chunk
  // that still holds standing enemies.
  void UpdatePatterns(int firstActivePatternIndex);
  // The chunk flow takes no taps: every tap goes on to shooting.
  [[nodiscard]] bool HandleClick(int firstActivePatternIndex);

  [[nodiscard]] virtual float GetTransitDuration() const { return 2.5f; }  // scaled seconds
  [[nodiscard]] virtual float GetChunkActivationDelay() const { return 0; }  // unscaled seconds
  // The rig's yaw change in degrees about the world vertical axis, and its
  // target local position, for chunk p.
  [[nodiscard]] virtual float GetCameraAngle(PatternController* p) const = 0;
  [[nodiscard]] virtual float GetCameraX(PatternController* p) const = 0;
  [[nodiscard]] virtual float GetCameraY(PatternController* p) const = 0;
  [[nodiscard]] virtual float GetCameraZ(PatternController* p) const = 0;

  // The yaw change that leaves the rig's back along the chunk's
  // NonFirstPatterStart, before the mode's wrap; 0 (logged) without round bounds.
  [[nodiscard]] float RoundChunkAngle(PatternController* p) const;
  // Tower: one turn less when the change is a full turn or more.
  [[nodiscard]] static float WrapTowerAngle(float angle);
  // Cottages: into [-360, 0].
  [[nodiscard]] static float WrapCottagesAngle(float angle);

 protected:
  [[nodiscard]] Platform::Transform* CameraParent() const { return _cameraParent; }

 private:
  [[nodiscard]] bool IsCleared(const PatternController& current) const;
  void WatchProgress(const PatternController& current);
  [[nodiscard]] const std::vector<EnemyRef>& EnemiesOf(const PatternController& pattern) const;
  void FinishChunk(int index);
  void GoToChunk(int index);
  static void TimeLapse();

  PatternEnemies _enemies;
  std::vector<Platform::Handle<PatternController>> _patterns;
  Game::TransformHandle _cameraParent;
  bool _tapToNextFloorActive = false;
  // The progress watch: standing enemies last seen, and for how long.
  const PatternController* _watchedChunk = nullptr;
  size_t _standing = 0;
  float _standingFor = 0;
  bool _stuckReported = false;
};

}  // namespace ChunkSaveSystem
