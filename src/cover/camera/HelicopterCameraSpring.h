#pragma once
// The real helicopter under the level camera: during the run it sits on the
// camera path exactly but turns towards the path's rotation with a lag. The
// path animator drives it; the first hostage in the finish puts it back
// under its parent, before the win animation moves it to its final place
// (this spring registers for the finish before the round does).
#include "core/scene/TransformHandle.h"
#include "platform/engine/Component.h"

namespace Game {

class AgentReachedFinish;

class HelicopterCameraSpring final : public Platform::Component {
 public:
  HelicopterCameraSpring() { SetFrameHooks(0); }

  void OnDestroy() override;

  // Remembers the parent (the level camera's "HelicopterParent"), detaches
  // from it and listens for the finish.
  void OnStart();
  // Follows the remembered parent; nothing once finished.
  void OnUpdate();

  [[nodiscard]] bool IsFinished() const noexcept { return _isFinished; }
  [[nodiscard]] Platform::Transform* RememberedParent() const { return _parentTransform.Get(); }

 private:
  void OnAgentReachedFinish(const AgentReachedFinish& e);

  TransformHandle _parentTransform;
  bool _isFinished = false;
  bool _listening = false;
};

}  // namespace Game
