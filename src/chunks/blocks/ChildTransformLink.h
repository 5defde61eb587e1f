#pragma once
// On a template: descendants whose activity and local pose a chunk may set
// per placement (a window's panes, a door's wing), in the order of the
// chunk's child entries.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace ChunkSaveSystem {

class ChildTransformLink final : public Platform::Component {
 public:
  ChildTransformLink() { SetFrameHooks(0); }

  [[nodiscard]] const std::vector<Platform::Handle<Platform::GameObject>>& Links() const noexcept { return _links; }
  void AddLink(Platform::GameObject* child) { _links.emplace_back(child); }

 private:
  std::vector<Platform::Handle<Platform::GameObject>> _links;
};

}  // namespace ChunkSaveSystem
