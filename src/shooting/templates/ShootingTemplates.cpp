#include "shooting/templates/ShootingTemplates.h"

#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/components/KillCameraTarget.h"
#include "core/utils/Layers.h"
#include "platform/engine/Engine.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Render.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shooting/display/HealthBar.h"
#include "shooting/projectiles/ShieldTemplates.h"
#include "shooting/display/HitValueObject.h"
#include "shooting/enemies/DifficultyEnemyEnabler.h"
#include "shooting/enemies/Enemy.h"
#include "shooting/enemies/EnemyMovement.h"
#include "shooting/camera/CameraRig.h"
#include "shooting/camera/RotationToCamera.h"
#include "shooting/explosions/Explosive.h"
#include "shooting/player/PlayerTemplate.h"
#include "shooting/templates/ChunkElementMakers.h"
#include "shooting/killables/Hostage.h"
#include "shooting/weapons/WeaponTemplates.h"
#include "skins/SkinContainer.h"
#include "skins/sources/SkinSources.h"

namespace Game {

namespace {

using Platform::GameObject;

std::shared_ptr<Platform::Material> Flat(const char* name, Platform::Color c) {
  auto m = std::make_shared<Platform::Material>();
  m->name = name;
  m->color = c;
  return m;
}

// Seconds between two head-shot hints of one enemy.
constexpr float kHeadShotGap = 1;

GameObject* Character(const char* name, Layers layer, Platform::Color color) {
  GameObject* go = Platform::Engine::Current().CreateGameObject(name);
  go->SetLayer(LayerIndex(layer));
  auto* capsule = go->AddComponent<Platform::CapsuleCollider>();
  capsule->SetRadius(0.35f);
  capsule->SetHeight(1.8f);
  capsule->SetCenter({0, 0.9f, 0});
  // The placeholder body until skins dress the character.
  GameObject* body = Platform::Engine::Current().CreateGameObject("Placeholder", &go->GetTransform());
  body->GetTransform().SetLocalPosition({0, 0.9f, 0});
  body->GetTransform().SetLocalScale({0.7f, 0.9f, 0.7f});
  auto* r = body->AddComponent<Platform::MeshRenderer>();
  r->mesh = Platform::Mesh::Builtin(Platform::BuiltinMesh::Capsule);
  r->material = Flat(name, color);
  // The placeholder skin: replaced by the real skin when the character wakes.
  body->AddComponent<Skins::SkinContainer>();
  return go;
}

template <class K>
K* AddKillable(GameObject* go, HealthType type) {
  auto* killable = go->AddComponent<K>();
  killable->SetHealthType(type);
  killable->SetDefaultSkinContainer(go->GetTransform().GetChild(0)->GetGameObject().GetComponent<Skins::SkinContainer>());
  killable->SetActivatedRagdoll(ChunkElementMakers::AddRagdoll(*go));
  return killable;
}

// With `steps` the enemy walks; the movement goes first, as the enemy takes
// it when it wakes.
GameObject* EnemyTemplate(const char* name, HealthType type, Platform::Color color,
                          std::vector<MovementStep> steps = {}) {
  GameObject* go = Character(name, Layers::Enemy, color);
  if (!steps.empty()) go->AddComponent<EnemyMovement>()->SetMovementSteps(std::move(steps));
  auto* enemy = AddKillable<Enemy>(go, type);
  enemy->SetExclamationMark(Platform::Template{Enemy::kExclamationMarkTemplate});
  enemy->SetExclamationPosY(1.8f);
  enemy->SetHeadShotDelay(kHeadShotGap);
  go->AddComponent<DifficultyEnemyEnabler>();
  return go;
}

GameObject* SimpleEnemy() {
  return EnemyTemplate("SimpleEnemy", HealthType::Simple, {0.85f, 0.15f, 0.15f, 1});
}
GameObject* ArmoredEnemy() {
  return EnemyTemplate("ArmoredEnemy", HealthType::Armored, {0.45f, 0.1f, 0.1f, 1});
}
// The walker of middle_4: it steps aside along the front wall once the
// round is under way. Floors stand on the tower's axis, so the world x and z
// of a step are the floor plan's.
GameObject* WalkingEnemy() {
  return EnemyTemplate("WalkingEnemy", HealthType::Simple, {0.85f, 0.3f, 0.15f, 1},
                       {MovementStep{.MovementStart = 0.3f,
                                     .EndPointDirection = 0.5f,
                                     .Time = 1.2f,
                                     .DestinationPoint = {-2, 0, 4.5f}}});
}
// The boss: the kill camera may follow any shot that meets it.
GameObject* HeroicEnemy() {
  GameObject* go = EnemyTemplate("HeroicEnemy", HealthType::Heroic, {0.6f, 0.1f, 0.5f, 1});
  go->AddComponent<KillCameraTarget>();
  return go;
}

// The help balloon over a hostage: a small white sphere, hidden until the
// hostage is activated.
GameObject* HelpBalloon(GameObject& hostage) {
  GameObject* balloon = Platform::Engine::Current().CreateGameObject("HelpBalloon", &hostage.GetTransform());
  balloon->GetTransform().SetLocalPosition({0, 2.2f, 0});
  balloon->GetTransform().SetLocalScale({0.35f, 0.35f, 0.35f});
  auto* r = balloon->AddComponent<Platform::MeshRenderer>();
  r->mesh = Platform::Mesh::Builtin(Platform::BuiltinMesh::Sphere);
  r->material = Flat("HelpBalloon", {1, 1, 1, 1});
  return balloon;
}

template <typename SourceT = FixedHealthTypeSource>
GameObject* HostageTemplate(const char* name, HealthType type, Platform::Color color) {
  GameObject* go = Character(name, Layers::Hostage, color);
  if constexpr (std::is_same_v<SourceT, FixedHealthTypeSource>) go->AddComponent<SourceT>(type);
  else go->AddComponent<SourceT>();
  auto* hostage = AddKillable<Hostage>(go, type);
  hostage->SetHelpBanner(HelpBalloon(*go));
  return go;
}

GameObject* HostageKind() { return HostageTemplate("Hostage", HealthType::Hostage, {0.2f, 0.75f, 0.25f, 1}); }
GameObject* HostageGirl() {
  return HostageTemplate("HostageGirl", HealthType::HostageGirl, {0.3f, 0.85f, 0.5f, 1});
}
// Either hostage, chosen anew each time it is activated.
GameObject* HostageRandom() {
  return HostageTemplate<Skins::HostageHealthTypeRandom>("HostageRandom", HealthType::Hostage, {0.25f, 0.8f, 0.4f, 1});
}

// The mark over an enemy that is about to shoot: a yellow "!" whose foot
// stands a little above the mark's point (the top of the head), so it never
// hides the head. The root stays unscaled: showing the mark resets its scale.
GameObject* ExclamationMarkObject() {
  auto& engine = Platform::Engine::Current();
  GameObject* go = engine.CreateGameObject("ExclamationMark");
  std::shared_ptr<Platform::Material> yellow = Flat("ExclamationMark", {1, 0.85f, 0.1f, 1});
  const struct {
    const char* name;
    Platform::Vector3 centre, size;  // metres, from the mark's point
  } kParts[] = {{"Dot", {0, 0.2f, 0}, {0.12f, 0.12f, 0.12f}}, {"Bar", {0, 0.52f, 0}, {0.12f, 0.4f, 0.12f}}};
  for (const auto& part : kParts) {
    GameObject* piece = engine.CreateGameObject(part.name, &go->GetTransform());
    piece->GetTransform().SetLocalPosition(part.centre);
    piece->GetTransform().SetLocalScale(part.size);
    auto* r = piece->AddComponent<Platform::MeshRenderer>();
    r->mesh = Platform::Mesh::Builtin(Platform::BuiltinMesh::Cube);
    r->material = yellow;
    r->castShadows = false;
  }
  go->AddComponent<RotationToCamera>();
  return go;
}

// The health bar widget: a dark back, the fill and the health-level badge.
GameObject* EnemyHealthBar() {
  auto& engine = Platform::Engine::Current();
  GameObject* go = engine.CreateGameObject("EnemyHealthBar");
  go->AddComponent<Platform::RectTransform>()->sizeDelta = {90, 12};
  auto* back = go->AddComponent<Platform::Image>();
  back->color = {0.1f, 0.1f, 0.1f, 0.8f};
  back->raycastTarget = false;

  GameObject* fillObject = engine.CreateGameObject("Fill", &go->GetTransform());
  fillObject->AddComponent<Platform::RectTransform>()->Stretch(1);
  auto* fill = fillObject->AddComponent<Platform::Image>();
  fill->color = {0.9f, 0.15f, 0.15f, 1};
  fill->fillMethod = Platform::FillMethod::Horizontal;
  fill->raycastTarget = false;

  GameObject* badge = engine.CreateGameObject("Level", &go->GetTransform());
  auto* badgeRect = badge->AddComponent<Platform::RectTransform>();
  badgeRect->sizeDelta = {22, 22};
  badgeRect->anchoredPosition = {-58, 0};
  auto* badgeImage = badge->AddComponent<Platform::Image>();
  badgeImage->color = {0.95f, 0.75f, 0.1f, 1};
  badgeImage->raycastTarget = false;
  GameObject* textObject = engine.CreateGameObject("LevelText", &badge->GetTransform());
  textObject->AddComponent<Platform::RectTransform>()->Stretch();
  auto* text = textObject->AddComponent<Platform::Text>();
  text->fontSize = 16;
  text->raycastTarget = false;

  go->AddComponent<HealthBar>()->SetParts(fill, badge, text, HealthBar::kDefaultMinValue);
  go->SetActive(false);
  return go;
}

// A barrel asleep on a kinematic body until something sets it off; a
// neighbour's blast sets it off after its delay.
GameObject* Barrel(const char* name) {
  GameObject* go = Platform::Engine::Current().CreateGameObject(name);
  go->SetLayer(LayerIndex(Layers::Explosive));
  auto* capsule = go->AddComponent<Platform::CapsuleCollider>();
  capsule->SetRadius(0.4f);
  capsule->SetHeight(1.1f);
  capsule->SetCenter({0, 0.55f, 0});
  auto* body = go->AddComponent<Platform::Rigidbody>();
  body->SetKinematic(true);
  body->SetMass(10);
  // Untouchable until its floor is active.
  ChunkElementMakers::AddExplosive(*go, capsule, body, true);
  auto* explosive = go->AddComponent<Explosive>();
  Explosive::Settings settings;
  settings.explosionRadius = 4;
  settings.explosionForce = 1000;
  settings.damage = 1000;
  settings.nextExplosionDelay = 0.25f;
  settings.explosionPrefab = PoolItemType::BarrelExplosion;
  explosive->SetSettings(settings);
  Explosive::Look blast;
  blast.explosionPrefabNonLetal = PoolItemType::NonLetalExplosionBig;
  blast.floorBurnPrefab = PoolItemType::FireOnFloor;
  blast.hapticPower = ExplosionHapticPower::Medium;
  explosive->SetLook(blast);
  GameObject* look = Platform::Engine::Current().CreateGameObject("Body", &go->GetTransform());
  look->GetTransform().SetLocalPosition({0, 0.55f, 0});
  look->GetTransform().SetLocalScale({0.8f, 0.55f, 0.8f});
  auto* r = look->AddComponent<Platform::MeshRenderer>();
  r->mesh = Platform::Mesh::Builtin(Platform::BuiltinMesh::Cylinder);
  r->material = Flat(name, {0.95f, 0.5f, 0.1f, 1});
  return go;
}

// A floating damage number: a label that fades from 1 to 0 over its life.
GameObject* EnemyHitValue() {
  auto& engine = Platform::Engine::Current();
  GameObject* go = engine.CreateGameObject("EnemyHitValue");
  go->AddComponent<Platform::RectTransform>()->sizeDelta = {120, 48};
  auto* text = go->AddComponent<Platform::Text>();
  text->fontSize = 34;
  text->color = {1, 0.95f, 0.3f, 1};
  text->raycastTarget = false;
  go->AddComponent<HitValueObject>()->SetParts(text, HitValueObject::Ranges{},
                                               Platform::AnimationCurve::Linear(0, 1, 1, 0));
  go->SetActive(false);
  return go;
}

}  // namespace

void RegisterShootingTemplates() {
  RegisterWeaponTemplates();
  RegisterCameraRigTemplate();
  RegisterPlayerTemplates();
  RegisterShieldTemplates();
  auto& registry = Platform::Registry::Instance();
  const struct {
    const char* path;
    Platform::TemplateBuilder build;
  } kTemplates[] = {
      {"Prefabs/Chunk/SimpleEnemy", SimpleEnemy},
      {"Prefabs/Chunk/ArmoredEnemy", ArmoredEnemy},
      {"Prefabs/Chunk/HeroicEnemy", HeroicEnemy},
      {"Prefabs/Chunk/WalkingEnemy", WalkingEnemy},
      {"Prefabs/Chunk/Hostage", HostageKind},
      {"Prefabs/Chunk/HostageGirl", HostageGirl},
      {"Prefabs/Chunk/HostageRandom", HostageRandom},
      {"Prefabs/Chunk/Barrel", [] { return Barrel("Barrel"); }},
      {"Prefabs/Chunk/Explosive", [] { return Barrel("Explosive"); }},
      {Enemy::kExclamationMarkTemplate, ExclamationMarkObject},
      {HealthBar::kTemplate, EnemyHealthBar},
      {HitValueObject::kTemplate, EnemyHitValue},
  };
  for (const auto& t : kTemplates)
    if (!registry.HasTemplate(t.path)) registry.RegisterTemplate(t.path, t.build);
}

}  // namespace Game
