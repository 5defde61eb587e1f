/*
 * Runs a pooled health bar that follows a character on the screen canvas. Take fetches one, Init
 * ties it to a target, SetValue sets the fill, and Hide sends it back. The target handle doubles
 * as the switch for LateUpdate, which does nothing without one.
 */
#include "shooting/display/HealthBar.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/pool/PoolManager.h"
#include "core/settings/GlobalSettings.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shooting/display/ScreenPlacement.h"

namespace Game {

HealthBar* HealthBar::Take() {
  Platform::GameObject* go = PoolManager::SpawnObject(PoolItemType::EnemyHealthBar);
  return go ? go->GetComponent<HealthBar>() : nullptr;
}

void HealthBar::SetParts(Platform::Image* fill, Platform::GameObject* badge, Platform::Text* badgeText,
                         float minValue) {
  _fillImage = fill;
  _level = badge;
  _levelText = badgeText;
  _minValue = minValue;
}

void HealthBar::PrepareSpawn() {
  _inPool = false;
  // `Component::` is needed because this class's own GetGameObject returns a pointer, not a
  // reference.
  Component::GetGameObject().SetActive(true);
}

void HealthBar::ReturnToPool() {
  // A repeated Hide must not put the same bar in the pool twice.
  if (_inPool) return;
  _inPool = true;
  _targetTransform.Reset();
  Component::GetGameObject().SetActive(false);
  PoolManager::ReturnToPool(*this);
}

void HealthBar::Init(Platform::Transform& target, float height, float scale) {
  _targetTransform = &target;
  _height = height;
  ScreenPlacement::AttachToCanvas(Component::GetGameObject());
  GetTransform().SetLocalScale({scale, scale, scale});
  const int level = GlobalSettings::GetHealthLevel();
  if (Platform::GameObject* badge = _level.Get()) badge->SetActive(level > 0);
  if (Platform::Text* text = _levelText.Get(); text && level > 0) text->SetText(std::to_string(level + 1));
  // Placed at once, after target and height are set, so a reused bar does not show at its old
  // spot.
  LateUpdate();
}

void HealthBar::SetValue(float progress) {
  // Clamping would let NaN through. Infinity also counts as 0, an empty bar, not a full one.
  if (!std::isfinite(progress)) progress = 0;
  progress = std::clamp(progress, 0.0f, 1.0f);
  // With a least fill of 0.1, progress 0.5 gives 0.1 + 0.9 * 0.5 = 0.55.
  _fill = _minValue + (1 - _minValue) * progress;
  if (Platform::Image* image = _fillImage.Get()) image->SetFillAmount(_fill);
}

void HealthBar::LateUpdate() {
  Platform::Transform* target = _targetTransform.Get();
  if (!target) return;
  Platform::RectTransform* rect = Platform::RectTransform::Of(Component::GetGameObject());
  if (rect) ScreenPlacement::PlaceOverWorldPoint(*rect, target->Position() + Platform::Vector3{0, _height, 0});
}

}  // namespace Game
