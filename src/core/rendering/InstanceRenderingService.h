#pragma once
// Draws many copies of the same mesh with one instanced draw call per batch
// instead of one call per object. Objects register one record per renderer
// (see InstanceRenderController); records are grouped by mesh, material and
// property-block values, and every group is drawn each tick of the level timer:
// the static groups first, then the dynamic ones, in the order the groups were
// made, each cut into batches of at most kMaxBatchSize instances.
//
// One service per level scene, owned by the level services, from Init to
// DeInit. Groups are never removed during the scene; a group whose objects all
// left draws nothing.
#include <vector>

#include "core/events/Handler.h"
#include "core/rendering/InstanceRenderData.h"
#include "core/rendering/InstanceRenderingItem.h"

namespace Platform {
class RenderWorld;
}

namespace Game {

class Timer;

class InstanceRenderingService final : public HandlerOwner {
 public:
  // Instances per draw call; the engine's instanced drawing takes no more.
  static inline constexpr int kMaxBatchSize = 1023;
  static_assert(kMaxBatchSize == static_cast<int>(Platform::InstancedBatch::kMaxInstances));

  InstanceRenderingService() = default;
  ~InstanceRenderingService() override;
  InstanceRenderingService(const InstanceRenderingService&) = delete;
  InstanceRenderingService& operator=(const InstanceRenderingService&) = delete;

  // Starts drawing from each tick of `timer` and makes this the active service
  // that controllers register with.
  void Init(Timer& timer);
  // The same on the level services' timer (logged and nothing without one).
  void Init();
  // Stops drawing; controllers do nothing until a service is initialised again.
  void DeInit();

  [[nodiscard]] bool IsInitialized() const noexcept { return _timer != nullptr; }
  // The service between its Init and DeInit, or null outside a level scene.
  [[nodiscard]] static InstanceRenderingService* Active() noexcept;

  // Puts the object's current matrix into the group of its key (made on first use).
  void Add(const InstanceRenderData& inRenderData, bool inIsStatic);
  void Remove(const InstanceRenderData& inRenderData, bool inIsStatic);
  // Follows the object's transform, only if it is already in its group.
  void Update(const InstanceRenderData& inRenderData, bool inIsStatic);

  // Submits every batch to the running engine's renderer.
  void Render();
  // Submits every batch to `world`. A batch that cannot be drawn is logged and
  // skipped; the others are still drawn.
  void Render(Platform::RenderWorld& world);

  [[nodiscard]] const std::vector<InstanceRenderingItem>& StaticGroups() const noexcept { return _staticRenderItems; }
  [[nodiscard]] const std::vector<InstanceRenderingItem>& DynamicGroups() const noexcept { return _dynamicRenderItems; }

 private:
  std::vector<InstanceRenderingItem>& Groups(bool isStatic) {
    return isStatic ? _staticRenderItems : _dynamicRenderItems;
  }
  InstanceRenderingItem* Find(std::vector<InstanceRenderingItem>& groups, const InstanceRenderData& data);
  void Draw(Platform::RenderWorld& world, InstanceRenderingItem& group);

  int _batchSize = kMaxBatchSize;
  Timer* _timer = nullptr;
  std::vector<InstanceRenderingItem> _staticRenderItems;
  std::vector<InstanceRenderingItem> _dynamicRenderItems;
};

}  // namespace Game
