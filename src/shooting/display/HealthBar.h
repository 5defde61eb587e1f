#pragma once
// The bar over a tough character, borrowed from the pool from activation to
// death. A canvas widget placed each late frame over the followed
// character's origin + height; the fill never drops below the template's
// least fill, so an empty bar still shows. The badge shows the health level
// + 1 from level 1 on.
#include "core/pool/IPoolItem.h"
#include "core/scene/TransformHandle.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace Platform {
class Image;
class Text;
}  // namespace Platform

namespace Game {

class HealthBar final : public Platform::Component, public IPoolItem {
 public:
  static inline constexpr const char* kTemplate = "Pool/EnemyHealthBar";
  static inline constexpr float kDefaultMinValue = 0.1f;

  HealthBar() { SetFrameHooks(kLateUpdate); }

  // A bar from the scene's pool; none without a pool or template.
  [[nodiscard]] static HealthBar* Take();

  void SetParts(Platform::Image* fill, Platform::GameObject* badge, Platform::Text* badgeText, float minValue);

  void Init(Platform::Transform& target, float height, float scale);
  // progress is clamped to [0, 1].
  void SetValue(float progress);
  void Hide() { ReturnToPool(); }

  [[nodiscard]] float Fill() const noexcept { return _fill; }
  [[nodiscard]] Platform::Transform* Target() const { return _targetTransform.Get(); }

  // --- IPoolItem ---
  [[nodiscard]] PoolItemType GetPoolItemType() const override { return _type; }
  void SetPoolItemType(PoolItemType type) override { _type = type; }
  [[nodiscard]] Platform::GameObject* GetGameObject() override { return &Component::GetGameObject(); }
  void PrepareSpawn() override;
  void ReturnToPool() override;

  void LateUpdate() override;

 private:
  Platform::Handle<Platform::Image> _fillImage;
  Platform::Handle<Platform::GameObject> _level;
  Platform::Handle<Platform::Text> _levelText;
  float _minValue = kDefaultMinValue;
  float _fill = 1;
  TransformHandle _targetTransform;
  float _height = 0;
  bool _inPool = false;
  PoolItemType _type = PoolItemType::EnemyHealthBar;
};

}  // namespace Game
