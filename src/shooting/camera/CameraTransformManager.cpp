/*
 * Advances the camera by MoveSpeed times frame time, with the level's start flag choosing which of
 * the subclass's two steps runs.
 */
#include "shooting/camera/CameraTransformManager.h"

#include <algorithm>

#include <glm/gtc/constants.hpp>

#include "core/scene/Data.h"
#include "core/settings/GlobalSettings.h"
#include "platform/engine/Time.h"

namespace Game {

void CameraTransformManager::UpdateMoveSpeed(bool isBonusLevel) {
  MoveSpeed = GlobalSettings::GetHelicopterSpeed();
  if (isBonusLevel) MoveSpeed = std::min(MoveSpeed, kBonusLevelSpeedCap);
}

void CameraTransformManager::Update() {
  if (DataStorage::Data::LevelState().LevelStartAnimation) UpdateAfterStart();
  else UpdateBeforeStart();
}

void CameraMovement::UpdateAfterStart() {
  CameraTransform().Translate(Platform::Vec3::Right * (MoveSpeed * Platform::Time::DeltaTime()), false);
}

void CameraRotation::Turn() {
  CameraTransform().Rotate(Platform::Vector3(0, -(MoveSpeed * Platform::Time::DeltaTime()), 0), false);
}

float CameraRotation::GetLinearSpeed(const Platform::Transform& target) const {
  // Arc speed is radius times angular speed in radians: at distance 30 and 20 degrees per second,
  // about 10.5 units per second.
  return glm::distance(CameraTransform().Position(), target.Position()) * MoveSpeed * glm::pi<float>() / 180.0f;
}

}  // namespace Game
