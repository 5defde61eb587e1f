/*
 * Builds guns, bullets and what some bullets leave behind from simple shapes, and registers a
 * builder for each under a path. Each row of the gun table feeds two builders: WeaponModel makes
 * the gun with its weapon component, muzzle points and stats, and Bullet makes the projectile,
 * whose pool kind those stats name. Rocket, grenade and sheep bullets refer to a further template
 * by path. The table's rows are registered before the spare bullet kinds, which take only paths
 * still free.
 */
#include "shooting/weapons/WeaponTemplates.h"

#include <memory>
#include <string>

#include "core/pool/PoolEffectTemplates.h"
#include "core/pool/PoolItemType.h"
#include "core/utils/Layers.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Render.h"
#include "platform/render/TrailRenderer.h"
#include "shooting/explosions/Explosive.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Rigidbody.h"
#include "shooting/projectiles/BoltController.h"
#include "shooting/projectiles/BulletController.h"
#include "shooting/projectiles/BulletControllerCat.h"
#include "shooting/projectiles/BulletControllerLaser.h"
#include "shooting/projectiles/BulletControllerSheep.h"
#include "shooting/projectiles/ColorSphereBulletController.h"
#include "shooting/projectiles/EnemyBulletController.h"
#include "shooting/projectiles/ExplosiveProjectile.h"
#include "shooting/weapons/WeaponData.h"
#include "shooting/weapons/WeaponDataCat.h"
#include "shooting/weapons/WeaponDataCrossbow.h"
#include "platform/render/ParticleSystem.h"

namespace Game {

namespace {

using Platform::GameObject;
using Kind = PoolItemType;

// These paths are used twice, by the bullets that carry them and by the registration at the end,
// so both must use the same constant.
constexpr const char* kRocketExplosive = "Prefabs/Projectiles/RocketExplosive";
constexpr const char* kGrenadeExplosive = "Prefabs/Projectiles/GrenadeExplosive";
constexpr const char* kSheep = "Prefabs/Projectiles/Sheep";
constexpr const char* kCrossbowAnimator = "Animators/Crossbow";
constexpr float kCatRegrowth = 0.4f;  // seconds for the cat on the gun to grow back

// Each call makes a new material, so recolouring one shape leaves the others as they are.
std::shared_ptr<Platform::Material> Flat(const std::string& name, Platform::Color c) {
  auto m = std::make_shared<Platform::Material>();
  m->name = name;
  m->color = c;
  return m;
}

GameObject* Shape(const char* name, Platform::BuiltinMesh mesh, Platform::Vector3 scale, Platform::Color color,
                  GameObject* parent) {
  GameObject* go = Platform::Engine::Current().CreateGameObject(name, parent ? &parent->GetTransform() : nullptr);
  // The scale sits on the shape's own object; points and parts hung from the parent instead are
  // not stretched by it.
  go->GetTransform().SetLocalScale(scale);
  auto* r = go->AddComponent<Platform::MeshRenderer>();
  r->mesh = Platform::Mesh::Builtin(mesh);
  r->material = Flat(name, color);
  return go;
}

enum class Flight { Plain, Laser, Rocket, Grenade, Bolt, Cat, Sheep, ColorBall };

// How a bullet kind that no catalogue gun fires flies, from its family name.
Flight SpareFlight(std::string_view kind) {
  auto has = [kind](std::string_view part) { return kind.find(part) != std::string_view::npos; };
  // The first match wins and anything unmatched is a plain bullet, so a shotgun kind gets the
  // small sphere. Cat, sheep and colour ball flights are not reachable from here and belong to
  // catalogue rows.
  if (has("Laser")) return Flight::Laser;
  if (has("Rocket")) return Flight::Rocket;
  if (has("Grenade")) return Flight::Grenade;
  if (has("Crossbow") || has("Stake")) return Flight::Bolt;
  return Flight::Plain;
}
constexpr Platform::Color kSpareBulletColor{1, 0.9f, 0.5f, 1};

// A pooled bullet: body, trail and the controller of its kind.
GameObject* Bullet(const std::string& name, Flight flight, Platform::Color color) {
  GameObject* go = Platform::Engine::Current().CreateGameObject(name);
  BulletController* bullet = nullptr;
  // Each flight adds exactly one controller, which the casts below rely on: they run only under
  // the same flight value that chose the class.
  switch (flight) {
    case Flight::Plain: bullet = go->AddComponent<BulletController>(); break;
    case Flight::Laser: bullet = go->AddComponent<BulletControllerLaser>(); break;
    case Flight::Rocket: bullet = go->AddComponent<RocketController>(); break;
    case Flight::Grenade: bullet = go->AddComponent<GrenadeController>(); break;
    case Flight::Bolt: bullet = go->AddComponent<BoltController>(); break;
    case Flight::Cat: bullet = go->AddComponent<BulletControllerCat>(); break;
    case Flight::Sheep: bullet = go->AddComponent<BulletControllerSheep>(); break;
    case Flight::ColorBall: bullet = go->AddComponent<ColorSphereBulletController>(); break;
  }
  BulletController::Template t;
  // Laser, sheep and colour ball have hit effects of their own; the other five flights share the
  // ordinary bullet hit.
  t.hitEffect = flight == Flight::Laser       ? Kind::BulletHitLaser
                : flight == Flight::Sheep     ? Kind::OvtsevatelBulletHit
                : flight == Flight::ColorBall ? Kind::ColorExplosion
                                              : Kind::BulletHit;
  t.afterDeathTime = 0.2f;
  // Only plain bullets and bolts offer the killcam.
  t.hasKillcam = flight == Flight::Plain || flight == Flight::Bolt;
  bullet->SetTemplate(t);
  // A laser gets a line in place of a body and trail, so it returns before those are built.
  if (flight == Flight::Laser) {
    auto* line = go->AddComponent<Platform::LineRenderer>();
    line->startColor = line->endColor = color;
    static_cast<BulletControllerLaser*>(bullet)->SetBeam(40, 0.1f, line, nullptr);
    return go;
  }
  if (flight == Flight::Cat) {
    auto* body = go->AddComponent<Platform::Rigidbody>();
    // Kinematic and without gravity at the start, so physics alone does not carry the cat off its
    // flight; the controller gets the body below.
    body->SetUseGravity(false);
    body->SetKinematic(true);
    // What the fallen cat lies on the ground with; off in flight, where it
    // would shove the props it passes.
    auto* lying = go->AddComponent<Platform::SphereCollider>();
    lying->SetRadius(0.2f);
    lying->SetEnabled(false);
    // The squash is on the child model, so the collider on the root keeps its plain 0.2 radius.
    GameObject* model = Shape("Body", Platform::BuiltinMesh::Sphere, {0.3f, 0.25f, 0.45f}, color, go);
    bullet->SetBody(model);
    static_cast<BulletControllerCat*>(bullet)->SetParts(body, go->AddComponent<Platform::Animator>(), &model->GetTransform());
    return go;
  }
  // Past the laser and cat returns this means rocket, grenade, bolt, sheep and colour ball, which
  // all get the larger capsule; a plain bullet is a sphere scaled to 0.06 by 0.06 by 0.2.
  const bool heavy = flight != Flight::Plain;
  bullet->SetBody(Shape("Body", heavy ? Platform::BuiltinMesh::Capsule : Platform::BuiltinMesh::Sphere,
                        heavy ? Platform::Vector3{0.15f, 0.15f, 0.4f} : Platform::Vector3{0.06f, 0.06f, 0.2f}, color, go));
  auto* trail = go->AddComponent<Platform::TrailRenderer>();
  trail->time = 0.08f;
  trail->startColor = color;
  bullet->SetTrail(trail);
  if (flight == Flight::Bolt) {
    // An empty object with nothing to draw: it marks a point 0.3 ahead of the bolt's origin.
    GameObject* tip = Platform::Engine::Current().CreateGameObject("Arrowhead", &go->GetTransform());
    tip->GetTransform().SetLocalPosition({0, 0, 0.3f});
    GameObject* glow = Shape("Glow", Platform::BuiltinMesh::Sphere, {0.08f, 0.08f, 0.08f}, {1, 1, 0.6f, 1}, go);
    static_cast<BoltController*>(bullet)->SetParts(&tip->GetTransform(), {glow});
  }
  // Only the path is handed over; the explosive itself is a separate template, which carries the
  // blast damage.
  if (flight == Flight::Rocket) static_cast<ExplosiveProjectile*>(bullet)->SetExplosivePrefab(kRocketExplosive);
  if (flight == Flight::Grenade) static_cast<ExplosiveProjectile*>(bullet)->SetExplosivePrefab(kGrenadeExplosive);
  if (flight == Flight::Sheep) static_cast<BulletControllerSheep*>(bullet)->SetSheepPrefab(Platform::Template{kSheep});
  if (flight == Flight::ColorBall) {
    // A spray of paint round the ball, in the colour of its flight.
    auto* paint = go->AddComponent<Platform::ParticleSystem>();
    paint->startSize = 0.08f;
    paint->startLifetime = 0.15f;
    paint->emissionRate = 40;
    static_cast<ColorSphereBulletController*>(bullet)->SetColors(
        {{1, 0.2f, 0.3f, 1}, {0.2f, 0.8f, 0.3f, 1}, {0.2f, 0.5f, 1, 1}, {1, 0.85f, 0.1f, 1}, {0.8f, 0.3f, 1, 1}},
        {paint});
  }
  return go;
}

// What a sheep bullet leaves where a character stood: a woolly body that
// jumps and falls.
GameObject* Sheep() {
  GameObject* go = Platform::Engine::Current().CreateGameObject("Sheep");
  go->SetLayer(LayerIndex(Layers::IgnoreRaycast));
  // Light, so the bullet's jump throws it well up.
  go->AddComponent<Platform::Rigidbody>()->SetMass(1);
  auto* collider = go->AddComponent<Platform::SphereCollider>();
  collider->SetRadius(0.45f);
  // Raised by its own radius: 0.45 - 0.45 = 0 puts the bottom of the sphere at the origin, so the
  // sheep stands on the point where it is placed.
  collider->SetCenter({0, 0.45f, 0});
  GameObject* wool = Shape("Wool", Platform::BuiltinMesh::Sphere, {0.9f, 0.75f, 1.2f}, {0.95f, 0.95f, 0.9f, 1}, go);
  wool->GetTransform().SetLocalPosition({0, 0.45f, 0});
  GameObject* head = Shape("Head", Platform::BuiltinMesh::Sphere, {0.35f, 0.35f, 0.4f}, {0.15f, 0.15f, 0.15f, 1}, go);
  head->GetTransform().SetLocalPosition({0, 0.7f, 0.6f});
  return go;
}

// The explosive a rocket or a grenade leaves: goes off at once through the
// game controller; spares hostages as every bullet blast does.
GameObject* ProjectileExplosive(const char* name, int damage, ExplosionHapticPower power, Kind effect) {
  GameObject* go = Platform::Engine::Current().CreateGameObject(name);
  go->SetLayer(LayerIndex(Layers::IgnoreRaycast));
  auto* collider = go->AddComponent<Platform::SphereCollider>();
  collider->SetRadius(0.2f);
  collider->SetTrigger(true);
  auto* e = go->AddComponent<Explosive>();
  // Rocket and grenade share this radius and force; name, damage, haptic power and effect come
  // from the caller.
  Explosive::Settings s;
  s.explosionRadius = 3.5f;
  s.explosionForce = 800;
  s.damage = damage;
  s.explosionPrefab = effect;
  e->SetSettings(s);
  Explosive::Look look;
  look.hapticPower = power;
  look.explosionPrefabNonLetal = Kind::NonLetalExplosionSmall;
  look.burnsFloor = false;
  e->SetLook(look);
  return go;
}

// Which weapon component a model carries.
enum class Model { Plain, Cat, Crossbow };

// One row of the catalogue, used for both the gun and its bullet: color paints the two alike, and
// bullet is at once the kind in the stats and the tail of the pool path.
struct Gun {
  const char* name;
  Kind bullet;
  Flight flight;
  Kind flash;
  // Kind::None means no ejected shell, and WeaponModel then makes no shell point.
  Kind shell;
  int points;  // muzzle points
  WeaponData::Stats stats;
  Platform::Color color;
  // Last and defaulted, so only cat and crossbow rows need to name it.
  Model model = Model::Plain;
};

// Takes what differs between guns; impulses and shake are the same for the whole catalogue. Left
// out, the last three arguments give a single shot with no spread.
WeaponData::Stats Stats(float speed, float rate, int damage, int count = 1, float burstRate = 0, float dispersion = 0) {
  WeaponData::Stats s;
  s.bulletSpeed = speed;
  s.shootRate = rate;
  s.damage = damage;
  s.burstCount = count;
  s.burstRate = burstRate;
  s.dispersion = dispersion;
  s.bulletImpulse = 6;
  s.upBodyImpulse = 2;
  s.forwardBodyImpulse = 3;
  s.shakeStrength = 0.05f;
  return s;
}

// Overrides the dispersion given to Stats: the smg passes none, and leaves here with 0.01 and a
// recoil angle of 2.
WeaponData::Stats Burst(WeaponData::Stats s, float recoilDegrees) {
  s.burstRecoilAdditionalAngle = recoilDegrees;
  s.dispersion = 0.01f;
  return s;
}
WeaponData::Stats Continuous(WeaponData::Stats s) {
  s.isContinuousShooting = true;
  return s;
}
// Adds a quarter with integer division: 100 becomes 125, and 45 becomes 45 + 11 = 56. Zero stays
// zero, so it would do nothing for a launcher.
WeaponData::Stats Gold(WeaponData::Stats s) {
  s.damage = s.damage + s.damage / 4;
  return s;
}
// Leaves the dispersion alone, unlike Burst, so the shotgun keeps its 0.07.
WeaponData::Stats Spread(WeaponData::Stats s) {
  s.isNormalDistribution = true;
  s.normalDistributionN = 4;
  return s;
}

const Platform::Color kSteel{0.35f, 0.35f, 0.4f, 1};
const Platform::Color kGold{0.95f, 0.75f, 0.2f, 1};
const Platform::Color kLaserRed{1, 0.1f, 0.1f, 1};

// Each row has a bullet kind of its own. Registration keeps the first builder for a path, so two
// rows sharing a kind would both fire the first row's bullet, with its flight and colour.
std::vector<Gun> Guns() {
  const auto pistol = Stats(80, 0.35f, 100);
  const auto smg = Burst(Stats(90, 0.4f, 45, 3, 0.07f), 2);
  const auto rifle = Burst(Stats(100, 0.45f, 70, 3, 0.1f), 2);
  const auto shotgun = Spread(Stats(70, 0.6f, 40, 6, 0, 0.07f));
  const auto laser = Continuous(Stats(60, 0.2f, 35));
  // Zero damage for the shot itself: the 300 comes from the explosive registered for the rocket.
  const auto rocket = Stats(35, 0.8f, 0);
  const auto grenade = Stats(35, 0.7f, 0);
  const auto minigun = Continuous(Stats(120, 0.08f, 30, 1, 0, 0.02f));
  const auto crossbow = Stats(90, 0.6f, 150);
  const auto fungun = Stats(40, 0.5f, 100);
  const auto sheepgun = Stats(45, 0.5f, 100);
  const auto colorgun = Stats(55, 0.4f, 100);
  // Values fill Gun by position, so a new field in the middle of the struct shifts each row.
  return {
      {"pistol", Kind::PlayerPistolBullet, Flight::Plain, Kind::PlayerPistolShootEffect, Kind::PlayerPistolBulletShell, 1, pistol, kSteel},
      {"pistol_gold", Kind::BulletPistol01, Flight::Plain, Kind::PlayerPistolShootEffect, Kind::PlayerPistolBulletShell, 1, Gold(pistol), kGold},
      {"smg", Kind::BulletSMG01, Flight::Plain, Kind::PlayerRifleShootEffect, Kind::PlayerPistolBulletShell, 1, smg, kSteel},
      {"smg_gold", Kind::BulletSMG02, Flight::Plain, Kind::PlayerRifleShootEffect, Kind::PlayerPistolBulletShell, 1, Gold(smg), kGold},
      {"automate", Kind::BulletRifle01, Flight::Plain, Kind::PlayerRifleShootEffect, Kind::PlayerPistolBulletShell, 1, rifle, kSteel},
      {"automate_gold", Kind::BulletRifle02, Flight::Plain, Kind::PlayerRifleShootEffect, Kind::PlayerPistolBulletShell, 1, Gold(rifle), kGold},
      {"shotgun", Kind::PlayerShotgunBullet, Flight::Plain, Kind::PlayerShotgunShootEffect, Kind::None, 1, shotgun, kSteel},
      {"shotgun_gold", Kind::SuperBulletShotgun, Flight::Plain, Kind::PlayerShotgunShootEffect, Kind::None, 1, Gold(shotgun), kGold},
      {"laser", Kind::PlayerLaserBullet, Flight::Laser, Kind::PlayerLaserShootEffect, Kind::None, 1, laser, kSteel},
      {"laser_gold", Kind::PlayerLaser2Bullet, Flight::Laser, Kind::PlayerLaser2ShootEffect, Kind::None, 1, Gold(laser), kGold},
      {"rocket", Kind::BulletRocketLauncher, Flight::Rocket, Kind::PlayerRocketShootEffect, Kind::None, 1, rocket, kSteel},
      {"grenade", Kind::BulletGrenade0, Flight::Grenade, Kind::PlayerRocketShootEffect, Kind::None, 1, grenade, kSteel},
      {"grenade_gold", Kind::BulletGrenade1, Flight::Grenade, Kind::PlayerRocketShootEffect, Kind::None, 1, grenade, kGold},
      {"crossbow", Kind::BulletCrossbowBolt01, Flight::Bolt, Kind::PlayerPistolShootEffect, Kind::None, 1, crossbow, kSteel, Model::Crossbow},
      {"crossbow_gold", Kind::BulletCrossbowBolt02, Flight::Bolt, Kind::PlayerPistolShootEffect, Kind::None, 1, Gold(crossbow), kGold, Model::Crossbow},
      {"fungun", Kind::BulletCat, Flight::Cat, Kind::CatGunMuzzleFlare, Kind::None, 1, fungun, {0.9f, 0.5f, 0.8f, 1}, Model::Cat},
      {"sheepgun", Kind::BulletOvtsevatel, Flight::Sheep, Kind::OvtsevatelMuzzleFlare, Kind::None, 1, sheepgun, {0.95f, 0.95f, 0.9f, 1}},
      {"colorgun", Kind::BulletColorBall, Flight::ColorBall, Kind::ColorGunMuzzleFlare, Kind::None, 1, colorgun, {0.3f, 0.8f, 0.9f, 1}},
      {"minigun", Kind::BulletMinigun, Flight::Plain, Kind::PlayerRifleShootEffect, Kind::MinigunShell, 3, minigun, kSteel},
  };
}

// Adds the component that fits the model and returns it as the base type, so WeaponModel can set
// stats and points without knowing which one it got.
WeaponData* AddWeaponData(const Gun& gun, GameObject& go) {
  switch (gun.model) {
    case Model::Cat: {
      // The cat sits on top of the gun at unit scale, so it grows back to 1.
      GameObject* cat = Platform::Engine::Current().CreateGameObject("Cat", &go.GetTransform());
      cat->GetTransform().SetLocalPosition({0, 0.1f, 0.05f});
      GameObject* body = Shape("Body", Platform::BuiltinMesh::Sphere, {0.12f, 0.1f, 0.16f}, gun.color, cat);
      auto* data = go.AddComponent<WeaponDataCat>();
      data->SetCat(cat, kCatRegrowth, body->GetComponent<Platform::MeshRenderer>(), nullptr);
      return data;
    }
    case Model::Crossbow: {
      auto* animator = go.AddComponent<Platform::Animator>();
      animator->LoadController(kCrossbowAnimator);
      auto* data = go.AddComponent<WeaponDataCrossbow>();
      data->SetAnimator(animator);
      return data;
    }
    case Model::Plain:
      break;
  }
  return go.AddComponent<WeaponData>();
}

GameObject* WeaponModel(const Gun& gun) {
  GameObject* go = Platform::Engine::Current().CreateGameObject(gun.name);
  Shape("Model", Platform::BuiltinMesh::Cube, {0.08f, 0.12f, 0.35f}, gun.color, go);
  WeaponData* data = AddWeaponData(gun, *go);
  // A copy of the row's stats, since the presets hold no pool kinds; these three come from the row
  // itself.
  WeaponData::Stats s = gun.stats;
  s.bulletPrefab = gun.bullet;
  s.shootEffect = gun.flash;
  s.bulletShellPrefab = gun.shell;
  data->SetStats(s);
  std::vector<Platform::Transform*> points;
  for (int i = 0; i < gun.points; ++i) {
    GameObject* p = Platform::Engine::Current().CreateGameObject("ShootPoint", &go->GetTransform());
    // Spreads the points 0.02 apart around the middle. With 3 points, 3 / 2 is 1 and x runs -0.02,
    // 0, 0.02; with 1 it is 0. An even count would sit off centre: 2 gives -0.02 and 0.
    p->GetTransform().SetLocalPosition({0.02f * static_cast<float>(i - gun.points / 2), 0.03f, 0.2f});
    points.push_back(&p->GetTransform());
  }
  data->SetShootPoints(std::move(points));
  if (gun.shell != Kind::None) {
    GameObject* shell = Platform::Engine::Current().CreateGameObject("ShellPoint", &go->GetTransform());
    shell->GetTransform().SetLocalPosition({0.05f, 0.05f, 0});
    data->SetBulletShellPoint(&shell->GetTransform());
  }
  return go;
}

// An enemy's gun: its shots are enemy bullets; no kick, since the kick moves
// the player's camera.
GameObject* EnemyGun(const char* name, Platform::Vector3 size, int burst, float burstRate, float dispersion) {
  GameObject* go = Platform::Engine::Current().CreateGameObject(name);
  Shape("Model", Platform::BuiltinMesh::Cube, size, kSteel, go);
  auto* data = go->AddComponent<WeaponData>();
  // Damage, bullet speed and shoot rate are not set, so they keep the defaults of Stats.
  WeaponData::Stats s;
  s.bulletPrefab = Kind::EnemyPistolBullet;
  s.shootEffect = Kind::PlayerPistolShootEffect;
  s.burstCount = burst;
  s.burstRate = burstRate;
  s.dispersion = dispersion;
  s.shakeStrength = 0;
  s.bulletImpulse = 2;
  data->SetStats(s);
  GameObject* point = Platform::Engine::Current().CreateGameObject("ShootPoint", &go->GetTransform());
  // Half the gun's length ahead of its origin, so the muzzle follows the size: 0.22 gives 0.11 and
  // 0.8 gives 0.4.
  point->GetTransform().SetLocalPosition({0, 0.02f, size.z / 2});
  data->SetShootPoints({&point->GetTransform()});
  return go;
}

}  // namespace

void RegisterWeaponTemplates() {
  auto& registry = Platform::Registry::Instance();
  auto add = [&](const std::string& path, Platform::TemplateBuilder build) {
    // The first registration of a path wins, which lets a second call pass over what is already
    // there.
    if (!registry.HasTemplate(path)) registry.RegisterTemplate(path, std::move(build));
  };
  for (const Gun& gun : Guns()) {
    // Captured by value: the row belongs to a temporary list, which is gone once the loop ends,
    // while the builder is kept in the registry.
    add(std::string("Weapons/") + gun.name, [gun] { return WeaponModel(gun); });
    const std::string kind(ToString(gun.bullet));
    add("Pool/" + kind, [kind, gun] { return Bullet(kind, gun.flight, gun.color); });
  }
  // Built by hand, since Bullet knows only the player's controllers.
  add("Pool/EnemyPistolBullet", [] {
    GameObject* go = Platform::Engine::Current().CreateGameObject("EnemyPistolBullet");
    go->AddComponent<EnemyBulletController>();
    Shape("Body", Platform::BuiltinMesh::Sphere, {0.12f, 0.12f, 0.3f}, {1, 0.85f, 0.3f, 1}, go);
    go->AddComponent<Platform::TrailRenderer>()->time = 0.1f;
    return go;
  });
  // The enemies' guns replace any plain model registered for them: these fire.
  registry.RegisterTemplate("Weapons/Enemy/pistol", [] { return EnemyGun("pistol", {0.05f, 0.12f, 0.22f}, 1, 0, 0.01f); });
  registry.RegisterTemplate("Weapons/Enemy/automate",
                            [] { return EnemyGun("automate", {0.06f, 0.14f, 0.5f}, 3, 0.1f, 0.02f); });
  registry.RegisterTemplate("Weapons/Enemy/heavy", [] { return EnemyGun("heavy", {0.12f, 0.2f, 0.8f}, 5, 0.08f, 0.03f); });
  add(kRocketExplosive, [] { return ProjectileExplosive("RocketExplosive", 300, ExplosionHapticPower::High, Kind::BarrelExplosion); });
  add(kGrenadeExplosive, [] { return ProjectileExplosive("GrenadeExplosive", 300, ExplosionHapticPower::Grenade, Kind::BarrelSmallExplosion); });
  add(kSheep, Sheep);
  // The pool config names bullet kinds of gun levels no catalogue gun fires
  // yet; each gets the plain look of its family so a preload finds it.
  for (int i = 0; i < kPoolItemTypeCount; ++i) {
    const auto type = static_cast<Kind>(i);
    // Kinds for which this is false are left alone, even with "Bullet" in the name.
    if (!PoolEffectTemplates::IsOwnedElsewhere(type)) continue;
    const std::string kind(ToString(type));
    // Skips nameless kinds, those already registered by the catalogue above or elsewhere, and
    // those that are not bullets by name. This needs the gun loop to run first; otherwise a spare
    // look would take the path and add would drop the gun's own bullet.
    if (kind.empty() || registry.HasTemplate("Pool/" + kind) || kind.find("Bullet") == std::string::npos) continue;
    add("Pool/" + kind, [kind] { return Bullet(kind, SpareFlight(kind), kSpareBulletColor); });
  }
}

}  // namespace Game
