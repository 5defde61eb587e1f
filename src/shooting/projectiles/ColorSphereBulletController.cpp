/*
 * Picks a colour when the object is enabled and tints its particles, its effect data and its hit
 * effects with it. The chosen index is stored, so every hit effect matches the ball until the next
 * activation.
 */
#include "shooting/projectiles/ColorSphereBulletController.h"

#include "core/audio/AudioManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/render/ParticleSystem.h"

namespace Game {

void ColorSphereBulletController::SetColors(std::vector<Platform::Color> colors,
                                            std::vector<Platform::ParticleSystem*> particles) {
  if (colors.empty()) {
    Platform::Log::Warning("ColorSphereBulletController {}: no colours; the ball stays white", Name());
    // Keeps the list non-empty, so the random index has something to point at.
    colors.push_back({1, 1, 1, 1});
  }
  _availableColors = std::move(colors);
  _particleSystems.assign(particles.begin(), particles.end());
}

void ColorSphereBulletController::OnEnable() {
  if (_availableColors.empty()) return;
  // The upper bound has to be exclusive, as the index is used unchecked: three colours give 0, 1
  // or 2.
  _selectedColorIndex = Platform::Random::Range(0, static_cast<int>(_availableColors.size()));
  const Platform::Color color = _availableColors[static_cast<size_t>(_selectedColorIndex)];
  for (auto& handle : _particleSystems)
    if (auto* particles = handle.GetAlive()) particles->startColor = color;
  _template.effects.TargetColor = color;
}

void ColorSphereBulletController::ProcessInstantiatedHitEffect(Platform::GameObject& effect) {
  if (!_availableColors.empty()) {
    std::vector<Platform::ParticleSystem*> particles;
    effect.GetComponentsInChildren(particles, true);
    for (auto* p : particles) p->startColor = _availableColors[static_cast<size_t>(_selectedColorIndex)];
  }
  // Detached with its world pose kept, so the effect doesn't move along with a parent.
  effect.GetTransform().SetParent(nullptr, true);
  AudioManager::Play("HitFun");
}

}  // namespace Game
