#pragma once
// Every pooled component. The pool sets the kind when it makes the item,
// calls PrepareSpawn each time it hands the item out (after its pose or
// parent is set: the item activates itself there); the owner calls
// ReturnToPool when done: the item deactivates itself, tidies up and hands
// itself to PoolManager::ReturnToPool.
#include "core/pool/PoolItemType.h"

namespace Platform {
class GameObject;
}

namespace Game {

class IPoolItem {
 public:
  virtual ~IPoolItem() = default;
  [[nodiscard]] virtual PoolItemType GetPoolItemType() const = 0;
  virtual void SetPoolItemType(PoolItemType type) = 0;
  // The object carrying the item; null when it has none.
  [[nodiscard]] virtual Platform::GameObject* GetGameObject() = 0;
  virtual void PrepareSpawn() = 0;
  virtual void ReturnToPool() = 0;
};

}  // namespace Game
