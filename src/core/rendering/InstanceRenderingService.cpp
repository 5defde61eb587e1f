/*
 * Collects instances into groups and hands them to the render world in batches on each timer
 * update. Add creates a group when none matches the record, while Update and Remove touch existing
 * groups only; static and dynamic groups are kept in separate lists. Init hooks Render to a timer
 * and makes this the active service, and DeInit undoes both. Only the timer's address is kept, so
 * the timer must live until DeInit. A group that has lost its last instance stays in its list and
 * is skipped when drawing.
 */
#include "core/rendering/InstanceRenderingService.h"

#include <exception>

#include "core/services/LevelServices.h"
#include "core/time/Timer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace Game {
namespace {

InstanceRenderingService* g_active = nullptr;

const char* MaterialName(const Platform::Material* material) { return material ? material->name.c_str() : "null"; }

}  // namespace

InstanceRenderingService::~InstanceRenderingService() { DeInit(); }

InstanceRenderingService* InstanceRenderingService::Active() noexcept { return g_active; }

void InstanceRenderingService::Init(Timer& timer) {
  // A second Init first leaves the old timer, so Render is not hooked twice.
  if (_timer) DeInit();
  _batchSize = kMaxBatchSize;
  _timer = &timer;
  // Render is overloaded; the typed pointer picks the one without parameters. DeInit needs the
  // same pointer to remove the listener.
  void (InstanceRenderingService::*render)() = &InstanceRenderingService::Render;
  timer.AddUpdateListener(*this, render);
  g_active = this;
}

void InstanceRenderingService::Init() {
  if (Timer* timer = LevelServices::Timer()) {
    Init(*timer);
    return;
  }
  Platform::Log::Error("InstanceRenderingService: no level timer to draw from; instanced objects stay hidden");
}

void InstanceRenderingService::DeInit() {
  if (_timer) {
    void (InstanceRenderingService::*render)() = &InstanceRenderingService::Render;
    _timer->RemoveUpdateListener(*this, render);
    _timer = nullptr;
  }
  // Another service may have been initialised since, and its place as the active one must be kept.
  if (g_active == this) g_active = nullptr;
}

// The result points into the vector, so it holds only until a group is added to that list.
InstanceRenderingItem* InstanceRenderingService::Find(std::vector<InstanceRenderingItem>& groups,
                                                      const InstanceRenderData& data) {
  // Pointers first; the property block is compared only where they match.
  for (InstanceRenderingItem& group : groups)
    if (group.Matches(data.Mesh.get(), data.Material.get(), data.MaterialProps)) return &group;
  return nullptr;
}

void InstanceRenderingService::Add(const InstanceRenderData& inRenderData, bool inIsStatic) {
  const Platform::GameObject* owner = inRenderData.TransformOwner.GetAlive();
  // The matrix comes from the owner's transform, so a destroyed owner adds nothing.
  if (!owner) return;
  std::vector<InstanceRenderingItem>& groups = Groups(inIsStatic);
  InstanceRenderingItem* group = Find(groups, inRenderData);
  if (!group)
    group = &groups.emplace_back(inRenderData.Key(), inRenderData.Mesh, inRenderData.Material, _batchSize,
                                 inRenderData.MaterialProps);
  group->Add(inRenderData.ID, owner->GetTransform().LocalToWorldMatrix());
}

void InstanceRenderingService::Remove(const InstanceRenderData& inRenderData, bool inIsStatic) {
  // No live owner is asked for here, unlike in Add and Update: a destroyed object must still leave
  // its group, or its last matrix would go on being drawn.
  if (InstanceRenderingItem* group = Find(Groups(inIsStatic), inRenderData)) group->Remove(inRenderData.ID);
}

void InstanceRenderingService::Update(const InstanceRenderData& inRenderData, bool inIsStatic) {
  const Platform::GameObject* owner = inRenderData.TransformOwner.GetAlive();
  if (!owner) return;
  // An id that is not in the group is ignored, so a late Update cannot bring back a removed
  // instance.
  if (InstanceRenderingItem* group = Find(Groups(inIsStatic), inRenderData))
    group->Update(inRenderData.ID, owner->GetTransform().LocalToWorldMatrix());
}

void InstanceRenderingService::Render() {
  if (!Platform::Engine::Exists()) return;
  Render(Platform::Engine::Current().Rendering());
}

void InstanceRenderingService::Render(Platform::RenderWorld& world) {
  for (InstanceRenderingItem& group : _staticRenderItems) Draw(world, group);
  for (InstanceRenderingItem& group : _dynamicRenderItems) Draw(world, group);
}

void InstanceRenderingService::Draw(Platform::RenderWorld& world, InstanceRenderingItem& group) {
  // Tested before the mesh and material, so an emptied group lacking either does not log on every
  // update.
  if (group.Count() == 0) return;
  if (!group.Mesh() || !group.Material()) {
    Platform::Log::Error("MeshInstanceRender faild Material:{} {}", MaterialName(group.Material().get()),
                         group.Mesh() ? "no material" : "no mesh");
    return;
  }
  // An empty block is treated like no block.
  const bool withProps = group.MaterialProps() && !group.MaterialProps()->Empty();
  for (size_t i = 0; i < group.BatchCount(); ++i) {
    // The try is inside the loop, so a batch that throws is logged and the next one is still
    // attempted.
    try {
      // A batch of last frame's storage: in a steady frame nothing is allocated.
      Platform::InstancedBatch& batch = world.NextInstancedBatch();
      const std::span<const Platform::Matrix4> matrices = group.Batch(i);
      // The reused batch may hold another group's values, so each field used here is set or
      // cleared. The matrices are copied, so later changes to the group do not reach the batch.
      batch.mesh = group.Mesh().get();
      batch.material = group.Material().get();
      batch.matrices.assign(matrices.begin(), matrices.end());
      batch.props.clear();
      // The group's block is the same for every instance.
      if (withProps)
        batch.sharedProps = *group.MaterialProps();
      else
        batch.sharedProps.reset();
    } catch (const std::exception& e) {
      Platform::Log::Error("MeshInstanceRender faild Material:{} {}", group.Material()->name, e.what());
    }
  }
}

}  // namespace Game
