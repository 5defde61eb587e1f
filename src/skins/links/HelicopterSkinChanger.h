#pragma once
// Keeps exactly one model of the current helicopter skin under its model
// parent: built when created and again at every HelicopterSkinChangedEvent.
#include "core/events/HelicopterSkinChangedEvent.h"
#include "platform/engine/GameObject.h"

namespace Game::Skins {

class HelicopterSkinChanger final : public Platform::Component {
 public:
  HelicopterSkinChanger() { SetFrameHooks(0); }
  void SetModelParent(Platform::GameObject* parent) { _modelParent = parent; }
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnChanged(const HelicopterSkinChangedEvent&) { Rebuild(); }
  void Rebuild();
  Platform::Handle<Platform::GameObject> _modelParent;
};

}  // namespace Game::Skins
