#pragma once
// Flies a burst of currency icons from a source to a target on the canvas
// (coins into the coins counter, gears into the gears counter), one icon per
// MoneyPerSpawn units, on unscaled time. `finished` is called after one
// flight time whether or not the last icons have landed.
#include <functional>
#include <vector>

#include "platform/animation/AnimationCurve.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scenes.h"
#include "platform/tween/Tween.h"

namespace UI::Elements {

class FlyingMoney final : public Platform::Component {
 public:
  FlyingMoney() { SetFrameHooks(0); }

  Platform::Template _flyMoneyPrefab;
  Platform::Handle<Platform::GameObject> FlyTarget;
  Platform::Handle<Platform::GameObject> FlySource;
  Platform::AnimationCurve _spawnCurve = Platform::AnimationCurve::Linear(0, 0, 1, 1);
  float _totalDuration = 1.4f;  // seconds of one icon's flight
  int _moneyPerSpawn = 10;
  float _spawnRadius = 105;  // canvas units
  std::function<void()> ElementAppearedAction;
  std::function<void()> ElementDestroyedAction;
  std::function<void()> AllElementsDestroyed;

  [[nodiscard]] int MoneyPerSpawn() const noexcept { return _moneyPerSpawn; }
  void StartMoneyFly(int amount, std::function<void()> finished);
  void OnDestroy() override;
  [[nodiscard]] int InFlight() const noexcept { return _activeSequencesCount; }

 private:
  void Spawn(int index, Platform::Vector2 start, Platform::Vector2 target);
  std::vector<Platform::Sequence> _activeSequences;
  std::vector<Platform::Handle<Platform::GameObject>> _flyObjects;
  int _activeSequencesCount = 0;
};

}  // namespace UI::Elements
