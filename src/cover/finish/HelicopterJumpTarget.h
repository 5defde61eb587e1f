#pragma once
// The hostages' places in a helicopter model: the first hostage lands on a
// point of the helicopter's own frame, each further one on an offset in the
// frame of its bone. The net shows when several hostages ran.
#include <vector>

#include "core/scene/TransformHandle.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace Game {

class HelicopterJumpTarget final : public Platform::Component {
 public:
  HelicopterJumpTarget() { SetFrameHooks(0); }

  [[nodiscard]] const Platform::Vector3& FirstHostagePos() const noexcept { return _firstHostagePos; }
  void SetFirstHostagePos(const Platform::Vector3& p) noexcept { _firstHostagePos = p; }
  [[nodiscard]] const Platform::Vector3& HostageBoneOffset() const noexcept { return _hostageBoneOffset; }
  void SetHostageBoneOffset(const Platform::Vector3& p) noexcept { _hostageBoneOffset = p; }
  // The slots of the second, third, ... hostage.
  [[nodiscard]] const std::vector<TransformHandle>& Bones() const noexcept { return _bones; }
  void SetBones(std::vector<TransformHandle> bones) { _bones = std::move(bones); }
  [[nodiscard]] Platform::Animator* NetAnimator() const { return _netAnimator.GetAlive(); }
  void SetNetAnimator(Platform::Animator* animator) noexcept { _netAnimator = animator; }

 private:
  Platform::Vector3 _firstHostagePos{0, 0, 0};
  Platform::Vector3 _hostageBoneOffset{0, 0, 0};
  std::vector<TransformHandle> _bones;
  Platform::Handle<Platform::Animator> _netAnimator;
};

}  // namespace Game
