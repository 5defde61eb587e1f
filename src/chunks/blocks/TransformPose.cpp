/*
 * Converts poses between stored records and live transforms, in one pair of functions for whole
 * objects and another for linked children. Object records keep position and scale unscaled and
 * only rotation as scaled integers, while child records scale all three. Each pair must use the
 * same multipliers in both directions.
 */
#include "chunks/blocks/TransformPose.h"

#include <cmath>

#include "platform/engine/GameObject.h"

namespace ChunkSaveSystem {

// Despite its name, this writes to the transform; SetTransformData fills the record.
void GetTransformData(const ChunkTransformData& d, Platform::Transform& t) {
  t.SetLocalPositionAndRotation(
      {d._positionX, d._positionY, d._positionZ},
      Platform::QuatFromEuler({d._rotationX / kRotationMultiplier, d._rotationY / kRotationMultiplier,
                               d._rotationZ / kRotationMultiplier}));
  t.SetLocalScale({d._scaleX, d._scaleY, d._scaleZ});
}

void SetTransformData(const Platform::Transform& t, ChunkTransformData& d) {
  const Platform::Vector3& p = t.LocalPosition();
  const Platform::Vector3& s = t.LocalScale();
  const Platform::Vector3 e = t.LocalEulerAngles();
  d._positionX = p.x, d._positionY = p.y, d._positionZ = p.z;
  // With tenths of a degree, 90.04 is stored as 900 and comes back as 90.0, so a rotation can
  // shift slightly on its first capture.
  d._rotationX = ToScaledInt16(e.x, kRotationMultiplier, "rotation x");
  d._rotationY = ToScaledInt16(e.y, kRotationMultiplier, "rotation y");
  d._rotationZ = ToScaledInt16(e.z, kRotationMultiplier, "rotation z");
  d._scaleX = s.x, d._scaleY = s.y, d._scaleZ = s.z;
}

// Every value is local to the child's parent, so the result does not depend on where the chunk
// stands.
void ApplyChildTransform(const ChildTransformData& d, Platform::GameObject& child) {
  Platform::Transform& t = child.GetTransform();
  child.SetActive(d._isActive);
  t.SetLocalPositionAndRotation(
      {d._positionX / kPositionMultiplier, d._positionY / kPositionMultiplier, d._positionZ / kPositionMultiplier},
      Platform::QuatFromEuler({d._rotationX / kRotationMultiplier, d._rotationY / kRotationMultiplier,
                               d._rotationZ / kRotationMultiplier}));
  t.SetLocalScale({d._scaleX / kScaleMultiplier, d._scaleY / kScaleMultiplier, d._scaleZ / kScaleMultiplier});
}

// Fine detail is lost: at hundredths, a position of 1.234 is stored as 123 and returns as 1.23. A
// 16-bit field then ends at 327.67 units, and the text given with each value names the field.
ChildTransformData CaptureChildTransform(const Platform::GameObject& child) {
  const Platform::Transform& t = child.GetTransform();
  const Platform::Vector3& p = t.LocalPosition();
  const Platform::Vector3& s = t.LocalScale();
  const Platform::Vector3 e = t.LocalEulerAngles();
  ChildTransformData d;
  d._isActive = child.ActiveSelf();
  d._positionX = ToScaledInt16(p.x, kPositionMultiplier, "linked child position x");
  d._positionY = ToScaledInt16(p.y, kPositionMultiplier, "linked child position y");
  d._positionZ = ToScaledInt16(p.z, kPositionMultiplier, "linked child position z");
  d._rotationX = ToScaledInt16(e.x, kRotationMultiplier, "linked child rotation x");
  d._rotationY = ToScaledInt16(e.y, kRotationMultiplier, "linked child rotation y");
  d._rotationZ = ToScaledInt16(e.z, kRotationMultiplier, "linked child rotation z");
  d._scaleX = ToScaledInt16(s.x, kScaleMultiplier, "linked child scale x");
  d._scaleY = ToScaledInt16(s.y, kScaleMultiplier, "linked child scale y");
  d._scaleZ = ToScaledInt16(s.z, kScaleMultiplier, "linked child scale z");
  return d;
}

}  // namespace ChunkSaveSystem
