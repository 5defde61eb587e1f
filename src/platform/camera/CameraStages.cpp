/*
 * Body stages that set a pose's position, and a composer that turns it to frame a target. A body
 * has to run before the composer, which aims from pose.position and takes its up from
 * pose.referenceUp. The composer works on screen points: Project finds where the target shows,
 * Damp moves that point towards its goal, and Frame turns the yaw and pitch solved for it into a
 * rotation. A stage without its target or path leaves the pose alone.
 */
#include "platform/camera/CameraStages.h"

#include <algorithm>
#include <cmath>

#include "platform/camera/VirtualCamera.h"

namespace Platform {

// --- body stages ----------------------------------------------------------------

void FollowBody::Mutate(VirtualCamera& camera, CameraPose& pose, float /*deltaTime*/) {
  Transform* follow = camera.Follow();
  if (!follow || !IsFinite(offset)) return;
  pose.position = follow->Position() + (offsetInTargetSpace ? follow->Rotation() * offset : offset);
}

void TrackedDollyBody::Mutate(VirtualCamera& camera, CameraPose& pose, float /*deltaTime*/) {
  SmoothPath* path = Path();
  if (!path || path->Waypoints().empty()) return;
  if (autoDolly) {
    // The search answers in path units, so the result is converted before it overwrites
    // pathPosition. Without a follow target the position set by the game stands.
    if (Transform* follow = camera.Follow())
      pathPosition = path->FromPathNativeUnits(path->FindClosestPoint(follow->Position()), positionUnits);
  }
  if (!std::isfinite(pathPosition)) pathPosition = 0;
  Quaternion frame = path->EvaluateOrientation(pathPosition, positionUnits);
  pose.position = path->EvaluatePosition(pathPosition, positionUnits) + frame * pathOffset;
  if (cameraUp == CameraUp::Path) {
    pose.referenceUp = frame * Vec3::Up;
    // An aim reads pose.rotation as last update's view, so it must not be overwritten when there
    // is one.
    if (!camera.GetAim<CameraAim>()) pose.rotation = frame;
  }
}

// --- composer ------------------------------------------------------------------------

namespace {

struct Frame {
  Quaternion ref;  // turns world up onto the reference up
  float tanV, tanH;

  [[nodiscard]] Quaternion Rotation(float yaw, float pitch) const {
    // Pitch is applied inside yaw, so the view has no roll relative to the reference up.
    return glm::normalize(ref * glm::angleAxis(yaw, Vec3::Up) * glm::angleAxis(pitch, Vec3::Right));
  }
  void Angles(const Vector3& worldDir, float& yaw, float& pitch) const {
    Vector3 f = glm::inverse(ref) * glm::normalize(worldDir);
    yaw = std::atan2(f.x, f.z);
    // Positive pitch looks down: a direction with y 0.5 gives -30 degrees. The clamp keeps
    // rounding from pushing asin out of its domain.
    pitch = -std::asin(std::clamp(f.y, -1.0f, 1.0f));
  }
};

bool Project(const Quaternion& rotation, const Vector3& position, const Frame& frame, const Vector3& world,
             Vector2& out) {
  Vector3 d = glm::inverse(rotation) * (world - position);
  // Rejects points behind or level with the camera, which also protects the divisions below.
  if (d.z <= 1e-5f) return false;
  // A slope equal to tanH lands on 1, the right edge. The y line subtracts because screen y runs
  // downwards.
  out.x = 0.5f + 0.5f * (d.x / d.z) / frame.tanH;
  out.y = 0.5f - 0.5f * (d.y / d.z) / frame.tanV;
  return true;
}

// With damping 0.5 and dt 0.1 this covers 1 - exp(-0.92), about 60% of the gap.
float Damp(float from, float to, float damping, float dt) {
  if (damping <= 0) return to;
  if (dt <= 0) return from;
  // About 99% of the way in `damping` seconds, whatever the frame rate.
  return from + (to - from) * (1.0f - std::exp(-4.6f * dt / damping));
}

}  // namespace

bool ComposerAim::ScreenPosition(const CameraPose& pose, float aspect, const Vector3& world, Vector2& out) {
  float tanV = std::tan(glm::radians(pose.fieldOfView) * 0.5f);
  // Project does not use ref, so identity will do.
  Frame f{QuatIdentity, tanV, tanV * aspect};
  return Project(pose.rotation, pose.position, f, world, out);
}

void ComposerAim::Mutate(VirtualCamera& camera, CameraPose& pose, float aspect, float deltaTime) {
  Transform* lookAt = camera.LookAt();
  if (!lookAt) return;
  const Vector3 target = lookAt->Position() + trackedObjectOffset;
  const Vector3 dir = target - pose.position;
  if (!IsFinite(dir) || glm::length(dir) < 1e-4f || !(aspect > 0)) return;

  Frame frame;
  Vector3 up = glm::length(pose.referenceUp) > 1e-6f ? glm::normalize(pose.referenceUp) : Vec3::Up;
  // Straight opposite ups leave the turning axis undefined, so a half turn about forward is
  // chosen.
  frame.ref = glm::dot(up, Vec3::Up) < -0.9999f ? AngleAxis(180, Vec3::Forward) : glm::rotation(Vec3::Up, up);
  frame.tanV = std::tan(glm::radians(std::clamp(pose.fieldOfView, 1.0f, 179.0f)) * 0.5f);
  frame.tanH = frame.tanV * aspect;

  auto clampRect = [](Vector2 p, Vector2 centre, float w, float h) {
    return Vector2{std::clamp(p.x, centre.x - w * 0.5f, centre.x + w * 0.5f),
                   std::clamp(p.y, centre.y - h * 0.5f, centre.y + h * 0.5f)};
  };
  const Vector2 centre{screenX, screenY};
  const float deadW = std::max(0.0f, deadZoneWidth), deadH = std::max(0.0f, deadZoneHeight);
  // The soft zone is at least as large as the dead zone, so clamping to it cannot move a point
  // that already reached the dead zone's edge.
  const float softW = std::max(deadW, softZoneWidth), softH = std::max(deadH, softZoneHeight);

  // Where the target shows with last update's rotation, and where it should.
  Vector2 desired = centre;
  Vector2 now;
  float yaw, pitch;
  frame.Angles(pose.rotation * Vec3::Forward, yaw, pitch);
  if (Project(frame.Rotation(yaw, pitch), pose.position, frame, target, now)) {
    Vector2 goal = clampRect(now, centre, deadW, deadH);
    // Clamping returns an inside point unchanged, so equality means the target is in the dead
    // zone. The rotation is still rewritten, to follow a changed reference up.
    if (goal == now) {
      pose.rotation = frame.Rotation(yaw, pitch);
      return;
    }
    desired = {Damp(now.x, goal.x, horizontalDamping, deltaTime), Damp(now.y, goal.y, verticalDamping, deltaTime)};
    desired = clampRect(desired, centre, softW, softH);
  }

  // Solve for yaw and pitch: first the straight look turned by the screen
  // offset, then a few Newton steps on the projection.
  frame.Angles(dir, yaw, pitch);
  // Turning left moves the target right on screen: a desired x of 0.75 lowers yaw, and a desired y
  // of 0.75 lowers pitch.
  yaw -= std::atan((2 * desired.x - 1) * frame.tanH);
  pitch += std::atan((1 - 2 * desired.y) * frame.tanV);
  constexpr float h = 1e-3f;
  // Yaw and pitch each shift both screen axes, so their effects are measured with small steps h
  // and the 2x2 system is solved for the error. Any break keeps the best angles so far.
  for (int i = 0; i < 6; ++i) {
    Vector2 p, py, pp;
    if (!Project(frame.Rotation(yaw, pitch), pose.position, frame, target, p) ||
        !Project(frame.Rotation(yaw + h, pitch), pose.position, frame, target, py) ||
        !Project(frame.Rotation(yaw, pitch + h), pose.position, frame, target, pp))
      break;
    Vector2 err = p - desired;
    if (glm::length(err) < 1e-6f) break;
    float a = (py.x - p.x) / h, b = (pp.x - p.x) / h, c = (py.y - p.y) / h, d = (pp.y - p.y) / h;
    float det = a * d - b * c;
    // The system has no usable inverse here, and dividing would throw the angles far off.
    if (std::abs(det) < 1e-9f) break;
    yaw -= (d * err.x - b * err.y) / det;
    pitch -= (-c * err.x + a * err.y) / det;
  }
  pose.rotation = frame.Rotation(yaw, pitch);
}

}  // namespace Platform
