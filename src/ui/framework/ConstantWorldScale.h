#pragma once
// Keeps an object's size in the world constant whatever its parents' scale
// up to a given ancestor, never below a minimum local scale.
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace UI {

class ConstantWorldScale final : public Platform::Component {
 public:
  ConstantWorldScale() { SetFrameHooks(kUpdate); }
  float _worldScaleValue = 2;
  float _minimumLocalScale = 1;
  Platform::Handle<Platform::GameObject> _lastParent;
  Platform::Handle<Platform::GameObject> _transform;

  void Start() override { Apply(); }
  void Update() override { Apply(); }
  void Apply();
};

}  // namespace UI
