#pragma once
// The camera's travel during a level: the rig root given at construction is
// turned round the tower, slid between buildings, or left alone (cover mode).
// Ticked by the level services each frame in gameplay scenes; frame time is
// scaled, so slow motion slows the travel.
#include "core/services/ILevelService.h"
#include "platform/engine/Transform.h"

namespace Game {

class CameraTransformManager : public ILevelService {
 public:
  static inline constexpr float kDefaultMoveSpeed = 20;  // degrees or units per second

  explicit CameraTransformManager(Platform::Transform& cameraTransform) : _cameraTransform(cameraTransform) {}

  // After the level's start animation has been triggered, UpdateAfterStart; before it, UpdateBeforeStart.
  void Update() override;
  [[nodiscard]] Platform::Transform& CameraTransform() const noexcept { return _cameraTransform; }
  // How fast a target at its place sweeps past, in units per second.
  [[nodiscard]] virtual float GetLinearSpeed(const Platform::Transform& target) const = 0;

  // The helicopter speed of the settings, capped on bonus levels.
  void UpdateMoveSpeed(bool isBonusLevel);

  static inline constexpr float kBonusLevelSpeedCap = 35;
  float MoveSpeed = kDefaultMoveSpeed;

 protected:
  virtual void UpdateAfterStart() = 0;
  virtual void UpdateBeforeStart() = 0;

 private:
  Platform::Transform& _cameraTransform;
};

// Cover mode: the cover camera path moves the camera.
class CameraDefault final : public CameraTransformManager {
 public:
  using CameraTransformManager::CameraTransformManager;
  [[nodiscard]] float GetLinearSpeed(const Platform::Transform& /*target*/) const override { return 0; }

 protected:
  void UpdateAfterStart() override {}
  void UpdateBeforeStart() override {}
};

// Between buildings: slides right along its own axis once the level has started.
class CameraMovement final : public CameraTransformManager {
 public:
  using CameraTransformManager::CameraTransformManager;
  [[nodiscard]] float GetLinearSpeed(const Platform::Transform& /*target*/) const override { return MoveSpeed; }

 protected:
  void UpdateAfterStart() override;
  void UpdateBeforeStart() override {}
};

// Around the tower: turns about its own up axis (forward toward its left), from the first frame.
class CameraRotation final : public CameraTransformManager {
 public:
  using CameraTransformManager::CameraTransformManager;
  [[nodiscard]] float GetLinearSpeed(const Platform::Transform& target) const override;

 protected:
  void UpdateAfterStart() override { Turn(); }
  void UpdateBeforeStart() override { Turn(); }

 private:
  void Turn();
};

}  // namespace Game
