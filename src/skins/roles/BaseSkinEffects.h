#pragma once
// The effects role: pooled blood and named sounds of a hit, a kill and a head
// shot, whether a kill pushes the ragdoll, and the event dummy's blast. All
// blood is skipped while blood may not be shown.
#include "core/pool/PoolItemType.h"
#include "core/types/PlayerBulletEffect.h"
#include "platform/engine/GameObject.h"

namespace Game::Skins {

class BaseSkinBody;
class BaseSkinMeshRenderer;

class BaseSkinEffects : public Platform::Component {
 public:
  BaseSkinEffects() { SetFrameHooks(0); }

  virtual void Init(BaseSkinBody& skinBody, BaseSkinMeshRenderer& meshRenderer);
  // The player's death.
  virtual void KillEffect(const Platform::Vector3& /*direction*/) {}
  virtual void KillEffect(const PlayerBulletEffect& effects, const Platform::Vector3& position,
                          const Platform::Vector3& direction, bool isHeadShot);
  virtual void DamageEffect(const PlayerBulletEffect& effects, const Platform::Vector3& position,
                            const Platform::Vector3& direction);
  virtual void KillSound();
  virtual void DamageSound();
  [[nodiscard]] virtual bool IsNeedKillImpulse(bool /*isHeadTarget*/) const { return true; }
  virtual void DummyExplode(const Platform::Vector3& impulse);

  BaseSkinBody* SkinBody = nullptr;
  BaseSkinMeshRenderer* MeshRenderer = nullptr;

 protected:
  // Takes `item` from the pool at `position`, looking along the reversed
  // bullet direction (a zero direction gives no rotation).
  static Platform::GameObject* SpawnAlongBullet(PoolItemType item, const Platform::Vector3& position,
                                                const Platform::Vector3& direction);
  [[nodiscard]] static bool InCoverScene();
};

}  // namespace Game::Skins
