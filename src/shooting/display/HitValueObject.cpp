/*
 * Runs one pooled number from spawn to return. PrepareSpawn rolls its life, velocity and gravity,
 * Init gives it text, start point and scale, Update moves the world point and fades the text, and
 * LateUpdate turns that point into a canvas position. Init saves the local scale that ReturnToPool
 * puts back, so the two belong together. The side threshold is static: all numbers share one run
 * of sides.
 */
#include "shooting/display/HitValueObject.h"

#include <cmath>
#include <string>

#include "core/pool/PoolManager.h"
#include "core/scene/Data.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/render/Render.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shooting/display/ScreenPlacement.h"

namespace Game {

HitValueObject* HitValueObject::Show(int hitValue, const Platform::Vector3& position, float scale) {
  Platform::GameObject* go = PoolManager::SpawnObject(PoolItemType::EnemyHitValue);
  auto* number = go ? go->GetComponent<HitValueObject>() : nullptr;
  if (number) number->Init(hitValue, position, scale);
  return number;
}

void HitValueObject::SetParts(Platform::Text* text, const Ranges& ranges, Platform::AnimationCurve opacity) {
  _text = text;
  _ranges = ranges;
  _opacityCurve = std::move(opacity);
}

void HitValueObject::PrepareSpawn() {
  _inPool = false;
  Component::GetGameObject().SetActive(true);
  if (Platform::Text* text = _text.Get()) text->color.a = _opacityCurve.Evaluate(0);
  _lifeTime = Platform::Random::Range(_ranges.minLifeTime, _ranges.maxLifeTime);
  _timer = 0;
  float angle = Platform::Random::Range(_ranges.minAngle, _ranges.maxAngle);
  // A run of numbers on one side grows less likely the longer it gets.
  if (Platform::Random::Value() > _sideThreshold) {
    // Mirrors the throw: 60 degrees becomes 120, which flips the sign of x and keeps y. With rolls
    // from 0 to 1, a mirrored number at threshold 0.5 raises it to 1, so the next is not mirrored;
    // an unmirrored one lowers it to 0.25.
    angle = 180 - angle;
    _sideThreshold *= 2;
  } else {
    _sideThreshold /= 2;
  }
  const float radians = glm::radians(angle);
  _velocity = Platform::Vector3{std::cos(radians), std::sin(radians), 0} *
              Platform::Random::Range(_ranges.minSpeed, _ranges.maxSpeed);
  _gravity = Platform::Random::Range(_ranges.minGravity, _ranges.maxGravity);
}

void HitValueObject::Init(int hitValue, const Platform::Vector3& position, float scale) {
  if (Platform::Text* text = _text.Get()) text->SetText(std::to_string(hitValue));
  ScreenPlacement::AttachToCanvas(Component::GetGameObject());
  _origin = _point = position;
  // Saved before scaling; otherwise a reused number would multiply its scale again at each
  // showing.
  _initialScale = GetTransform().LocalScale();
  GetTransform().SetLocalScale(_initialScale * scale);
  // Places the number at once, without waiting for the next late frame.
  LateUpdate();
}

void HitValueObject::ReturnToPool() {
  if (_inPool) return;
  _inPool = true;
  GetTransform().SetLocalScale(_initialScale);
  Component::GetGameObject().SetActive(false);
  PoolManager::ReturnToPool(*this);
}

void HitValueObject::Update() {
  const float dt = Platform::Time::UnscaledDeltaTime();
  _timer += dt;
  // Leaving here also keeps the division below sound: past this test _lifeTime is above zero and
  // the ratio stays under 1.
  if (_timer >= _lifeTime) {
    ReturnToPool();
    return;
  }
  if (Platform::Text* text = _text.Get()) text->color.a = _opacityCurve.Evaluate(_timer / _lifeTime);
  _velocity.y += dt * _gravity;
  // Sideways is the camera's right, so the number flies across the screen.
  const Platform::Camera* camera = DataStorage::Data::SceneLinks().MainCamera();
  const Platform::Vector3 right = camera ? camera->GetTransform().Right() : Platform::Vec3::Right;
  _point += (right * _velocity.x + Platform::Vec3::Up * _velocity.y) * dt;
}

void HitValueObject::LateUpdate() {
  if (Platform::RectTransform* rect = Platform::RectTransform::Of(Component::GetGameObject()))
    ScreenPlacement::PlaceOverWorldPoint(*rect, _point);
}

}  // namespace Game
