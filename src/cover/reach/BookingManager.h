#pragma once
// Collects the live enemy runners of a cover level in spawn order, and on the
// first catch lays half rings of places in front of the caught hostage (ring
// n: 5n places at radius n) and sends each enemy to the nearest free place.
#include <deque>
#include <memory>
#include <vector>

#include "core/events/Handler.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace Game {

class AgentRunnerController;
class EnemyRunnerController;
class EnemySpawnedEvent;
class EnemyKilled;
class EnemyReachedAgentEvent;

class BookingManager final : public HandlerOwner {
 public:
  static inline constexpr float kCircleRadius = 1;
  static inline constexpr float kPlaceSampleDistance = 1;
  struct DestinationInfo {
    Platform::Vector3 Position;
    bool DrawGun;  // the place is in the first ring
  };

  static BookingManager& Instance();
  [[nodiscard]] static bool HasInstance() noexcept;
  static void DeInit();

  void Init();
  // Live enemies not yet sent to a place, in spawn order.
  [[nodiscard]] std::vector<EnemyRunnerController*> Enemies() const;
  [[nodiscard]] size_t EnemyCount() const;
  [[nodiscard]] int CircleIndex() const noexcept { return _circleIndex; }

 private:
  void OnEnemySpawned(const EnemySpawnedEvent& ev);
  void OnEnemyKilled(const EnemyKilled& ev);
  void OnEnemyReachedAgent(const EnemyReachedAgentEvent& ev);
  void Remove(const EnemyRunnerController* enemy);
  bool NextPlace(const AgentRunnerController& agent, DestinationInfo& place);
  void GenerateRing(const AgentRunnerController& agent, int count);
  void Prune();

  int _circleIndex = 0;
  std::deque<DestinationInfo> _freePlaces;
  std::vector<Platform::Handle<EnemyRunnerController>> _enemies;
  bool _listening = false;
  bool _reachListening = false;
};

}  // namespace Game
