#pragma once
// The enemies of each chunk of a round, as the game controller gathers them
// at round start. Enemies are components implementing IEnemy; a destroyed
// one reads as absent.
#include <unordered_map>
#include <vector>

#include "core/contracts/IEnemy.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace ChunkSaveSystem {

class PatternController;

class EnemyRef {
 public:
  EnemyRef() = default;
  explicit EnemyRef(Game::IEnemy& enemy)
      : _component(dynamic_cast<Platform::Component*>(&enemy)), _enemy(&enemy) {}
  [[nodiscard]] Game::IEnemy* Alive() const { return _component.GetAlive() ? _enemy : nullptr; }

 private:
  Platform::Handle<Platform::Component> _component;
  Game::IEnemy* _enemy = nullptr;
};

using PatternEnemies = std::unordered_map<const PatternController*, std::vector<EnemyRef>>;

}  // namespace ChunkSaveSystem
