/*
 * Tracks spawned enemies and, on the first catch, hands them standing places around the caught
 * hostage. Init subscribes the single instance to the spawn, kill and catch events; spawns add
 * handles and kills remove them. The catch handler draws places from a queue, which NextPlace
 * refills one ring at a time. DeInit unsubscribes and drops the instance, after which Instance
 * creates a fresh one that needs Init again.
 */
#include "cover/reach/BookingManager.h"

#include <algorithm>

#include "core/events/GlobalEventDispatcher.h"
#include "core/events/KillableEvents.h"
#include "core/utils/VectorExtensions.h"
#include "cover/runners/RunnerController.h"
#include "cover/spawners/EnemySpawnedEvent.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/navigation/NavigationSystem.h"

namespace Game {

namespace {
std::unique_ptr<BookingManager>& Slot() {
  static std::unique_ptr<BookingManager> instance;
  return instance;
}
}  // namespace

BookingManager& BookingManager::Instance() {
  auto& slot = Slot();
  if (!slot) slot = std::make_unique<BookingManager>();
  return *slot;
}

bool BookingManager::HasInstance() noexcept { return Slot() != nullptr; }

void BookingManager::DeInit() {
  auto& slot = Slot();
  if (!slot) return;
  // The bus must let go of the instance before it is destroyed; the catch listener may already be
  // gone, hence its own flag.
  if (slot->_listening) {
    auto& bus = GlobalEventDispatcher::Instance();
    bus.RemoveListener(*slot, &BookingManager::OnEnemySpawned);
    bus.RemoveListener(*slot, &BookingManager::OnEnemyKilled);
    if (slot->_reachListening) bus.RemoveListener(*slot, &BookingManager::OnEnemyReachedAgent);
  }
  slot.reset();
}

void BookingManager::Init() {
  if (_listening) return;
  auto& bus = GlobalEventDispatcher::Instance();
  bus.AddListener(*this, &BookingManager::OnEnemySpawned);
  bus.AddListener(*this, &BookingManager::OnEnemyKilled);
  bus.AddListener(*this, &BookingManager::OnEnemyReachedAgent);
  _listening = _reachListening = true;
}

std::vector<EnemyRunnerController*> BookingManager::Enemies() const {
  std::vector<EnemyRunnerController*> out;
  out.reserve(_enemies.size());
  for (const auto& h : _enemies)
    if (EnemyRunnerController* e = h.GetAlive()) out.push_back(e);
  return out;
}

size_t BookingManager::EnemyCount() const {
  return static_cast<size_t>(std::count_if(_enemies.begin(), _enemies.end(), [](const auto& h) { return h.GetAlive() != nullptr; }));
}

void BookingManager::Prune() {
  std::erase_if(_enemies, [](const auto& h) { return h.GetAlive() == nullptr; });
}

void BookingManager::OnEnemySpawned(const EnemySpawnedEvent& ev) {
  if (!ev.Enemy) return;
  const Platform::Handle<EnemyRunnerController> h(ev.Enemy);
  if (std::find(_enemies.begin(), _enemies.end(), h) == _enemies.end()) _enemies.push_back(h);
}

void BookingManager::OnEnemyKilled(const EnemyKilled& ev) { Remove(ev.Enemy); }

void BookingManager::Remove(const EnemyRunnerController* enemy) {
  // The cast only serves to build a handle for comparison. An enemy already sent to a place is no
  // longer listed, and the erase then does nothing.
  const Platform::Handle<EnemyRunnerController> h(const_cast<EnemyRunnerController*>(enemy));
  std::erase(_enemies, h);
}

void BookingManager::OnEnemyReachedAgent(const EnemyReachedAgentEvent& ev) {
  // Unsubscribing first makes the first catch the only one handled.
  GlobalEventDispatcher::Instance().RemoveListener(*this, &BookingManager::OnEnemyReachedAgent);
  _reachListening = false;
  Platform::GameObject* go = ev.Agent.GetAlive();
  AgentRunnerController* agent = go ? go->GetComponent<AgentRunnerController>() : nullptr;
  Prune();
  if (!agent) {
    _enemies.clear();
    return;
  }
  while (!_enemies.empty()) {
    DestinationInfo place{};
    if (!NextPlace(*agent, place)) {
      _enemies.clear();
      return;
    }
    // The place picks the enemy, not the other way round, and the strict comparison gives a tie to
    // the earlier spawn. With seven enemies and all places on the mesh, five take ring 1 and two
    // take places from ring 2's ten.
    size_t best = 0;
    float bestDistance = std::numeric_limits<float>::max();
    for (size_t i = 0; i < _enemies.size(); ++i) {
      EnemyRunnerController* e = _enemies[i].GetAlive();
      if (!e) continue;
      const Platform::Vector3 d = e->GetTransform().Position() - place.Position;
      const float sq = glm::dot(d, d);
      if (sq < bestDistance) {
        bestDistance = sq;
        best = i;
      }
    }
    EnemyRunnerController* chosen = _enemies[best].GetAlive();
    _enemies.erase(_enemies.begin() + static_cast<std::ptrdiff_t>(best));
    if (chosen) chosen->SetCrowding(place.Position, place.DrawGun);
    Prune();
  }
}

bool BookingManager::NextPlace(const AgentRunnerController& agent, DestinationInfo& place) {
  // The count is worked out before GenerateRing raises the index: index 0 gives 5 places, index 1
  // gives 10. If a new ring has no place on the mesh, this returns false and the caller drops the
  // remaining enemies.
  if (_freePlaces.empty()) GenerateRing(agent, 5 * _circleIndex + 5);
  if (_freePlaces.empty()) return false;
  place = _freePlaces.front();
  _freePlaces.pop_front();
  return true;
}

void BookingManager::GenerateRing(const AgentRunnerController& agent, int count) {
  const int n = ++_circleIndex;
  const Platform::Transform& t = agent.GetTransform();
  const Platform::Vector3 centre = t.Position() + agent.FallOffset();
  const Platform::Quaternion r = t.Rotation();
  auto& navigation = Platform::NavigationSystem::Of(Platform::Engine::Current());
  std::vector<Platform::Vector3> kept;
  for (int i = 0; i < count; ++i) {
    // Spreads the places over half a turn, ends included: five give 0, -45, -90, -135 and -180
    // degrees, from local -X to +X. A count of 1 would divide by zero, so it gets 0.
    const float a = count > 1 ? -180.0f * static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f;
    const Platform::Vector3 offset =
        r * (Platform::AngleAxis(a, Platform::Vec3::Up) * (Platform::Vector3{-1, 0, 0} * (kCircleRadius * static_cast<float>(n))));
    Platform::Vector3 jitter{0, 0, 0};
    // Outer rings are loosened by up to 0.5 m, with the height left alone; the first stays
    // regular.
    if (n > 1) {
      jitter = Platform::Random::InsideUnitSphere() * 0.5f;
      jitter.y = 0;
    }
    Platform::NavMeshHit hit;
    if (navigation.SamplePosition(centre + offset + jitter, hit, kPlaceSampleDistance)) kept.push_back(hit.position);
  }
  // Shuffling fills the ring in random order rather than from one end to the other.
  for (const Platform::Vector3& p : ListExtensions::Shuffle(kept)) _freePlaces.push_back({p, n == 1});
}

}  // namespace Game
