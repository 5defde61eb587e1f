/*
 * Builds the player and its shield bubble in code and registers each builder under a template
 * name. The player's root carries the weapon holder and the Player component, with the skin and
 * the two gun slots as children. The bubble is a separate template: the player is handed its name
 * here, not a finished object.
 */
#include "shooting/player/PlayerTemplate.h"

#include <memory>

#include "core/utils/Layers.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Render.h"
#include "shooting/player/Player.h"
#include "shooting/player/ShieldBooster.h"
#include "shooting/weapons/WeaponHolder.h"
#include "skins/SkinContainer.h"

namespace Game {

namespace {

constexpr float kShieldRadius = 0.9f;
constexpr float kDeathTime = 1.5f;   // seconds of the death's slow motion
constexpr float kDeathScale = 0.2f;  // time scale through it

Platform::GameObject* Shield() {
  auto& engine = Platform::Engine::Current();
  Platform::GameObject* go = engine.CreateGameObject("PlayerShield");
  go->SetLayer(LayerIndex(Layers::Shield));
  auto* collider = go->AddComponent<Platform::SphereCollider>();
  collider->SetRadius(kShieldRadius);
  collider->SetTrigger(true);
  auto* animator = go->AddComponent<Platform::Animator>();
  // The bubble shows at the level start's shield moment and while it is up.
  animator->LoadController("Animators/PlayerShield");
  Platform::GameObject* bubble = engine.CreateGameObject("Bubble", &go->GetTransform());
  // The scale is a diameter, 2 * 0.9 = 1.8, taken from the same constant as the collider's radius,
  // so changing kShieldRadius resizes both together.
  bubble->GetTransform().SetLocalScale(Platform::Vector3{2 * kShieldRadius});
  auto* r = bubble->AddComponent<Platform::MeshRenderer>();
  r->mesh = Platform::Mesh::Builtin(Platform::BuiltinMesh::Sphere);
  auto m = std::make_shared<Platform::Material>();
  m->name = "PlayerShield";
  m->color = {0.3f, 0.7f, 1, 0.35f};
  r->material = m;
  // Comes last because it hands over the collider and animator made above. The active time is left
  // out, so the bubble starts with the default 0.4 seconds.
  go->AddComponent<ShieldBooster>()->Setup(collider, animator);
  return go;
}

Platform::GameObject* PlayerRoot() {
  auto& engine = Platform::Engine::Current();
  Platform::GameObject* go = engine.CreateGameObject("Player");
  go->SetLayer(LayerIndex(Layers::Player));
  Platform::GameObject* skin = engine.Instantiate(Platform::Template{"Skins/Player/Player"}, &go->GetTransform());
  Platform::GameObject* right = engine.CreateGameObject("WeaponParent", &go->GetTransform());
  right->GetTransform().SetLocalPosition({0.25f, 1.35f, 0.35f});
  Platform::GameObject* left = engine.CreateGameObject("SecondWeaponParent", &go->GetTransform());
  left->GetTransform().SetLocalPosition({-0.25f, 1.35f, 0.35f});
  auto* holder = go->AddComponent<WeaponHolder>();
  holder->SetParents(&right->GetTransform(), &left->GetTransform());
  // The skin's animator plays the shots over the gun pose.
  holder->SetAnimator(skin ? skin->GetComponent<Platform::Animator>() : nullptr);
  auto* player = go->AddComponent<Player>();
  // If the skin could not be instantiated, the holder's animator and this container are null, and
  // the root is still built.
  player->SetSkinContainer(skin ? skin->GetComponent<Skins::SkinContainer>() : nullptr);
  player->SetShieldPrefab(Platform::Template{kPlayerShieldTemplate});
  // Replaces Player's flat 0.2 default with a ramp: 0.2 at the start, 0.6 halfway, normal speed at
  // the end.
  player->SetKillTimescale(Platform::AnimationCurve::Linear(0, kDeathScale, 1, 1), kDeathTime);
  return go;
}

}  // namespace

void RegisterPlayerTemplates() {
  auto& registry = Platform::Registry::Instance();
  // The check makes repeated calls harmless and keeps a template already registered under the
  // name.
  if (!registry.HasTemplate(kPlayerShieldTemplate)) registry.RegisterTemplate(kPlayerShieldTemplate, Shield);
  if (!registry.HasTemplate(kPlayerTemplate)) registry.RegisterTemplate(kPlayerTemplate, PlayerRoot);
}

}  // namespace Game
