/*
 * Gives a figure a random animation phase from a process-wide table of property blocks keyed by
 * material address. Start prepares a material's entry when it first meets it, and later figures
 * with that material only pick from it. The count of the figure that prepares the entry therefore
 * decides how many phases the material has until the table is cleared.
 */
#include "flow/backdrop/AnimMapBakeRandomizer.h"

#include <map>
#include <memory>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/Random.h"

namespace Game {

namespace {

struct Prepared {
  std::shared_ptr<const Platform::Material> material;  // kept so its address stays its own
  std::vector<Platform::PropertyBlock> blocks;
};

std::map<const Platform::Material*, Prepared>& Table() {
  static std::map<const Platform::Material*, Prepared> table;
  return table;
}

}  // namespace

AnimMapBakeRandomizer::AnimMapBakeRandomizer(int count, Platform::MeshRenderer* renderer,
                                             InstanceRenderController* instanceRender)
    : AnimMapBakeRandomizer() {
  if (count < 1) {
    Platform::Log::Error("AnimMapBakeRandomizer: {} phase variants asked; 1 is used", count);
    count = 1;
  }
  _count = count;
  _renderer = Platform::Handle<Platform::MeshRenderer>(renderer);
  _instanceRender = Platform::Handle<InstanceRenderController>(instanceRender);
}

size_t AnimMapBakeRandomizer::PreparedMaterials() { return Table().size(); }

void AnimMapBakeRandomizer::ForgetPreparedForTests() { Table().clear(); }

void AnimMapBakeRandomizer::Start() {
  Platform::MeshRenderer* renderer = _renderer.GetAlive();
  InstanceRenderController* instanced = _instanceRender.GetAlive();
  if (!renderer || !instanced || !renderer->material) return;
  const Platform::Material* key = renderer->material.get();
  if (!Table().contains(key)) PrepareMaterialProps(*renderer->material);
  const std::vector<Platform::PropertyBlock>& blocks = Table().at(key).blocks;
  // The list has at least one block, since _count starts at 1 and the constructor raises anything
  // lower.
  const int pick = Platform::Random::Range(0, static_cast<int>(blocks.size()));
  instanced->SetMaterialProps(key, blocks[static_cast<size_t>(pick)]);
}

void AnimMapBakeRandomizer::PrepareMaterialProps(const Platform::Material& material) {
  float len = 0;
  if (auto it = material.floats.find(kAnimLen); it != material.floats.end()) {
    len = it->second;
  } else {
    Platform::Log::Error("AnimMapBakeRandomizer: material '{}' has no {}; every phase is 0", material.name, kAnimLen);
  }
  Prepared prepared;
  prepared.material = _renderer.GetAlive()->material;
  prepared.blocks.resize(static_cast<size_t>(_count));
  // A length of 1.2 with 4 variants gives 0, 0.3, 0.6 and 0.9; the full length is left out because
  // in a loop it would equal phase 0.
  for (int i = 0; i < _count; ++i)
    prepared.blocks[static_cast<size_t>(i)].floats[kAnimOffset] = len / static_cast<float>(_count) * static_cast<float>(i);
  Table().emplace(&material, std::move(prepared));
}

}  // namespace Game
