/*
 * Ties props to the floor, which is told apart from other hard-layer objects by its tag. A falling
 * prop swaps its whole object for parts on its first floor contact, a snapped one searches
 * downwards once at start, and a landing sound probes on level timer ticks until the floor is
 * within reach. The sound's timer registration follows enable and disable, while a second flag
 * remembers whether checks are still wanted. The variant for waking props holds the checks back
 * until its prop reports activation.
 */
#include "chunks/props/FloorProps.h"

#include "core/audio/AudioManager.h"
#include "core/services/LevelServices.h"
#include "core/time/Timer.h"
#include "core/utils/Layers.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"

namespace Game {

namespace {
constexpr uint32_t kHardMask = static_cast<uint32_t>(LayerMaskCustom::Hard);
constexpr float kSnapRayLength = 10;
constexpr int kSnapTries = 10;
constexpr float kSnapLift = 0.1f;
// Puts the next ray's origin just under the surface already hit, so that the search moves on
// downwards.
constexpr float kSnapStepBelow = 0.01f;
const Platform::Vector3 kDown{0, -1, 0};

bool IsFloor(const Platform::RaycastHit& hit) {
  const auto* go = hit.GetGameObject();
  return go && go->CompareTag(Tags::Floor);
}
}  // namespace

// --- DestroyerByFloor ---

void DestroyerByFloor::Setup(const Parts& parts) {
  _rigidbody = parts.rigidbody;
  _collider = parts.collider;
  _scriptActivated = parts.scriptActivated;
  _fullObject = parts.fullObject;
  _partsObject = parts.partsObject;
}

void DestroyerByFloor::OnCollisionEnter(const Platform::Collision& collision) {
  if (_isDestroyed || !collision.gameObject) return;
  if (collision.gameObject->Layer() != LayerIndex(Layers::Hard) || !collision.gameObject->CompareTag(Tags::Floor))
    return;
  _isDestroyed = true;
  auto* body = _rigidbody.Get();
  // Read while the body is still dynamic, since the parts take over this speed after it has been
  // made kinematic.
  const Platform::Vector3 velocity = body ? body->Velocity() : Platform::Vector3{0, 0, 0};
  if (auto* c = _collider.Get()) c->SetEnabled(false);
  if (body) {
    body->SetKinematic(true);
    body->SetUseGravity(false);
  }
  if (auto* full = _fullObject.Get()) full->SetActive(false);
  // The parts are shown first so that their bodies can be found and keep the fall's speed.
  if (auto* parts = _partsObject.Get()) {
    parts->SetActive(true);
    std::vector<Platform::Rigidbody*> bodies;
    parts->GetComponentsInChildren(bodies);
    for (auto* part : bodies) part->SetVelocity(velocity);
  }
  if (auto* script = _scriptActivated.Get()) script->Activate();
}

// --- SnapToFloor ---

void SnapToFloor::Start() {
  Platform::Vector3 origin = GetTransform().Position();
  float height = origin.y;
  // Passes through hard objects that aren't floor: a crate hit at height 3 restarts the ray at
  // 2.99, and a floor at 0 then gives a final height of 0.1. If no try finds a floor, the object
  // keeps its own height.
  for (int i = 0; i < kSnapTries; ++i) {
    Platform::RaycastHit hit;
    if (!Platform::Physics::Raycast(origin, kDown, hit, kSnapRayLength, kHardMask)) continue;
    if (IsFloor(hit)) {
      height = hit.point.y + kSnapLift;
      break;
    }
    origin = hit.point - Platform::Vector3{0, kSnapStepBelow, 0};
  }
  const Platform::Vector3 p = GetTransform().Position();
  GetTransform().SetPosition({p.x, height, p.z});
}

// --- FloorSoundEffect ---

void FloorSoundEffect::Start() { Init(); }

void FloorSoundEffect::Init() { StartChecks(); }

void FloorSoundEffect::StartChecks() {
  // Noted before the active check, so a call on an inactive object is carried out by OnEnable
  // later. A missing timer clears it again, and enabling then does not retry.
  _wanted = true;
  if (_checking || !IsActiveAndEnabled()) return;
  Timer* timer = LevelServices::Timer();
  if (!timer) {
    Platform::Log::Warning("FloorSoundEffect on '{}': no level timer outside a level; its sound never plays", Name());
    _wanted = false;
    return;
  }
  timer->AddUpdateListener(*this, &FloorSoundEffect::Tick);
  _checking = true;
}

// Leaves _wanted alone, so disabling only pauses the checks; Tick is what ends them for good.
void FloorSoundEffect::StopChecks() {
  if (!_checking) return;
  _checking = false;
  if (Timer* timer = LevelServices::Timer()) timer->RemoveUpdateListener(*this, &FloorSoundEffect::Tick);
}

void FloorSoundEffect::OnEnable() {
  if (_wanted) StartChecks();
}
void FloorSoundEffect::OnDisable() { StopChecks(); }
void FloorSoundEffect::OnDestroy() { StopChecks(); }

bool FloorSoundEffect::Check(const Platform::Vector3& point) const {
  Platform::RaycastHit hit;
  return Platform::Physics::Raycast(point, kDown, hit, _checkDistance, kHardMask) && IsFloor(hit);
}

void FloorSoundEffect::Tick() {
  bool landed = Check(GetTransform().Position());
  for (size_t i = 0; !landed && i < _additionalPoints.size(); ++i)
    if (auto* point = _additionalPoints[i].Get()) landed = Check(point->GetTransform().Position());
  if (!landed) return;
  AudioManager::Play(_soundEffect);
  // Cleared once the sound has been played, or the next enable would start the checks again and
  // repeat it.
  _wanted = false;
  StopChecks();
}

// Subscribes to the prop instead of starting the checks at once; the flag keeps a second call from
// adding the handler twice.
void FloorRigidbodyActivatedSoundEffect::Init() {
  auto* prop = _activatedRigidbody.Get();
  if (!prop || _listening) return;
  prop->Activated().Add(Handler<>::Bind(*this, &FloorRigidbodyActivatedSoundEffect::OnPropActivated));
  _listening = true;
}

void FloorRigidbodyActivatedSoundEffect::StopListening() {
  if (!_listening) return;
  _listening = false;
  if (auto* prop = _activatedRigidbody.Get())
    prop->Activated().RemoveLast(Handler<>::Bind(*this, &FloorRigidbodyActivatedSoundEffect::OnPropActivated));
}

void FloorRigidbodyActivatedSoundEffect::OnPropActivated() {
  // Unsubscribes first, so a later activation cannot restart checks that are already done.
  StopListening();
  StartChecks();
}

void FloorRigidbodyActivatedSoundEffect::OnDestroy() {
  StopListening();
  FloorSoundEffect::OnDestroy();
}

}  // namespace Game
