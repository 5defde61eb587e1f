#include "frame/BusyClassicLevel.h"

#include <unistd.h>

#include <algorithm>
#include <random>
#include <string_view>
#include <vector>

#include "GameSetup.h"
#include "core/contracts/IKillable.h"
#include "core/data/Var.h"
#include "core/types/TutorialType.h"
#include "core/pool/IPoolItem.h"
#include "core/pool/PoolManager.h"
#include "core/scene/Data.h"
#include "core/scene/LevelState.h"
#include "core/settings/GlobalSettings.h"
#include "core/utils/Layers.h"
#include "flow/game/GameController.h"
#include "flow/game/LevelController.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/Preferences.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Render.h"
#include "shooting/enemies/Enemy.h"
#include "shooting/explosions/Explosive.h"
#include "shooting/projectiles/BulletController.h"
#include "support/InstalledGame.h"
#include "platform/engine/DefaultAssets.h"

namespace FrameTests {

namespace {

using ChunkSaveSystem::TextAssetLink;
using Platform::Vector3;

constexpr float kBulletSpeed = 40;
// Bullets and blasts hurt by one point, so the thirty stay up frame after frame.
constexpr int kDamage = 1;
// Past the end of the floor's progress (0 to 1).
constexpr float kNeverShoots = 2;
constexpr int kStartFramesLimit = 1200;
// Frames after the round's start before the played floor has switched on all of its elements.
constexpr int kSettleFrames = 30;
// Spare barrels wait well below the tower, apart, out of every blast.
constexpr float kSpareDepth = -60;
constexpr float kSpareSpacing = 12;

// What the busy frame spawns at once at its peaks, with room to spare. A pool
// grows at every new peak of effects alive together, so the level's pools are
// filled once before the frames run, as a level's preload fills its own.
struct PoolFill {
  Game::PoolItemType type;
  int count;
};
constexpr PoolFill kPoolFills[] = {
    {Game::PoolItemType::EnemyDamaged, 160}, {Game::PoolItemType::EnemyHitValue, 160},
    {Game::PoolItemType::BulletHit, 60},     {Game::PoolItemType::PlayerPistolBullet, 60},
    {Game::PoolItemType::EnemyBlood, 20},    {Game::PoolItemType::BarrelExplosion, 6},
    {Game::PoolItemType::FireOnFloor, 6},
};

const char* const kEnemyTemplates[] = {"Prefabs/Chunk/SimpleEnemy", "Prefabs/Chunk/ArmoredEnemy"};
const char* const kTower[] = {"Assets/Resources/ChunksData/entrance_1.bytes", "Assets/Resources/ChunksData/armored_1.bytes",
                              "Assets/Resources/ChunksData/middle_2.bytes"};

}  // namespace

struct BusyClassicLevel::Impl : TestSupport::InstalledGame {
  std::string error;

  Platform::Handle<ChunkSaveSystem::PatternController> floor;
  Platform::Handle<Game::LevelController> level;
  std::vector<Platform::Handle<Game::Enemy>> enemies;
  std::vector<Platform::Handle<Game::BulletController>> bullets;
  std::vector<Platform::Handle<Game::Explosive>> spareBarrels;
  size_t nextTarget = 0;
  int frame = 0;
  int blasts = 0;
  std::mt19937 rng{7};

  // A stage plan without cover levels: the busy frame is a classic one.
  Impl()
      : InstalledGame("vantage-busy-frame", std::filesystem::path(Platform::DefaultAssetsRoot()) /
                                                "../scripts/classic-only-remote-config.json") {}

  // A level past the tutorials, made of the tower's chunks, started without the menu.
  bool StartRound() {
    Game::Var::SetCurrentLevel(4);
    std::vector<TextAssetLink> tower;
    for (const char* chunk : kTower) tower.emplace_back(chunk);
    Game::GlobalSettings::Switches.CustomLevel =
        Game::TutorialPatternsConfig::CreateInstance(std::move(tower), Game::LevelType::Simple, "", "");
    Game::GlobalSettings::Switches.StartImmediately = true;
    // Its enemies never die, so every bullet in a head would raise a head-shot
    // hint, a widget a real round makes once per kill.
    Game::GlobalSettings::Switches.HintsDisabled = true;
    // Past the tutorials: its armored enemy's first wound freezes nothing.
    Game::Var::CompleteTutorial(CoverMode::TutorialType::Armored);
    if (!engine->LoadScene("Loading")) return Fail("no loading scene");
    for (int i = 0; i < kStartFramesLimit && !Controller(); ++i) {
      engine->Step(kFrame);
      auto* driver = engine->FindObjectOfType<Game::LevelController>();
      if (driver && driver->Controller() && driver->Controller()->IsStarted()) level = driver;
    }
    Game::GameController* controller = Controller();
    if (!controller) return Fail("the round did not start");
    for (int i = 0; i < kSettleFrames; ++i) engine->Step(kFrame);
    const int32_t first = controller->FirstActiveChunk();
    const auto patterns = controller->Patterns();
    if (first < 0 || static_cast<size_t>(first) >= patterns.size()) return Fail("no floor is being played");
    if (patterns.size() != std::size(kTower)) return Fail("the tower does not have its three floors");
    floor = patterns[static_cast<size_t>(first)];
    return true;
  }

  // The floor's own enemies, then more of the game's enemy templates on its tiles up to thirty.
  bool Crowd() {
    ChunkSaveSystem::PatternController* pattern = floor.GetAlive();
    std::vector<Game::Enemy*> found;
    pattern->GetGameObject().GetComponentsInChildren(found);
    for (Game::Enemy* e : found)
      if (e->IsAlive()) {
        // They take aim at once but never fire: a shot at the player would end the round.
        e->SetAttentionPercent(0);
        e->SetShootPercent(kNeverShoots);
        e->GoToNextState();
        enemies.emplace_back(e);
      }
    Platform::Transform& root = pattern->GetTransform();
    for (int i = 0; static_cast<int>(enemies.size()) < kEnemies; ++i) {
      // A 6 x 5 grid over the 12 m floor, 2 m apart, clear of the walls.
      const Vector3 local{-5.0f + 2.0f * static_cast<float>(i % 6), 0, -4.5f + 2.0f * static_cast<float>(i / 6)};
      Platform::GameObject* go =
          engine->Instantiate(Platform::Template{kEnemyTemplates[i % 2]}, &root);
      auto* enemy = go ? go->GetComponent<Game::Enemy>() : nullptr;
      if (!enemy) return Fail("an enemy template did not build");
      go->GetTransform().SetLocalPosition(local);
      enemy->SetAttentionPercent(0);
      enemy->SetShootPercent(kNeverShoots);
      enemy->Activate();
      enemies.emplace_back(enemy);
    }
    std::vector<Game::Explosive*> barrels;
    pattern->GetGameObject().GetComponentsInChildren(barrels);
    for (Game::Explosive* b : barrels) Soften(*b);
    bullets.resize(kBullets);
    return true;
  }

  void FillPools() {
    std::vector<Game::IPoolItem*> taken;
    for (const PoolFill& fill : kPoolFills) {
      taken.clear();
      for (int i = 0; i < fill.count; ++i) {
        Platform::GameObject* go = Game::PoolManager::SpawnObject(fill.type, {0, kSpareDepth, 0}, Platform::QuatIdentity);
        if (auto* item = go ? go->GetComponent<Game::IPoolItem>() : nullptr) taken.push_back(item);
      }
      for (Game::IPoolItem* item : taken) item->ReturnToPool();
    }
  }

  // Hit marks stay on what they hit: every collider of the scene (the tower,
  // its roof, the enemies' bodies) gets its room for them once, as in a
  // level played a while.
  void RoomForHitMarks() {
    Platform::GameObject* scratch = engine->CreateGameObject("HitMarkRoom");
    std::vector<Platform::Collider*> colliders;
    engine->FindObjectsOfType(colliders, true);
    for (Platform::Collider* c : colliders) {
      scratch->GetTransform().SetParent(&c->GetTransform(), false);
      scratch->GetTransform().SetParent(nullptr, false);
    }
    engine->DestroyImmediate(scratch);
  }

  static void Soften(Game::Explosive& barrel) {
    Game::Explosive::Settings s = barrel.GetSettings();
    s.damage = kDamage;
    barrel.SetSettings(s);
  }

  [[nodiscard]] Game::GameController* Controller() const {
    const Game::LevelController* driver = level.GetAlive();
    return driver ? driver->Controller() : nullptr;
  }

  bool Fail(std::string why) {
    error = std::move(why);
    return false;
  }

  void RestockBarrels(int count) {
    ChunkSaveSystem::PatternController* pattern = floor.GetAlive();
    if (!pattern) return;
    while (static_cast<int>(spareBarrels.size()) < count) {
      Platform::GameObject* go = engine->Instantiate(Platform::Template{"Prefabs/Chunk/Barrel"}, &pattern->GetTransform());
      auto* barrel = go ? go->GetComponent<Game::Explosive>() : nullptr;
      if (!barrel) {
        Fail("the barrel template did not build");
        return;
      }
      const auto n = static_cast<float>(spareBarrels.size() + static_cast<size_t>(blasts));
      go->GetTransform().SetPosition({kSpareSpacing * n, kSpareDepth, 0});
      Soften(*barrel);
      spareBarrels.emplace_back(barrel);
    }
  }

  Vector3 Shooter() const {
    Platform::Camera* camera = Platform::Camera::Main();
    return camera ? camera->GetTransform().Position() : Vector3{0, 0, 0};
  }

  Game::BulletController* Fire(const Vector3& from, const Vector3& to) {
    Vector3 d = to - from;
    const float length = glm::length(d);
    if (!(length > 0)) return nullptr;
    d /= length;
    Platform::GameObject* go =
        Game::PoolManager::SpawnObject(Game::PoolItemType::PlayerPistolBullet, from, Platform::LookRotation(d));
    auto* bullet = go ? go->GetComponent<Game::BulletController>() : nullptr;
    if (bullet) bullet->Init(kBulletSpeed * d, 1, kDamage, false, 0, 0, 1, false);
    return bullet;
  }

  // A spare barrel moved onto the played floor, and a bullet just short of it.
  void Blast() {
    ChunkSaveSystem::PatternController* pattern = floor.GetAlive();
    while (!spareBarrels.empty() && !spareBarrels.back().GetAlive()) spareBarrels.pop_back();
    if (!pattern || spareBarrels.empty()) return;
    Game::Explosive* barrel = spareBarrels.back().GetAlive();
    spareBarrels.pop_back();
    const Vector3 spot = pattern->GetTransform().TransformPoint({0, 0, 0});
    barrel->GetTransform().SetPosition(spot);
    Platform::Physics::SyncTransforms();
    const Vector3 centre = barrel->GetCenter();
    // From just above: nothing stands between.
    Fire(centre + Vector3{0, 1.2f, 0}, centre);
    ++blasts;
  }

  void TopUpBullets() {
    if (enemies.empty()) return;
    const Vector3 from = Shooter();
    std::uniform_real_distribution<float> jitter(-0.3f, 0.3f);
    for (auto& slot : bullets) {
      Game::BulletController* b = slot.GetAlive();
      if (b && b->GetGameObject()->ActiveSelf() && !b->IsDead()) continue;
      Game::Enemy* target = enemies[nextTarget++ % enemies.size()].GetAlive();
      if (!target) continue;
      slot = Fire(from, target->Center() + Vector3{jitter(rng), jitter(rng), jitter(rng)});
    }
  }

  void Frame() {
    ++frame;
    if (frame % kFramesPerBlast == kFirstBlastFrame) Blast();
    TopUpBullets();
    engine->Step(kFrame);
  }
};

BusyClassicLevel::BusyClassicLevel() : _impl(std::make_unique<Impl>()) {
  if (_impl->StartRound() && _impl->Crowd()) {
    _impl->FillPools();
    _impl->RoomForHitMarks();
    _impl->RestockBarrels(2);
  }
}

BusyClassicLevel::~BusyClassicLevel() = default;

const std::string& BusyClassicLevel::Error() const { return _impl->error; }

void BusyClassicLevel::Frame() {
  if (_impl->error.empty()) _impl->Frame();
}

void BusyClassicLevel::RestockBarrels(int count) { _impl->RestockBarrels(count); }

int BusyClassicLevel::LivingEnemies() const {
  int n = 0;
  for (const auto& e : _impl->enemies)
    if (const Game::Enemy* enemy = e.GetAlive(); enemy && enemy->IsAlive()) ++n;
  return n;
}

int BusyClassicLevel::BulletsInFlight() const {
  int n = 0;
  for (const auto& slot : _impl->bullets)
    if (Game::BulletController* b = slot.GetAlive(); b && b->GetGameObject()->ActiveSelf() && !b->IsDead()) ++n;
  return n;
}

int BusyClassicLevel::Blasts() const { return _impl->blasts; }

bool BusyClassicLevel::RoundRunning() const { return std::string_view(RoundState()) == "running"; }

const char* BusyClassicLevel::RoundState() const {
  const Game::GameController* c = _impl->Controller();
  if (!c) return "no round";
  if (c->IsGameOver()) return "lost";
  if (c->WinSequenceStarted()) return "won";
  return Game::DataStorage::Data::LevelState().GameStarted ? "running" : "ended";
}

}  // namespace FrameTests
