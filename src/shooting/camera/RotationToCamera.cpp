/*
 * Turns the object's forward away from the main camera each frame, and once in Awake so it starts
 * out aligned.
 */
#include "shooting/camera/RotationToCamera.h"

#include "core/scene/Data.h"
#include "core/scene/SceneLinks.h"
#include "platform/engine/Transform.h"
#include "shooting/projectiles/ShotMath.h"

namespace Game {

void RotationToCamera::Awake() { Update(); }

void RotationToCamera::Update() {
  const Platform::Transform* camera = DataStorage::Data::SceneLinks().MainCameraTransform.Get();
  if (!camera) return;
  Platform::Transform& own = GetTransform();
  const Platform::Vector3 v = camera->Position() - own.Position();
  if (!_rotateOnlyHorizontally) {
    // Negated because the back side is the one to be seen.
    const Platform::Vector3 away = -ShotMath::Normalized(v);
    if (glm::dot(away, away) > 0) own.SetRotation(Platform::LookRotation(away));
    return;
  }
  // Two cross products drop the height and reverse the direction: v (0, 3, 4) gives r (-4, 0, 0),
  // then f (0, 0, -4).
  const Platform::Vector3 r = glm::cross(v, Platform::Vec3::Up);
  const Platform::Vector3 f = glm::cross(r, Platform::Vec3::Up);
  // A camera straight above keeps the last turn.
  if (glm::dot(f, f) > 1e-12f) own.SetRotation(Platform::LookRotation(f, Platform::Vec3::Up));
}

}  // namespace Game
