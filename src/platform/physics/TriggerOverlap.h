#pragma once
// A trigger pair's answer, kept in the broadphase pair in place of a contact
// algorithm: which parts of the two objects touch, found by GJK alone.
// Triggers need no contact points, normals or penetration depth, so they never
// build a manifold. The answer reaches as far as Bullet's contacts did, so
// hooks fire as before: a touch holds up to the contact slop or the
// manifold's breaking distance (2% of the shapes' size), whichever is less;
// a new one needs that much too, except that box on box, sphere on sphere and
// parts of a compound whose boxes do not overlap first need to meet (internal).
#include <cstdint>
#include <vector>

#include "platform/physics/BulletConvert.h"

namespace Platform {

class TriggerOverlap final : public btCollisionAlgorithm {
 public:
  // Bit i * partsB + j of the answer stands for part i of A with part j of B.
  static constexpr int kMaxPartPairs = 64;

  TriggerOverlap(btDispatcher* dispatcher, std::vector<TriggerOverlap*>& list, const btCollisionObject* a,
                 const btCollisionObject* b, int partsB, btScalar reach);
  ~TriggerOverlap() override;
  TriggerOverlap(const TriggerOverlap&) = delete;
  TriggerOverlap& operator=(const TriggerOverlap&) = delete;

  // Answers the pair in the near callback: again when either side moved,
  // kept while both are still or asleep. False when the pair is not for this
  // answer (a triangle mesh on either side, too many parts): Bullet's own
  // algorithm and manifold serve it instead.
  static bool Answer(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, std::vector<TriggerOverlap*>& list);

  void processCollision(const btCollisionObjectWrapper*, const btCollisionObjectWrapper*, const btDispatcherInfo&,
                        btManifoldResult*) override {}
  btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                 btManifoldResult*) override {
    return 1;
  }
  void getAllContactManifolds(btManifoldArray&) override {}

  const btCollisionObject* const a;
  const btCollisionObject* const b;
  const int partsB;
  const btScalar reach;  // metres
  uint64_t touching = 0;

 private:
  std::vector<TriggerOverlap*>& _list;
  size_t _index;
};

}  // namespace Platform
