#pragma once
// The dummy groups along one city path: group k - 1 stands at step k. A won
// level blows its group up; a wave's end plays a firework.
#include <string>
#include <vector>

#include "core/pool/PoolItemType.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scenes.h"

namespace Game::Meta {

class TerroristDummyPath final : public Platform::Component {
 public:
  static inline constexpr float kExplosionPrefabScale = 4.0f;
  static inline constexpr float kDummyImpulse = 40.0f;

  TerroristDummyPath() { SetFrameHooks(0); }

  // Ten group roots, index step - 1, each holding TerroristDummyPoints.
  std::vector<Platform::Handle<Platform::GameObject>> _groupTransforms;
  PoolItemType _explosionPrefab = PoolItemType::C4Explosion;
  Platform::Handle<Platform::GameObject> _fireworkParent;
  Platform::Template _smallFirework;
  Platform::Template _largeFirework;

  void SpawnDummies(int stepIndex, const std::string& skinName, const Platform::Template& dummyTemplate, bool dead);
  void Explode(int stepIndex);
  void PlaySmallFirework() { PlayFirework(_smallFirework); }
  void PlayLargeFirework() { PlayFirework(_largeFirework); }
  void StopFireworks();

  [[nodiscard]] Platform::GameObject* Group(int stepIndex) const;
  [[nodiscard]] Platform::GameObject* CurrentFirework() const { return _currentFirework.GetAlive(); }

 private:
  void PlayFirework(const Platform::Template& firework);
  Platform::Handle<Platform::GameObject> _currentFirework;
};

}  // namespace Game::Meta
