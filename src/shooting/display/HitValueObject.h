#pragma once
// A floating damage number: jumps out of the hit point to one side, falls
// under its own gravity, fades by its opacity curve and goes back to the
// pool at the end of its life. It counts real time, so numbers fly on
// through slow motion. A canvas widget placed each late frame at the screen
// point of its flying world point.
#include "core/pool/IPoolItem.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace Platform {
class Text;
}

namespace Game {

class HitValueObject final : public Platform::Component, public IPoolItem {
 public:
  static inline constexpr const char* kTemplate = "Pool/EnemyHitValue";

  struct Ranges {
    float minLifeTime = 0.6f, maxLifeTime = 0.9f;  // seconds
    float minAngle = 50, maxAngle = 80;            // degrees above the horizontal
    float minSpeed = 2.5f, maxSpeed = 3.5f;        // units per second
    float minGravity = -7, maxGravity = -5;        // units per second squared
  };

  HitValueObject() { SetFrameHooks(kUpdate | kLateUpdate); }

  // A number from the scene's pool, already placed; none without a pool.
  static HitValueObject* Show(int hitValue, const Platform::Vector3& position, float scale);

  void SetParts(Platform::Text* text, const Ranges& ranges, Platform::AnimationCurve opacity);
  void Init(int hitValue, const Platform::Vector3& position, float scale);

  [[nodiscard]] float LifeTime() const noexcept { return _lifeTime; }
  [[nodiscard]] const Platform::Vector3& Velocity() const noexcept { return _velocity; }
  [[nodiscard]] const Platform::Vector3& FlyingPoint() const noexcept { return _point; }
  // The side threshold: the chance that the next number keeps the last side.
  [[nodiscard]] static float SideThreshold() noexcept { return _sideThreshold; }
  static void SetSideThreshold(float value) noexcept { _sideThreshold = value; }

  // --- IPoolItem ---
  [[nodiscard]] PoolItemType GetPoolItemType() const override { return _type; }
  void SetPoolItemType(PoolItemType type) override { _type = type; }
  [[nodiscard]] Platform::GameObject* GetGameObject() override { return &Component::GetGameObject(); }
  void PrepareSpawn() override;
  void ReturnToPool() override;

  void Update() override;
  void LateUpdate() override;

 private:
  static inline float _sideThreshold = 0.5f;

  Platform::Handle<Platform::Text> _text;
  Ranges _ranges;
  Platform::AnimationCurve _opacityCurve = Platform::AnimationCurve::Linear(0, 1, 1, 0);
  float _lifeTime = 0;
  float _timer = 0;
  Platform::Vector3 _velocity{0, 0, 0};
  float _gravity = 0;
  Platform::Vector3 _origin{0, 0, 0};
  Platform::Vector3 _point{0, 0, 0};
  Platform::Vector3 _initialScale{1, 1, 1};
  bool _inPool = false;
  PoolItemType _type = PoolItemType::EnemyHitValue;
};

}  // namespace Game
