#include "cover/camera/HelicopterCameraSpring.h"

#include <algorithm>

#include "core/events/CoverLevelEvents.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/settings/GlobalSettings.h"
#include "platform/engine/Time.h"

namespace Game {

namespace {
// Normalised linear blend, along the shorter way round.
Platform::Quaternion Nlerp(const Platform::Quaternion& from, Platform::Quaternion to, float t) {
  if (glm::dot(from, to) < 0) to = -to;
  return glm::normalize(from * (1 - t) + to * t);
}
}  // namespace

void HelicopterCameraSpring::OnStart() {
  Platform::Transform& own = GetTransform();
  _parentTransform = own.Parent();
  own.SetParent(nullptr, true);
  if (!_listening) {
    _listening = true;
    GlobalEventDispatcher::Instance().AddListener(*this, &HelicopterCameraSpring::OnAgentReachedFinish);
  }
}

void HelicopterCameraSpring::OnUpdate() {
  if (_isFinished) return;
  Platform::Transform* parent = _parentTransform.Get();
  if (!parent) return;
  Platform::Transform& own = GetTransform();
  const float weight = std::clamp(Platform::Time::DeltaTime() * GlobalSettings::Switches.CoverCameraSpring, 0.0f, 1.0f);
  own.SetPositionAndRotation(parent->Position(), Nlerp(own.Rotation(), parent->Rotation(), weight));
}

void HelicopterCameraSpring::OnAgentReachedFinish(const AgentReachedFinish&) {
  GlobalEventDispatcher::Instance().RemoveListener(*this, &HelicopterCameraSpring::OnAgentReachedFinish);
  _listening = false;
  if (Platform::Transform* parent = _parentTransform.Get()) GetTransform().SetParent(parent, false);
  _isFinished = true;
}

void HelicopterCameraSpring::OnDestroy() {
  if (_listening) GlobalEventDispatcher::Instance().RemoveListener(*this, &HelicopterCameraSpring::OnAgentReachedFinish);
  _listening = false;
}

}  // namespace Game
