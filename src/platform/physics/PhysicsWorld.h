#pragma once
// The engine's physics, on Bullet. Each fixed step:
//   1. poses of objects moved since the last sync are pushed to the world
//      (static colliders, kinematic bodies, hand-moved dynamic bodies), and
//      joints whose bodies are present are built
//   2. drag, then one simulation step of the fixed delta time
//   3. dynamic bodies write their poses to their objects (parents first)
//   4. contact and trigger enter/stay/exit hooks run on every component of
//      both objects (and of the attached body's object when it differs):
//      exits first, then enters and stays, in a fixed order. Hooks may destroy
//      objects or change bodies: the world is not iterated while they run.
// Stays are not repeated while both sides sleep. When the other collider of an
// ending contact is gone, a collision exit carries a null collider and a
// trigger exit is not sent. Layer pairs that the matrix
// ignores never touch; the matrix is read by each step and may change. A
// body's colliders collide by the layer of the body's object. Removing a
// collider wakes the bodies that touch it.
// A trigger pair forms only while a component on either side (the collider's
// object or its body's object) takes trigger hooks: one added to an object
// already overlapping a trigger gets its enter at the next step. A trigger
// pair touches while its shapes are within the contact slop (1 cm), found
// without contact points. A collider without a body that moves turns
// kinematic: it pushes and wakes dynamic bodies as it goes.
#include <array>
#include <memory>
#include <span>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/physics/CheckCache.h"
#include "platform/physics/Collision.h"
#include "platform/physics/LayerCollisionMatrix.h"
#include "platform/physics/RaycastHit.h"

class btCollisionObject;
class btCollisionShape;
class btConvexShape;
class btVector3;
class btDiscreteDynamicsWorld;
class btTransform;

namespace Platform {

class Joint;

struct PhysicsWorldImpl;

class PhysicsWorld final : public EngineSubsystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;

  // The current engine's world, or null when it has none yet.
  [[nodiscard]] static PhysicsWorld* Current() noexcept;
  // The current engine's world, added to it on first use.
  [[nodiscard]] static PhysicsWorld& Get();

  void OnFixedStep(float fixedDeltaTime) override;
  void OnLayerChanged(GameObject& object) override;
  void OnContactListenersChanged(GameObject& object) override;
  // Pushes the poses of objects moved since the last sync to the world now.
  void SyncTransforms();

  // --- settings ---
  [[nodiscard]] Vector3 Gravity() const noexcept { return _gravity; }
  void SetGravity(const Vector3& gravity);
  // Whether queries with QueryTriggerInteraction::UseGlobal report triggers.
  [[nodiscard]] bool QueriesHitTriggers() const noexcept { return _queriesHitTriggers; }
  void SetQueriesHitTriggers(bool hit) noexcept { _queriesHitTriggers = hit; }
  // Mask used by query calls that name none (all layers unless the game sets one).
  [[nodiscard]] uint32_t DefaultQueryMask() const noexcept { return _defaultMask; }
  void SetDefaultQueryMask(uint32_t mask) noexcept { _defaultMask = mask; }
  [[nodiscard]] LayerCollisionMatrix& LayerMatrix() noexcept { return _matrix; }
  [[nodiscard]] const LayerCollisionMatrix& LayerMatrix() const noexcept { return _matrix; }

  // --- queries (see Physics.h for the contracts) ---
  struct Filter {
    uint32_t mask = kAllLayers;
    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal;
  };
  bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, const Filter& filter,
               RaycastHit* hit);
  int RaycastNonAlloc(const Vector3& origin, const Vector3& direction, std::span<RaycastHit> results,
                      float maxDistance, const Filter& filter);
  std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                     const Filter& filter);
  bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                  const Filter& filter, RaycastHit* hit);
  int SphereCastNonAlloc(const Vector3& origin, float radius, const Vector3& direction,
                         std::span<RaycastHit> results, float maxDistance, const Filter& filter);
  bool BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
               const Quaternion& orientation, float maxDistance, const Filter& filter, RaycastHit* hit);
  int BoxCastNonAlloc(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                      std::span<RaycastHit> results, const Quaternion& orientation, float maxDistance,
                      const Filter& filter);
  int OverlapSphereNonAlloc(const Vector3& position, float radius, std::span<Collider*> results,
                            const Filter& filter);
  int OverlapBoxNonAlloc(const Vector3& center, const Vector3& halfExtents, std::span<Collider*> results,
                         const Quaternion& orientation, const Filter& filter);
  bool CheckBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation,
                const Filter& filter);
  bool CheckSphere(const Vector3& position, float radius, const Filter& filter);

  // --- for the components ---
  void AddCollider(Collider& c);
  void RemoveCollider(Collider& c);
  void AddBody(Rigidbody& b);
  void RemoveBody(Rigidbody& b);
  // Puts a body taken out of Bullet's world back, with its layer's filter, or
  // leaves it out while it is kinematic with nothing solid on it and no
  // dynamic body joined to it (it costs nothing there); its joints follow.
  void PlaceBody(Rigidbody& b);
  void AddJoint(Joint& j);
  void RemoveJoint(Joint& j);
  // Drops a joint's constraint so it is built again at the next sync.
  void DropConstraint(Joint& j);
  // Drops the constraints of joints on `b` so they are built again.
  void InvalidateJointsOf(const Rigidbody& b);
  // A collider or a body's colliders moved, changed shape or left: kept check answers on their layers go stale.
  void NoteChanged(const Collider& c) noexcept;
  void NoteChanged(const Rigidbody& b) noexcept;
  [[nodiscard]] btDiscreteDynamicsWorld& Bullet() noexcept;
  [[nodiscard]] const std::vector<Collider*>& Colliders() const noexcept { return _colliders; }
  [[nodiscard]] size_t BodyCount() const noexcept { return _bodies.size(); }

  // The collider that a Bullet object and child index stand for.
  [[nodiscard]] static Collider* ColliderOf(const btCollisionObject* object, int childIndex) noexcept;
  [[nodiscard]] bool Accepts(const Collider* c, const Filter& filter) const noexcept;

 private:
  struct Pair {
    uint64_t key;
    Handle<Collider> a, b;
    bool trigger;
    bool asleep;
    uint32_t first, count;
    Vector3 impulseOnA;
  };
  struct PointEntry {
    uint64_t key;
    uint32_t sequence;
    Collider* a;
    Collider* b;
    ContactRecord record;
    Vector3 impulseOnA;
    bool asleep;
  };
  enum class EventKind : uint8_t { Enter, Stay, Exit };
  struct Event {
    EventKind kind;
    uint32_t pair;  // index into _pairs (enter, stay) or _previousPairs (exit)
  };

  // True when the collider was rebuilt (and moved in the list).
  bool SyncCollider(Collider& c);
  void BuildOwnObject(Collider& c);
  // Bullet's group and mask bits of a layer.
  [[nodiscard]] static int GroupOf(int layer) noexcept;
  [[nodiscard]] int MaskOf(int layer) const noexcept;
  // Whether a component hears the collider's trigger pairs.
  [[nodiscard]] static bool Hears(const Collider& c) noexcept;
  [[nodiscard]] static int FlagsOf(const Collider& c) noexcept;
  [[nodiscard]] static int FlagsOf(const Rigidbody& b) noexcept;
  // An object whose filter changed goes out of the broadphase and in again.
  void Refilter(Collider& c);
  void Refilter(Rigidbody& b);
  // The matrix may change between steps: objects carry it as mask bits.
  void RefilterMatrix();
  [[nodiscard]] bool Dormant(const Rigidbody& b) const noexcept;
  void PlaceConstraint(Joint& j);
  [[nodiscard]] static Rigidbody* FindBody(const Collider& c);
  void SyncBodies();
  void WakeTouching(const Collider& c);
  void RebuildScaledColliders(Rigidbody& b);
  void BuildJoints();
  void WriteBack();
  void GatherContacts();
  void DispatchContacts();
  void Deliver(const Pair& p, EventKind kind, bool sideA);
  static Vector3 VelocityAt(const Collider* c, const Vector3& point);
  void ResolveFilter(Filter& f) const noexcept;
  bool ValidateQuery(const Vector3& origin, const Vector3& direction, float& maxDistance) const;
  int Sweep(const btConvexShape& shape, const Vector3& origin, const Quaternion& rotation, const Vector3& direction,
            float maxDistance, const Filter& filter, bool all);
  int Overlap(btCollisionShape& shape, const Vector3& position, const Quaternion& rotation, const Filter& filter);
  // The first accepted collider touching the shape, or null; `filter` already resolved.
  Collider* FirstOverlap(btConvexShape& shape, const Vector3& position, const Quaternion& rotation,
                         const Filter& filter);
  // Whether the shape at `pose`, in the box `lo`..`hi`, touches the collider where Bullet has it.
  [[nodiscard]] bool Touches(const btConvexShape& shape, const btTransform& pose, const btVector3& lo,
                             const btVector3& hi, const Collider& c) const;
  void SortAndCopy(std::span<RaycastHit> results, int& count);

  std::unique_ptr<PhysicsWorldImpl> _impl;
  std::vector<Collider*> _colliders;
  std::vector<Rigidbody*> _bodies;
  // Kept for the parents-first ordering, which runs whenever bodies come and go.
  std::vector<Rigidbody*> _bodiesByDepth;
  // RemoveBody's lists, kept between calls.
  std::vector<Collider*> _removedColliders, _collidersBelow, _scratchColliders;
  bool _removingBody = false;
  std::vector<size_t> _depthStarts;
  std::vector<Joint*> _joints;
  bool _bodiesOrderDirty = false;
  bool _jointsDirty = false;
  bool _stepping = false;
  // SyncTransforms runs for the step about to be taken.
  bool _syncingForStep = false;
  float _fixedDeltaTime = 0;  // seconds, of the last step
  Vector3 _gravity{0, -9.81f, 0};
  bool _queriesHitTriggers = true;
  uint32_t _defaultMask = kAllLayers;
  LayerCollisionMatrix _matrix;
  std::array<uint32_t, kLayerCount> _appliedRows = LayerCollisionMatrix().Rows();
  CheckCache _checks;
  // The colliders that last answered yes/no checks, newest first.
  std::array<Handle<Collider>, 8> _recentWitnesses;

  std::vector<RaycastHit> _hitScratch;
  std::vector<std::pair<float, Collider*>> _overlapScratch;
  std::vector<PointEntry> _points;
  std::vector<ContactRecord> _records;
  std::vector<Pair> _pairs;
  std::vector<Pair> _previousPairs;
  std::vector<Event> _events;
  std::vector<Handle<Component>> _receivers;
};

}  // namespace Platform
