#pragma once
// Gives an instanced background figure one of `_count` evenly spaced phase
// offsets of its baked animation, so crowds drawn together do not move in
// step. The offsets are prepared once per material for the whole run.
#include <cstddef>

#include "core/rendering/InstanceRenderController.h"
#include "platform/engine/Component.h"
#include "platform/render/Render.h"

namespace Game {

class AnimMapBakeRandomizer final : public Platform::Component {
 public:
  static constexpr const char* kAnimLen = "_AnimLen";
  static constexpr const char* kAnimOffset = "_AnimOffset";

  AnimMapBakeRandomizer() { SetFrameHooks(0); }
  // count below 1 counts as 1 (logged).
  AnimMapBakeRandomizer(int count, Platform::MeshRenderer* renderer, InstanceRenderController* instanceRender);

  void Start() override;

  // Materials with prepared offsets, for tools and tests.
  [[nodiscard]] static size_t PreparedMaterials();
  static void ForgetPreparedForTests();

 private:
  void PrepareMaterialProps(const Platform::Material& material);

  int _count = 1;
  Platform::Handle<Platform::MeshRenderer> _renderer;
  Platform::Handle<InstanceRenderController> _instanceRender;
};

}  // namespace Game
