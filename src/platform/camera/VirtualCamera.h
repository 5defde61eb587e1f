#pragma once
// A virtual camera: a candidate view for the CameraBrain, which picks the
// live one of highest priority and writes its pose to the real camera.
// A virtual camera is live while its object is active and it is enabled.
// Each update it starts from its own transform's pose, lets its body place it
// and its aim turn it, and writes the result back to its own transform.
#include <memory>
#include <vector>

#include "platform/camera/CameraPose.h"
#include "platform/camera/CameraStages.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace Platform {

class VirtualCamera final : public Component {
 public:
  VirtualCamera() { SetFrameHooks(0); }

  int priority = 10;
  float fieldOfView = 60;  // vertical, degrees

  void SetFollow(Transform* target);
  [[nodiscard]] Transform* Follow() const;
  void SetLookAt(Transform* target);
  [[nodiscard]] Transform* LookAt() const;

  template <typename T, typename... Args>
  T* SetBody(Args&&... args) {
    auto b = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = b.get();
    _body = std::move(b);
    return raw;
  }
  template <typename T>
  [[nodiscard]] T* GetBody() const { return dynamic_cast<T*>(_body.get()); }
  template <typename T, typename... Args>
  T* SetAim(Args&&... args) {
    auto a = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = a.get();
    _aim = std::move(a);
    return raw;
  }
  template <typename T>
  [[nodiscard]] T* GetAim() const { return dynamic_cast<T*>(_aim.get()); }
  void ClearStages() {
    _body.reset();
    _aim.reset();
  }

  // Computes this update's pose (the brain calls it).
  void UpdateState(float deltaTime, float aspect);
  // The pose of the last update (its transform's pose before the first).
  [[nodiscard]] CameraPose State() const;
  [[nodiscard]] bool IsLive() const { return IsActiveAndEnabled(); }
  // Grows each time a virtual camera becomes live; ties of priority go to the
  // one that became live last.
  [[nodiscard]] uint64_t ActivationStamp() const noexcept { return _activationStamp; }

  // Every live virtual camera.
  static void Live(std::vector<VirtualCamera*>& out);

  void OnEnable() override;
  void OnDisable() override;

 private:
  Handle<GameObject> _follow, _lookAt;
  std::unique_ptr<CameraBody> _body;
  std::unique_ptr<CameraAim> _aim;
  CameraPose _state;
  bool _hasState = false;
  uint64_t _activationStamp = 0;
};

}  // namespace Platform
