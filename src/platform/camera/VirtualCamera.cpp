/*
 * Computes each virtual camera's pose and keeps the list of enabled ones. UpdateState carries the
 * transform's pose through body and then aim, and writes a finite result both to _state and back
 * to the transform, so the next update starts from this one's result. OnEnable stamps the camera
 * and puts a handle in the shared registry, OnDisable takes it out, and Live reads the registry.
 */
#include "platform/camera/VirtualCamera.h"

#include <algorithm>

namespace Platform {

namespace {
// Live virtual cameras of the running engine; handles, so a camera freed
// without its disable hook is simply skipped.
std::vector<Handle<VirtualCamera>>& Registry() {
  static std::vector<Handle<VirtualCamera>> cameras;
  return cameras;
}
uint64_t g_activations = 0;
}  // namespace

void VirtualCamera::SetFollow(Transform* target) { _follow = target ? &target->GetGameObject() : nullptr; }
Transform* VirtualCamera::Follow() const {
  GameObject* go = _follow.GetAlive();
  return go ? &go->GetTransform() : nullptr;
}
void VirtualCamera::SetLookAt(Transform* target) { _lookAt = target ? &target->GetGameObject() : nullptr; }
Transform* VirtualCamera::LookAt() const {
  GameObject* go = _lookAt.GetAlive();
  return go ? &go->GetTransform() : nullptr;
}

CameraPose VirtualCamera::State() const {
  if (_hasState) return _state;
  CameraPose p;
  p.position = GetTransform().Position();
  p.rotation = GetTransform().Rotation();
  p.fieldOfView = fieldOfView;
  return p;
}

void VirtualCamera::UpdateState(float deltaTime, float aspect) {
  CameraPose pose;
  Transform& t = GetTransform();
  pose.position = t.Position();
  pose.rotation = t.Rotation();
  // The finite test comes first because std::clamp would let a NaN through: 200 becomes 179, while
  // NaN or infinity becomes 60.
  pose.fieldOfView = std::isfinite(fieldOfView) ? std::clamp(fieldOfView, 1.0f, 179.0f) : 60.0f;
  if (_body) _body->Mutate(*this, pose, deltaTime);
  if (_aim) _aim->Mutate(*this, pose, aspect, deltaTime);
  if (!IsFinite(pose)) return;  // keep the last good pose
  t.SetPositionAndRotation(pose.position, pose.rotation);
  _state = pose;
  _hasState = true;
}

void VirtualCamera::Live(std::vector<VirtualCamera*>& out) {
  auto& reg = Registry();
  // Drops handles whose object is gone; a camera that is merely not live stays listed and is
  // passed over below.
  std::erase_if(reg, [](const Handle<VirtualCamera>& h) { return h.Get() == nullptr; });
  for (const auto& h : reg)
    if (VirtualCamera* c = h.GetAlive(); c && c->IsLive()) out.push_back(c);
}

void VirtualCamera::OnEnable() {
  // Counting starts at 1, so a stamp of 0 means never enabled.
  _activationStamp = ++g_activations;
  Registry().emplace_back(this);
}

void VirtualCamera::OnDisable() {
  Handle<VirtualCamera> me(this);
  std::erase(Registry(), me);
}

}  // namespace Platform
