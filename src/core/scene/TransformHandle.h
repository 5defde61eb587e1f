#pragma once
// A scene transform that reads as null once its object is gone. Transforms
// are not engine objects themselves, so this holds their object's handle;
// it converts to a plain pointer where one is wanted.
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace Game {

class TransformHandle {
 public:
  TransformHandle() = default;
  TransformHandle(Platform::Transform* transform)  // NOLINT(google-explicit-constructor): stands in for a pointer
      : _object(transform ? &transform->GetGameObject() : nullptr) {}

  [[nodiscard]] Platform::Transform* Get() const noexcept {
    Platform::GameObject* object = _object.GetAlive();
    return object ? &object->GetTransform() : nullptr;
  }
  Platform::Transform* operator->() const noexcept { return Get(); }
  operator Platform::Transform*() const noexcept { return Get(); }  // NOLINT(google-explicit-constructor)
  void Reset() noexcept { _object.Reset(); }

 private:
  Platform::Handle<Platform::GameObject> _object;
};

}  // namespace Game
