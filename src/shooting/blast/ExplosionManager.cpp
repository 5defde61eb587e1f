/*
 * Carries a blast from claim to feedback: ExplodeExplosive marks the explosive, and Blast gathers
 * colliders, drops those off the floor and sorts the rest by layer and tag into props, bodies,
 * neighbouring explosives and characters. Neighbours are handed to ExplodeBombWithDelay, whose
 * tween comes back through ExplodeExplosive, so a chain is a series of separate blasts. The
 * collider buffer and the list of handled characters are members reused from blast to blast, so
 * their contents mean something only within the current one.
 */
#include "shooting/blast/ExplosionManager.h"

#include <algorithm>
#include <cmath>

#include "core/audio/AudioManager.h"
#include "core/data/Var.h"
#include "core/pool/PoolManager.h"
#include "core/contracts/IExplosionTarget.h"
#include "core/contracts/IKillable.h"
#include "core/contracts/IPatternChunk.h"
#include "core/remote/RemoteConfigWrapper.h"
#include "core/scene/Data.h"
#include "core/scene/LevelState.h"
#include "core/utils/Layers.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/haptics/Haptics.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/Tweens.h"
#include "services/analytics/LogAnalytics.h"
#include "shooting/hints/GameHintCollector.h"
#include "shooting/projectiles/ShotMath.h"
#include "core/types/GameHintType.h"
#include "skins/SkinContainer.h"

namespace Game {

using Configs::RemoteConfigWrapper;

namespace {

// At a million units these two radii do not narrow a blast; the overlap sphere and the floor test
// have already chosen what it touches.
constexpr float kTargetExplosionRadius = 1000000;
constexpr float kForceRadius = 1000000;
constexpr float kUpwardsModifier = 0.9f;
constexpr float kShakeDuration = 0.9f;  // seconds
constexpr float kShakeStrength = 0.1f;
constexpr float kShakeReturn = 0.2f;  // seconds back to rest

}  // namespace

ExplosionManager::ExplosionManager(Platform::GameObject* camera, std::span<IPatternChunk* const> patterns)
    : _camera(camera) {
  _handled.reserve(kMaxColliders);
  for (IPatternChunk* p : patterns) {
    if (!p) continue;
    float bottom = p->ChunkObject().GetTransform().Position().y;
    _floors.push_back({bottom, bottom + p->YSize()});
  }
}

ExplosionManager::ExplosionManager(Platform::GameObject* camera)
    : ExplosionManager(camera, std::vector<FloorRange>{{-1000, 1000}}) {}

ExplosionManager::ExplosionManager(Platform::GameObject* camera, std::vector<FloorRange> floors)
    : _camera(camera), _floors(std::move(floors)) {
  _handled.reserve(kMaxColliders);
}

void ExplosionManager::ExplodeExplosive(Explosive& explosive, bool bullet) {
  // Exploded and destroyed are separate flags: a neighbour waiting in a chain is already destroyed
  // but not yet exploded, so its delayed call passes this test. Both are set before Blast, whose
  // sphere can contain this explosive's own collider and must not queue it again.
  if (explosive.HasExploded()) return;
  explosive.SetExploded();
  explosive.SetDestroyed(true);
  explosive.TryBurnFloor();
  Blast(explosive, bullet);
  PlayExplosionFeedback(explosive.HapticPower());
  Analytics::LogAnalytics::TntUsed();
  explosive.GetGameObject().SetActive(false);
  // One made by a rocket or a grenade belongs to its blast.
  if (explosive.IsBulletExplosion()) Platform::Destroy(&explosive.GetGameObject());
}

void ExplosionManager::ExplodeBombWithDelay(float delay, Explosive& explosive) {
  // The explosive may be gone before the delay ends, so the callback holds a handle and does
  // nothing when it no longer resolves.
  Platform::Handle<Explosive> handle(&explosive);
  Platform::Tweens::CreateSequence().AppendInterval(delay).AppendCallback([this, handle] {
    if (Explosive* e = handle.GetAlive()) ExplodeExplosive(*e, false);
  });
}

namespace {
ExplosionManager::HostageShieldHook& HostageShield() {
  static ExplosionManager::HostageShieldHook hook = nullptr;
  return hook;
}
}  // namespace

void ExplosionManager::SetHostageShieldHook(HostageShieldHook hook) noexcept { HostageShield() = hook; }

ExplosionManager::FloorRange ExplosionManager::FloorAt(float y) const {
  // Searches from the last floor down, which relies on floors being stored bottom to top. With
  // floors 0 to 10 and 10 to 20, a blast at 12 gets the second and one at exactly 10 the first.
  // Below every floor the result is an empty range at 0.
  for (auto it = _floors.rbegin(); it != _floors.rend(); ++it)
    if (it->bottom < y) return *it;
  return {};
}

void ExplosionManager::Blast(Explosive& bomb, bool bullet) {
  const Platform::Vector3 centre = bomb.GetCenter();
  const int count = Platform::Physics::OverlapSphereNonAlloc(centre, bomb.ExplosionRadius(), _tempColliders);
  const FloorRange floor = FloorAt(centre.y);
  _handled.clear();
  const int enemyLayer = LayerIndex(Layers::Enemy);
  const int hostageLayer = LayerIndex(Layers::Hostage);
  for (int i = 0; i < count; ++i) {
    Platform::Collider* collider = _tempColliders[static_cast<size_t>(i)];
    if (!collider || collider->IsDestroying()) continue;
    // The centre of the bounds decides the floor, so a tall collider that merely reaches into this
    // floor is left out.
    const Platform::Vector3 at = collider->GetBounds().center;
    if (at.y < floor.bottom || at.y > floor.top) continue;
    Platform::GameObject& go = collider->GetGameObject();
    const int layer = go.Layer();
    if (layer != enemyLayer && layer != hostageLayer) {
      if (go.Tag() == Tags::ITargetExplosion) {
        if (auto* target = go.GetComponent<IExplosionTarget>()) target->Explode(bomb, kTargetExplosionRadius);
        continue;
      }
      Platform::Rigidbody* body = collider->AttachedRigidbody();
      if (!body) continue;
      if (layer == LayerIndex(Layers::Explosive)) {
        auto* other = go.GetComponent<Explosive>();
        if (other && !other->IsDestroyed() && (other->ParticipateInSequences() || bomb.ForceTriggerSequence())) {
          // Marked when queued, not when it goes off, so a second blast during the delay cannot
          // queue it again.
          other->SetDestroyed(true);
          ExplodeBombWithDelay(bullet ? 0.0f : other->GetExplosionDelay(), *other);
        }
      }
      // A queued explosive reaches this push too, so a non-kinematic one can be moving before its
      // own blast.
      if (!body->IsKinematic()) body->AddExplosionForce(bomb.ExplosionForce(), centre, kForceRadius, kUpwardsModifier);
      continue;
    }
    if (go.Tag() != Tags::KillableRagdoll) continue;
    auto* container = go.GetComponent<Skins::SkinContainer>();
    IKillable* character = container ? container->Killable() : nullptr;
    if (!character) continue;
    const bool isAgent = character->CharacterObject().Tag() == Tags::RunningAgent;
    if (layer == hostageLayer && bullet && !isAgent) continue;
    const Platform::Vector3 offset = at - centre;
    const float agentRadius = bomb.RunningAgentExplosionRadius();
    // The overlap sphere has already limited the candidates, so the agent's own radius can only
    // shorten the reach. Comparing squares avoids a root.
    if (isAgent && glm::dot(offset, offset) > agentRadius * agentRadius) continue;
    // Several colliders can lead to the same character; the list makes the first accepted one
    // count and the others drop out.
    if (character->IsKilled() || std::find(_handled.begin(), _handled.end(), character) != _handled.end()) continue;
    if (isAgent && Var::ShieldBoosterCount() > 0 && HostageShield() &&
        HostageShield()(character->CharacterObject(), centre - at)) {
      // A shielded agent is recorded as well, otherwise its next collider would call the hook
      // again or hurt it.
      if (_handled.size() < _handled.capacity()) _handled.push_back(character);
      continue;
    }
    const float d = glm::length(offset);
    // Falls with the square of distance plus one, which keeps it finite at the centre: a force of
    // 1000 gives 100 at distance 0, 25 at 1 and 4 at 4.
    const float impulse = bomb.ExplosionForce() * 0.1f / ((d + 1) * (d + 1));
    character->Explode(DamageCause::Explosion, impulse, ShotMath::Normalized(offset), bomb.Damage(),
                       bomb.ExplosionForce() * 0.003f);
    GameHintCollector::ShowHint(GameHintType::Explode, centre);
    if (_handled.size() < _handled.capacity()) _handled.push_back(character);
  }
  PoolManager::SpawnObject(bomb.GetExplosionPrefab(), centre, Platform::QuatIdentity);
  if (DataStorage::Data::LevelState().Mode == GameMode::Cover && bullet) return;
  ShakeCamera();
}

void ExplosionManager::ShakeCamera() {
  Platform::GameObject* camera = _camera.GetAlive();
  Platform::Transform* parent = camera ? camera->GetTransform().Parent() : nullptr;
  if (!parent) return;
  // The shake moves the camera's parent, not the camera itself, and the closing move brings that
  // parent back to local zero whatever offset the shake leaves.
  Platform::Tweens::CreateSequence()
      .Append(Platform::Tweens::ShakePosition(*parent, kShakeDuration, kShakeStrength, 10, 90, false, true))
      .Append(Platform::Tweens::MoveLocal(*parent, Platform::Vector3{0, 0, 0}, kShakeReturn));
}

void PlayExplosionFeedback(ExplosionHapticPower power) {
  struct Feedback {
    float intensity, duration;
    const char* sound;
  };
  // Rows are picked by the enumeration's numeric value, so their order must match it and a new
  // power needs a row at its own position.
  static constexpr Feedback kByPower[] = {
      {0.4f, 0.14f, "ExplosionSmall"},
      {0.5f, 0.18f, "ExplosionMedium"},
      {0.6f, 0.22f, "ExplosionGreat"},
      {0.4f, 0.14f, "ExplosionGrenade"},
  };
  const auto index = static_cast<size_t>(power);
  const bool known = index < std::size(kByPower);
  if (RemoteConfigWrapper::ExplosionsHapticEnabled()) {
    if (!known) Platform::Log::Error("Unsupported explosion haptic power type");
    else Platform::Haptics::PlayContinuous(kByPower[index].intensity, 0, kByPower[index].duration);
  }
  if (known) AudioManager::Play(kByPower[index].sound);
}

}  // namespace Game
