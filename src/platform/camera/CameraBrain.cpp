/*
 * Picks a virtual camera on each update and writes its pose, blended while a change is under way,
 * to the Camera on the same object. ManualUpdate does this in order: choose the winner, start a
 * blend or cut if it changed, update the cameras involved, mix, then write. _lastPose holds what
 * was last written, so an interrupted blend can restart from the view on screen.
 */
#include "platform/camera/CameraBrain.h"

#include <cmath>

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/render/Render.h"

namespace Platform {

float CameraBlend::Weight(float t) const {
  t = std::clamp(t, 0.0f, 1.0f);
  // Just t is clamped: a curve may overshoot 0..1, and a result that is not finite falls back to
  // linear.
  float w = curve ? curve(t) : EvaluateEase(ease, t);
  return std::isfinite(w) ? w : t;
}

Camera* CameraBrain::OutputCamera() const { return GetComponent<Camera>(); }

float CameraBrain::BlendProgress() const {
  if (!_blending || !(_blend.time > 0)) return 1;
  return std::clamp(_blendElapsed / _blend.time, 0.0f, 1.0f);
}

namespace {
// Reused by every update (main thread only): a level's frames allocate nothing.
std::vector<VirtualCamera*>& LiveScratch() {
  static std::vector<VirtualCamera*> live;
  return live;
}
}  // namespace

VirtualCamera* CameraBrain::PickLive() const {
  std::vector<VirtualCamera*>& live = LiveScratch();
  live.clear();
  VirtualCamera::Live(live);
  VirtualCamera* best = nullptr;
  for (VirtualCamera* c : live) {
    // Equal priorities go to the camera with the higher activation stamp.
    if (!best || c->priority > best->priority ||
        (c->priority == best->priority && c->ActivationStamp() > best->ActivationStamp()))
      best = c;
  }
  return best;
}

void CameraBrain::ManualUpdate() { ManualUpdate(Time::DeltaTime()); }

void CameraBrain::ManualUpdate(float deltaTime) {
  Camera* out = OutputCamera();
  if (!out) {
    if (!_warnedNoCamera) Log::Warning("CameraBrain on '{}' has no Camera to drive", GetGameObject().Name());
    _warnedNoCamera = true;
    return;
  }
  // A bad delta counts as no time passing; the camera is still picked and written.
  if (!std::isfinite(deltaTime) || deltaTime < 0) deltaTime = 0;
  const float aspect = out->Aspect();

  VirtualCamera* best = PickLive();
  if (!best) {
    // Nothing to show: the camera stays where it is; the next camera cuts in.
    _active.Reset();
    _blendFrom.Reset();
    _blending = false;
    return;
  }

  VirtualCamera* previous = _active.GetAlive();
  // An emptied handle means nothing was live, so the next camera cuts in. A handle whose camera
  // has died still counts as active, and blends from _lastPose.
  const bool hadActive = !(_active == Handle<VirtualCamera>());
  if (best != previous) {
    if (hadActive && _hasPose && defaultBlend.time > 0) {
      if (_blending || !previous) {
        // From wherever the camera is now (mid-blend, or its camera is gone).
        _blendFrom.Reset();
        _blendFromPose = _lastPose;
      } else if (previous->IsLive()) {
        _blendFrom = previous;
        _blendFromPose = previous->State();
      } else {
        _blendFrom.Reset();
        _blendFromPose = previous->State();
      }
      // A copy, so editing defaultBlend does not disturb a blend in progress.
      _blend = defaultBlend;
      _blending = true;
      _blendElapsed = 0;
    } else {
      _blending = false;
      _blendFrom.Reset();
    }
    _active = best;
  }

  best->UpdateState(deltaTime, aspect);
  CameraPose pose = best->State();
  if (_blending) {
    _blendElapsed += deltaTime;
    if (VirtualCamera* from = _blendFrom.GetAlive(); from && from->IsLive() && from != best) {
      from->UpdateState(deltaTime, aspect);
      // Refreshed on each update, so if the outgoing camera goes away the blend continues from its
      // latest pose.
      _blendFromPose = from->State();
    }
    // Never divides by zero, as a blend starts only with a time above 0.
    float t = _blendElapsed / _blend.time;
    if (t >= 1) {
      _blending = false;
      _blendFrom.Reset();
    } else {
      pose = BlendPoses(_blendFromPose, pose, _blend.Weight(t));
    }
  }
  if (!IsFinite(pose)) {
    Log::Warning("CameraBrain on '{}': camera pose is not finite, kept the last one", GetGameObject().Name());
    // Returns before _lastPose changes, so that stays finite for later blends.
    return;
  }
  out->GetTransform().SetPositionAndRotation(pose.position, pose.rotation);
  out->fieldOfView = pose.fieldOfView;
  _lastPose = pose;
  _hasPose = true;
}

}  // namespace Platform
