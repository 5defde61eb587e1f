#pragma once
// The per-scene pool of short-lived objects (bullets, flashes, hits, blood,
// explosions, labels) keyed by kind. Made by the level services at scene
// start, torn down at its end. Free items are reused newest first; the pool
// owns only its free lists: a handed-out item belongs to its spawner until it
// comes back, and every pooled object dies with the scene (the pool destroys
// none).
//
// Safety: an item returned while already free, or after the pool is gone, is
// refused with a log line, so no object goes to two owners; free items whose
// object was destroyed meanwhile are dropped from the lists when met.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "core/pool/IPoolItem.h"
#include "core/pool/PoolConfig.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace Platform {
class Component;
class GameObject;
class Transform;
}  // namespace Platform

namespace Game {

class PoolManager final {
 public:
  // The configuration, set once at start-up (before the first pool is made).
  static void SetPoolConfig(std::shared_ptr<const PoolConfig> poolConfig);
  [[nodiscard]] static const PoolConfig* Config() noexcept;

  // Builds the template map (low-effects replacements on top when
  // `lowEffects`) and preloads the first shots' and explosions' effects.
  explicit PoolManager(bool lowEffects);
  ~PoolManager();
  PoolManager(const PoolManager&) = delete;
  PoolManager& operator=(const PoolManager&) = delete;

  // Empties the lists and the template map; the static calls stop working.
  void DeInit();

  // The scene's pool, or null.
  [[nodiscard]] static PoolManager* Instance() noexcept;

  // Null for None, for a kind without a usable template, and without a pool.
  // Plain: activated where it lies.
  static Platform::GameObject* SpawnObject(PoolItemType itemType);
  // Under `parent` at local zero with identity local rotation.
  static Platform::GameObject* SpawnObject(PoolItemType itemType, Platform::Transform& parent);
  // At a world position and rotation.
  static Platform::GameObject* SpawnObject(PoolItemType itemType, const Platform::Vector3& position,
                                           const Platform::Quaternion& rotation);
  // Called by the items' own ReturnToPool.
  static void ReturnToPool(IPoolItem& poolItem);

  // Free items of a kind (dead ones not counted), for diagnostics and tests.
  [[nodiscard]] size_t FreeCount(PoolItemType type) const;

  // The preload: kinds and counts, in order.
  struct Preload {
    PoolItemType type;
    int count;
  };
  static const std::vector<Preload>& PreloadList();

 private:
  struct FreeEntry {
    Platform::Handle<Platform::Component> item;
  };
  IPoolItem* GetItem(PoolItemType itemType);
  IPoolItem* Instantiate(PoolItemType itemType);
  void PreloadItems();
  void PreloadItem(PoolItemType type, int count, std::vector<IPoolItem*>& tempList);
  void Return(IPoolItem& poolItem);

  std::unordered_map<PoolItemType, std::vector<FreeEntry>> _pool;
  // Which items are on the free lists, by their component's slot: a set of
  // keys would allocate a node at every return.
  struct FreeMark {
    uint32_t generation = 0;
    bool free = false;
  };
  [[nodiscard]] bool IsFree(const Platform::Component& c) const;
  void MarkFree(const Platform::Component& c, bool free);
  std::vector<FreeMark> _free;
  std::unordered_map<PoolItemType, ChunkSaveSystem::GameObjectLink> _itemPrototypes;
  bool _alive = true;
};

}  // namespace Game
