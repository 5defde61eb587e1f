#pragma once
// Trails the main hostage with two boxes, a parent box nearer and a child box
// further behind; breakable objects in the first break open, pieces in the
// second start to fall. Gone once the hostage reaches the finish or a
// hostage goes down. A frame's queries allocate nothing.
#include <array>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace Platform {
class Collider;
class Transform;
}  // namespace Platform

namespace Game {

class AgentReachedFinish;
class HostageDownEvent;

class Plow final : public Platform::Component {
 public:
  static inline constexpr size_t kBufferSize = 100;

  Plow() { SetFrameHooks(kUpdate); }

  struct Boxes {
    Platform::Vector3 colliderSize{1, 1, 1};  // half extents of both boxes
    float parentDistance = 1;                 // metres behind the hostage
    float childDistance = 2;
  };
  void Setup(const Boxes& boxes) noexcept { _boxes = boxes; }

  [[nodiscard]] const Platform::Vector3& ParentPosition() const noexcept { return _parentPosition; }
  [[nodiscard]] const Platform::Vector3& ChildPosition() const noexcept { return _childPosition; }
  [[nodiscard]] const Platform::Quaternion& Rotation() const noexcept { return _rotation; }

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnFinish(const AgentReachedFinish&);
  void OnHostageDown(const HostageDownEvent&);
  void Listen(bool on);

  Boxes _boxes;
  Platform::Handle<Platform::GameObject> _target;
  Platform::Vector3 _parentPosition{0, 0, 0};
  Platform::Vector3 _childPosition{0, 0, 0};
  Platform::Quaternion _rotation = Platform::QuatIdentity;
  std::array<Platform::Collider*, kBufferSize> _collidesCache{};
  bool _listening = false;
};

}  // namespace Game
