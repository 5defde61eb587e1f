#pragma once
// The start of a classic level: announces it, finishes the chunks a restart
// from a checkpoint skips, switches the starting chunk on with its
// characters, fires the camera and helicopter animators and carries the
// camera rig to the starting chunk. One object per level start; the
// callbacks it schedules do nothing once it is gone.
#include <functional>
#include <optional>
#include <vector>

#include "core/events/Handler.h"
#include "core/scene/TransformHandle.h"
#include "platform/engine/Object.h"

namespace ChunkSaveSystem {

class PatternController;

class StartGameAnimation : public Game::HandlerOwner {
 public:
  static inline constexpr const char* kStartTrigger = "Start";
  static inline constexpr float kPause = 0.5f;  // seconds at speed 1
  static inline constexpr float kMove = 1.5f;   // seconds at speed 1

  // patterns: index i is floor i, play begins at the last index.
  StartGameAnimation(const std::vector<PatternController*>& patterns, Platform::Transform& cameraParent,
                     std::optional<float> rotateTo);
  StartGameAnimation(const StartGameAnimation&) = delete;
  StartGameAnimation& operator=(const StartGameAnimation&) = delete;

  // Plays the animation; onEnded runs once at its end.
  virtual void Play(std::function<void()> onEnded);
  // Read after the pause, angle first; the angle getters level the rig first.
  [[nodiscard]] virtual float GetRotationAngle() = 0;
  [[nodiscard]] virtual float GetCameraX() = 0;
  [[nodiscard]] virtual float GetCameraY() = 0;
  [[nodiscard]] virtual float GetCameraZ() = 0;

 protected:
  // Steps shared by every kind: the event, the player's gun, the start
  // chunk S clamped to [1, n] and stored, the skipped chunks finished.
  // Answers the starting chunk's index, or none when the level has no chunk.
  [[nodiscard]] std::optional<size_t> BeginStart();
  // The first chunk in list order that is active, else chunk 0; none without chunks.
  [[nodiscard]] Platform::Transform* GetFirstActivePatternTransform() const;
  // Active chunks' characters wake, inactive chunks' sleep.
  void ActivateRagdolls();
  // Keeps only the rig's turn about the vertical axis; answers that yaw.
  float LevelRig();
  [[nodiscard]] PatternController* Pattern(size_t index) const;
  [[nodiscard]] size_t PatternCount() const noexcept { return _patterns.size(); }
  void End();
  // Wraps a callback so it does nothing once this object is gone.
  [[nodiscard]] std::function<void()> Guarded(std::function<void()> callback) const;

  std::vector<Platform::Handle<PatternController>> _patterns;
  Game::TransformHandle _cameraParent;
  std::optional<float> _rotateTo;
  std::function<void()> _animationEnded;
};

// Round the tower: a full turn, or a turn to the target facing.
class StartAroundTowerGameAnimation final : public StartGameAnimation {
 public:
  using StartGameAnimation::StartGameAnimation;
  // The target facing the start step passes: the signed angle in degrees,
  // in (-180, 180], from (0, 0, -1) to the chunk's start direction (negative
  // where the direction's x is below 0); none without round bounds.
  [[nodiscard]] static std::optional<float> TargetFacing(const PatternController& start);
  [[nodiscard]] float GetRotationAngle() override;
  [[nodiscard]] float GetCameraX() override { return 0; }
  [[nodiscard]] float GetCameraY() override;
  [[nodiscard]] float GetCameraZ() override { return 0; }
};

// Along a street: a slide to the starting chunk's start, no turn.
class StartBetweenBuildingsGameAnimation final : public StartGameAnimation {
 public:
  using StartGameAnimation::StartGameAnimation;
  [[nodiscard]] float GetRotationAngle() override { return 0; }
  [[nodiscard]] float GetCameraX() override;
  [[nodiscard]] float GetCameraY() override;
  [[nodiscard]] float GetCameraZ() override { return 0; }
};

}  // namespace ChunkSaveSystem
