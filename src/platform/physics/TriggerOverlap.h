#pragma once
// A trigger pair's answer, kept in the broadphase pair in place of a contact
// algorithm: which parts of the two objects come within the contact slop of
// each other, found by GJK alone. Triggers need no contact points, normals or
// penetration depth, so they never build a manifold (internal).
#include <cstdint>
#include <vector>

#include "platform/physics/BulletConvert.h"

namespace Platform {

class TriggerOverlap final : public btCollisionAlgorithm {
 public:
  // Bit i * partsB + j of the answer stands for part i of A with part j of B.
  static constexpr int kMaxPartPairs = 64;

  TriggerOverlap(btDispatcher* dispatcher, std::vector<TriggerOverlap*>& list, const btCollisionObject* a,
                 const btCollisionObject* b, int partsB);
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
  uint64_t touching = 0;

 private:
  std::vector<TriggerOverlap*>& _list;
  size_t _index;
};

}  // namespace Platform
