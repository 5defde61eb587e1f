/*
 * Hands out pooled objects by kind and takes them back, building a new one from its template when
 * no free one is left. The static calls go through one current pool, which the constructor sets
 * and DeInit or the destructor clears. A spawn takes an item, places it if asked, and then calls
 * PrepareSpawn; the item later comes back through its own ReturnToPool. Beside the free lists runs
 * a table of marks by component slot, and both must change together, since the marks are what
 * detects a second return.
 */
#include "core/pool/PoolManager.h"

#include <algorithm>

#include "core/pool/PoolEffectTemplates.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "core/reports/CustomExceptionEvent.h"

namespace Game {
using Platform::Component;
using Platform::GameObject;
namespace Log = Platform::Log;

namespace {

// Starting capacity of each kind's free list, and the smallest size the mark table grows to.
constexpr size_t kFreeRoom = 64;

// Shared by successive pools. A pool copies what it needs while it is built, so a configuration
// set later reaches only the next pool.
std::shared_ptr<const PoolConfig>& ConfigSlot() {
  static std::shared_ptr<const PoolConfig> config;
  return config;
}
PoolManager* g_instance = nullptr;

// Matches the largest count in the preload list, 5 for BulletHit; the scratch list is emptied
// between kinds and so need not grow.
constexpr size_t kPreloadScratchCapacity = 5;

}  // namespace

void PoolManager::SetPoolConfig(std::shared_ptr<const PoolConfig> poolConfig) { ConfigSlot() = std::move(poolConfig); }
const PoolConfig* PoolManager::Config() noexcept { return ConfigSlot().get(); }
PoolManager* PoolManager::Instance() noexcept { return g_instance; }

const std::vector<PoolManager::Preload>& PoolManager::PreloadList() {
  static const std::vector<Preload> list{
      {PoolItemType::EnemyBlood, 3},   {PoolItemType::BulletHit, 5},        {PoolItemType::PlayerPistolShootEffect, 3},
      {PoolItemType::PlayerPistolBulletShell, 3}, {PoolItemType::BarrelExplosion, 1}, {PoolItemType::BarrelSmallExplosion, 1},
      {PoolItemType::C4Explosion, 1},  {PoolItemType::FireOnFloor, 1},      {PoolItemType::FireSmallOnFloor, 1},
  };
  return list;
}

PoolManager::PoolManager(bool lowEffects) {
  if (g_instance && g_instance != this) Log::Warning("PoolManager: a new pool replaces the one still alive");
  // Has to be set before the preload below, whose items come back through the static ReturnToPool
  // and would be refused without a current pool.
  g_instance = this;
  PoolEffectTemplates::EnsureRegistered();
  const PoolConfig* config = Config();
  if (!config) {
    Log::Error("PoolManager: no pool configuration was set; nothing can be spawned");
  } else {
    // emplace keeps the first entry when a kind is listed twice. The low list assigns instead, so
    // it overrides the normal template and its last duplicate wins.
    for (const auto& info : config->PoolItemInfos()) _itemPrototypes.emplace(info.Type, info.Prefab);
    if (lowEffects)
      for (const auto& info : config->LowPoolItems()) _itemPrototypes[info.Type] = info.Prefab;
  }
  // A free list for every kind there is, made now: the first kill of a kind
  // mid-round then returns it without allocating.
  _pool.reserve(_itemPrototypes.size());
  for (const auto& [type, prefab] : _itemPrototypes) _pool[type].reserve(kFreeRoom);
  PreloadItems();
}

PoolManager::~PoolManager() {
  // When a newer pool has already taken over, it stays current while this older one is destroyed.
  if (g_instance == this) g_instance = nullptr;
}

void PoolManager::DeInit() {
  _pool.clear();
  _free.clear();
  _itemPrototypes.clear();
  // Makes GetItem return null even for a caller that still holds a pointer to this pool.
  _alive = false;
  if (g_instance == this) g_instance = nullptr;
}

size_t PoolManager::FreeCount(PoolItemType type) const {
  auto it = _pool.find(type);
  if (it == _pool.end()) return 0;
  size_t n = 0;
  // Handles of destroyed objects stay in the list until GetItem meets them, so the list's size
  // could be too high.
  for (const auto& e : it->second) n += e.item.GetAlive() != nullptr;
  return n;
}

void PoolManager::PreloadItems() {
  std::vector<IPoolItem*> tempList;
  tempList.reserve(kPreloadScratchCapacity);
  for (const auto& p : PreloadList()) PreloadItem(p.type, p.count, tempList);
}

// Takes all the items before returning any. Taking and returning one at a time would hand out the
// same newest item again: five rounds for BulletHit would leave one object instead of five. The
// items are never prepared for spawning here; their own ReturnToPool deactivates them and files
// them as free.
void PoolManager::PreloadItem(PoolItemType type, int count, std::vector<IPoolItem*>& tempList) {
  for (int i = 0; i < count; ++i)
    if (IPoolItem* item = GetItem(type)) tempList.push_back(item);
  for (IPoolItem* item : tempList) item->ReturnToPool();
  tempList.clear();
}

// Gives an item that is not yet prepared: the caller sets its pose or parent and then calls
// PrepareSpawn. Free items are popped from the back, and dead handles are dropped on the way until
// a live one turns up or the list is empty.
IPoolItem* PoolManager::GetItem(PoolItemType itemType) {
  if (itemType == PoolItemType::None || !_alive) return nullptr;
  if (auto it = _pool.find(itemType); it != _pool.end()) {
    auto& list = it->second;
    while (!list.empty()) {
      FreeEntry entry = list.back();
      list.pop_back();
      if (Component* c = entry.item.GetAlive()) {
        // Without clearing the mark, the item's next return would be refused as a second one.
        MarkFree(*c, false);
        return dynamic_cast<IPoolItem*>(c);
      }
    }
  }
  return Instantiate(itemType);
}

IPoolItem* PoolManager::Instantiate(PoolItemType itemType) {
  auto proto = _itemPrototypes.find(itemType);
  if (proto == _itemPrototypes.end()) {
    Log::Error("PoolManager: no template for {} in {}", ToString(itemType), PoolConfig::kResourcePath);
    return nullptr;
  }
  const Platform::Template tpl = proto->second.Load();
  if (!tpl.Valid()) {
    Log::Error("PoolManager: no template registered for {} ('{}')", ToString(itemType), proto->second.ResourcePath());
    return nullptr;
  }
  GameObject* go = Platform::Engine::Current().Instantiate(tpl);
  if (!go) return nullptr;
  auto* item = go->GetComponent<IPoolItem>();
  if (!item) {
    Log::Error("PoolManager: template '{}' of {} has no pooled component; object destroyed", tpl.path,
               ToString(itemType));
    // Nothing would ever return an object that has no pooled component, so it is removed at once.
    Platform::Engine::Current().DestroyImmediate(go);
    return nullptr;
  }
  // Return picks the free list by this kind, so it must be set before the item can come back.
  item->SetPoolItemType(itemType);
  return item;
}

GameObject* PoolManager::SpawnObject(PoolItemType itemType) {
  if (!g_instance) return nullptr;
  IPoolItem* item = g_instance->GetItem(itemType);
  if (!item) return nullptr;
  item->PrepareSpawn();
  return item->GetGameObject();
}

GameObject* PoolManager::SpawnObject(PoolItemType itemType, Platform::Transform& parent) {
  if (!g_instance) return nullptr;
  IPoolItem* item = g_instance->GetItem(itemType);
  if (!item) return nullptr;
  if (GameObject* go = item->GetGameObject()) {
    go->GetTransform().SetParent(&parent, false);
    go->GetTransform().SetLocalPositionAndRotation(Platform::Vec3::Zero, Platform::QuatIdentity);
  }
  item->PrepareSpawn();
  return item->GetGameObject();
}

GameObject* PoolManager::SpawnObject(PoolItemType itemType, const Platform::Vector3& position,
                                     const Platform::Quaternion& rotation) {
  if (!g_instance) return nullptr;
  IPoolItem* item = g_instance->GetItem(itemType);
  if (!item) return nullptr;
  GameObject* go = item->GetGameObject();
  if (!go) {
    Analytics::CustomExceptionEvent::Send("PoolManager.SpawnObject", ToString(itemType));
    return nullptr;
  }
  // The pose comes first because PrepareSpawn activates the object and may emit its particles at
  // once.
  go->GetTransform().SetPositionAndRotation(position, rotation);
  item->PrepareSpawn();
  return go;
}

void PoolManager::ReturnToPool(IPoolItem& poolItem) {
  if (!g_instance) {
    Log::Error("PoolManager: {} returned with no pool alive; refused", ToString(poolItem.GetPoolItemType()));
    return;
  }
  g_instance->Return(poolItem);
}

// Accepts an item only after checking that it is a live component and not already free; a refused
// item changes neither the lists nor the marks.
void PoolManager::Return(IPoolItem& poolItem) {
  const PoolItemType type = poolItem.GetPoolItemType();
  auto* component = dynamic_cast<Component*>(&poolItem);
  if (!component || component->IsDestroying()) {
    Log::Error("PoolManager: {} returned without a live object; refused", ToString(type));
    return;
  }
  if (IsFree(*component)) {
    Log::Error("PoolManager: {} '{}' returned twice; refused", ToString(type), component->Name());
    return;
  }
  // Detached from its spawner's hierarchy, so that the waiting item does not depend on its last
  // parent.
  if (GameObject* go = poolItem.GetGameObject()) go->GetTransform().SetParent(nullptr, true);
  _pool[type].push_back({Platform::Handle<Component>(component)});
  MarkFree(*component, true);
}

// A slot can be reused after its component is destroyed, so the generation must match too. A mark
// left at generation 3 does not make a newcomer of generation 4 in the same slot count as free.
bool PoolManager::IsFree(const Component& c) const {
  const size_t slot = c.SlotIndex();
  return slot < _free.size() && _free[slot].free && _free[slot].generation == c.Generation();
}

void PoolManager::MarkFree(const Component& c, bool free) {
  const size_t slot = c.SlotIndex();
  // A slot past the end already counts as not free, so only marking as free grows the table. From
  // empty, slot 10 gives max(11, 64) = 64 entries; slot 64 then gives max(65, 128) = 128.
  if (slot >= _free.size()) {
    if (!free) return;
    // Marks for slots past this one too, so that each newcomer does not grow the list.
    _free.resize(std::max(slot + 1, std::max(2 * _free.size(), kFreeRoom)));
  }
  _free[slot] = {c.Generation(), free};
}

}  // namespace Game
