#pragma once
// A posed enemy figure of the city: an enemy skin taken by name (always the
// classic template), armed but ownerless, standing in one idle pose until a
// won level blows its group up.
#include <string>

#include "core/types/EnemyPoses.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "skins/SkinContainer.h"

namespace Game::Meta {

class TerroristDummy final : public Platform::Component {
 public:
  static inline constexpr const char* kIdleBlend = "IdleBlend";

  TerroristDummy() { SetFrameHooks(0); }

  // Placeholder model of the template, removed at Init.
  Platform::Handle<Platform::GameObject> _editorModel;

  void Init(const std::string& skinName, EnemyIdleState idleState);
  // Animation on means ragdoll off, and the other way round.
  void EnableAnimation(bool isEnable);
  void Explode(float impulse, const Platform::Vector3& bombPosition);

  [[nodiscard]] Skins::SkinContainer* Skin() const { return _skinContainer.GetAlive(); }
  [[nodiscard]] bool IsAnimated() const noexcept { return _animated; }
  // "IdleBlend" of a pose: Stay gives 0, the last pose gives 1.
  [[nodiscard]] static float IdleBlend(EnemyIdleState idleState) noexcept;

 private:
  Platform::Handle<Skins::SkinContainer> _skinContainer;
  bool _animated = false;
};

}  // namespace Game::Meta
