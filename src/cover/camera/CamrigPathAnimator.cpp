/*
 * Drives the level camera's dolly from path time. StartAnimation resets the progress, resumes at
 * the saved time and subscribes to the timeline's signals; until then LateUpdate does nothing.
 * Each late frame updates the brain, smooths its position, advances the time, sets the dolly and
 * ticks the spring. The signals only switch the smoothing flags and their start values, which
 * UpdateSmoothing reads on later frames.
 */
#include "cover/camera/CamrigPathAnimator.h"

#include <algorithm>

#include "core/data/Var.h"
#include "core/scene/Data.h"
#include "core/scene/SceneCameras.h"
#include "cover/camera/HelicopterCameraSpring.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/CameraStages.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace Game {

namespace {
using Signal = Components::SignalHandler::Type;

DataStorage::SceneLinks::CoverModeSceneLinks* CoverLinks() { return DataStorage::Data::SceneLinks().Cover(); }

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
}  // namespace

Platform::TrackedDollyBody* CamrigPathAnimator::Dolly() {
  // The camera found once is reused while it lives; the children are searched again only after it
  // is gone.
  if (Platform::VirtualCamera* camera = _dollyCamera.GetAlive()) return camera->GetBody<Platform::TrackedDollyBody>();
  Platform::Transform* parent = GetTransform().Parent();
  if (!parent) return nullptr;
  std::vector<Platform::VirtualCamera*> cameras;
  parent->GetGameObject().GetComponentsInChildren(cameras, true);
  for (Platform::VirtualCamera* camera : cameras)
    if (auto* body = camera->GetBody<Platform::TrackedDollyBody>()) {
      _dollyCamera = camera;
      return body;
    }
  return nullptr;
}

void CamrigPathAnimator::StartAnimation() {
  _isStarted = true;
  _curveIndex = 0;
  _prevCurvesTime = 0;
  float full = 0;
  for (const PathCurve& c : _curves) full += c.Time;
  if (DataStorage::CoverData* cover = DataStorage::Data::Cover()) {
    cover->FullPathTime = full;
    cover->CurrentPathTime = 0;
  }
  DataStorage::SceneLinks::CoverModeSceneLinks* links = CoverLinks();
  if (HelicopterCameraSpring* spring = links ? links->CameraSpring() : nullptr) spring->OnStart();
  // The curve index and the summed segment time must be zero by now, because this call counts both
  // up from their current values.
  SetupInitialPosition();
  Platform::CameraBrain* brain = links ? links->CamrigBrain() : nullptr;
  _brainObject = brain ? &brain->GetGameObject() : nullptr;
  SceneCameras* cameras = links ? links->SceneCamerasSet.GetAlive() : nullptr;
  Platform::PlayableDirector* director = cameras ? cameras->startTimeline.GetAlive() : nullptr;
  auto* signals = director ? director->GetGameObject().GetComponent<Components::SignalHandler>() : nullptr;
  // The comparison keeps a second StartAnimation with the same handler from subscribing twice,
  // which would run the callback twice per signal.
  if (signals && signals != _signals.GetAlive()) {
    _signals = signals;
    signals->SignalReceived.Add(Handler<Components::SignalHandler&, Signal>::Bind(
        *this, &CamrigPathAnimator::OnTimelineSignalReceived));
  }
}

void CamrigPathAnimator::SetupInitialPosition() {
  float t = Var::CameraPathTime();
  _currentTime = t;
  const int last = static_cast<int>(_curves.size()) - 1;
  // With segments of 4, 6 and 5 s and a saved time of 7 s, one step leaves index 1, 4 s passed and
  // t at 3 s. The bound on last keeps longer times in the final segment, and with no curves last
  // is -1, so nothing is read.
  while (_curveIndex < last && t > _curves[static_cast<size_t>(_curveIndex)].Time) {
    const float segment = _curves[static_cast<size_t>(_curveIndex)].Time;
    t -= segment;
    _prevCurvesTime += segment;
    ++_curveIndex;
  }
  SetDollyPosition(t);
  UpdateSpring();
}

void CamrigPathAnimator::SetDollyPosition(float local) {
  Platform::TrackedDollyBody* dolly = Dolly();
  if (_curves.empty()) {
    // This runs every late frame, so the flag limits the error to one log entry.
    if (!_warnedNoSegments) {
      _warnedNoSegments = true;
      Platform::Log::Error("CamrigPathAnimator: the camera path has no segments; the camera stays at its start");
    }
    if (dolly) dolly->pathPosition = 0;
    return;
  }
  const PathCurve& segment = _curves[static_cast<size_t>(_curveIndex)];
  // The whole part of the position is the segment and the curve adds the progress: 3 s into a 6 s
  // segment 1 reads the curve at 0.5, and a value of 0.5 there gives position 1.5.
  if (dolly) dolly->pathPosition = static_cast<float>(_curveIndex) + segment.Curve.Evaluate(local / segment.Time);
}

void CamrigPathAnimator::LateUpdate() {
  if (!_isStarted) return;
  const float dt = Platform::Time::DeltaTime();
  DataStorage::SceneLinks::CoverModeSceneLinks* links = CoverLinks();
  // The brain goes first because smoothing corrects the position it has just set; in the other
  // order the brain would overwrite the smoothed position.
  if (Platform::CameraBrain* brain = links ? links->CamrigBrain() : nullptr) brain->ManualUpdate();
  UpdateSmoothing(dt);
  // A pause stops path time alone; the brain, the smoothing and the spring still run.
  if (!_isPause) _currentTime += dt;
  float local = _currentTime - _prevCurvesTime;
  const int last = static_cast<int>(_curves.size()) - 1;
  if (_curveIndex < last && local > _curves[static_cast<size_t>(_curveIndex)].Time) {
    _prevCurvesTime += _curves[static_cast<size_t>(_curveIndex)].Time;
    ++_curveIndex;
    // Recomputing local carries the overshoot over: at 4.1 s, past a first segment of 4 s, the
    // next one starts at 0.1 s.
    local = _currentTime - _prevCurvesTime;
  }
  SetDollyPosition(local);
  if (DataStorage::CoverData* cover = DataStorage::Data::Cover()) cover->CurrentPathTime = _currentTime;
  UpdateSpring();
}

void CamrigPathAnimator::UpdateSpring() {
  DataStorage::SceneLinks::CoverModeSceneLinks* links = CoverLinks();
  if (HelicopterCameraSpring* spring = links ? links->CameraSpring() : nullptr) spring->OnUpdate();
}

void CamrigPathAnimator::UpdateSmoothing(float deltaTime) {
  Platform::GameObject* brain = _brainObject.GetAlive();
  if (!brain) return;
  Platform::Transform& t = brain->GetTransform();
  if (_isSmoothing) {
    const Platform::Vector3 p = t.Position();
    // A frame of 0.02 s closes a tenth of the gap. The clamp matters for frames above 0.2 s, where
    // the share would pass 1 and overshoot the brain's position.
    _currentPosition += (p - _currentPosition) * Clamp01(kSmoothingSpeed * deltaTime);
    t.SetPosition(_currentPosition);
  }
  if (_isAfterSmoothing) {
    _afterSmoothingTimer += deltaTime;
    if (_afterSmoothingTimer >= kAfterSmoothingTime) {
      _isAfterSmoothing = false;
      // Returning here leaves the brain's own position in place; the blend below has almost
      // reached it by then, so the view does not jump.
      return;
    }
    const Platform::Vector3 p = t.Position();
    _currentPosition += (p - _currentPosition) * Clamp01(kSmoothingSpeed * deltaTime);
    // The weight grows from 0 to 1 over the blend: at 0.4 s the camera stands halfway between the
    // smoothed position and the brain's.
    t.SetPosition(_currentPosition + (p - _currentPosition) * Clamp01(_afterSmoothingTimer / kAfterSmoothingTime));
  }
}

void CamrigPathAnimator::OnTimelineSignalReceived(Components::SignalHandler&, Signal type) {
  if (type == Signal::CoverStartHelicopterArcStart) {
    Platform::GameObject* brain = _brainObject.GetAlive();
    // Smoothing starts from where the brain stands now; a stale position would make the camera
    // jump on the first smoothed frame.
    if (brain) _currentPosition = brain->GetTransform().Position();
    _isSmoothing = true;
  } else if (type == Signal::CoverStartHelicopterArcEnd) {
    _afterSmoothingTimer = 0;
    _isSmoothing = false;
    _isAfterSmoothing = true;
  }
}

void CamrigPathAnimator::OnDestroy() {
  // The handler may be destroyed before this component, so it is reached through its handle; the
  // subscription is matched by binding the same object and method again.
  if (Components::SignalHandler* signals = _signals.GetAlive())
    signals->SignalReceived.RemoveLast(
        Handler<Components::SignalHandler&, Signal>::Bind(*this, &CamrigPathAnimator::OnTimelineSignalReceived));
}

}  // namespace Game
