#pragma once
// A classic level as the shooting code sees it: the skins' scene (catalogues,
// level services, pool, audio) plus the health table, the chunk templates, a
// fixture chunk and a fixture progress whose p each test sets, a floor, and a
// round whose game has started.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <utility>

#include "../skins/SkinsFixture.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/events/HudEvents.h"
#include "shooting/player/Player.h"
#include "core/configs/HealthConfig.h"
#include "core/contracts/IPatternChunk.h"
#include "core/contracts/IPatternProgress.h"
#include "core/services/GameServices.h"
#include "core/utils/Layers.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "shooting/enemies/Enemy.h"
#include "shooting/templates/ShootingTemplates.h"
#include "skins/weapons/EnemyShots.h"
#include "support/LogLines.h"

namespace ShootingTest {

// The chunk the enemies stand in; p comes from FixtureProgress.
class FixtureChunk final : public Platform::Component, public Game::IPatternChunk {
 public:
  FixtureChunk() { SetFrameHooks(0); }
  [[nodiscard]] float YSize() const override { return 10; }
  [[nodiscard]] bool IsFinished() const override { return false; }
  [[nodiscard]] bool IsInactive() const override { return false; }
  [[nodiscard]] Platform::GameObject& ChunkObject() override { return GetGameObject(); }
};

class FixtureProgress final : public Game::IPatternProgress {
 public:
  [[nodiscard]] Game::IPatternChunk* CurrentChunk() const noexcept override { return chunk; }
  [[nodiscard]] bool InTransition() const noexcept override { return false; }
  [[nodiscard]] float PatternPercent() const noexcept override { return p; }
  Game::IPatternChunk* chunk = nullptr;
  float p = 0;
};

using TestSupport::LogLines;

class ShootingFixture : public SkinsTest::SkinsFixture {
 protected:
  void SetUp() override {
    SkinsFixture::SetUp();
    Game::GlobalSettings::SetHealthConfig(engine->GetResources().Load<Game::HealthConfig>("Configs/HealthConfig"));
    Game::RegisterShootingTemplates();
    chunkObject = Make("Chunk");
    chunk = chunkObject->AddComponent<FixtureChunk>();
    auto owned = std::make_unique<FixtureProgress>();
    progress = owned.get();
    progress->chunk = chunk;
    Game::GameServices::Init(std::move(owned));
    floor = Make("Floor", chunkObject);
    floor->SetLayer(Game::LayerIndex(Game::Layers::Hard));
    floor->GetTransform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<Platform::BoxCollider>()->SetSize({40, 1, 40});
    Game::DataStorage::Data::LevelState().InitGame();
    // Enemy guns fire, but their bullets stay grounded unless a test installs
    // the real launcher (a flying shot would kill the player and slow time).
    Game::Skins::EnemyShots::Install([](Game::Skins::ISkinGun&, Game::IEnemy*) {});
  }
  void TearDown() override {
    Game::Skins::EnemyShots::Install(nullptr);
    Game::GameServices::DeInit();
    Game::GlobalSettings::SetHealthConfig(nullptr);
    SkinsFixture::TearDown();
  }

  // A chunk enemy at `position` (its feet), woken and activated as the chunk does.
  template <class T = Game::Enemy>
  T* Spawn(const char* path = "Prefabs/Chunk/SimpleEnemy", Platform::Vector3 position = {0, 0, 0},
           Platform::GameObject* parent = nullptr) {
    Platform::GameObject* go =
        engine->Instantiate(Platform::Template{path}, &(parent ? parent : chunkObject)->GetTransform());
    if (!go) return nullptr;
    go->GetTransform().SetPosition(position);
    return go->GetComponent<T>();
  }
  // Health per type at every level (other types keep the shipped table).
  void SetHealth(std::initializer_list<std::pair<Game::HealthType, int>> rows) {
    nlohmann::json data = nlohmann::json::array();
    for (const auto& [type, health] : rows) data.push_back({{"type", static_cast<int>(type)}, {"healthByLevel", {health}}});
    for (int t = 0; t <= 7; ++t) {
      bool given = false;
      for (const auto& row : rows) given |= static_cast<int>(row.first) == t;
      if (!given) data.push_back({{"type", t}, {"healthByLevel", {100}}});
    }
    Game::GlobalSettings::SetHealthConfig(
        std::make_shared<Game::HealthConfig>(nlohmann::json{{"data", data}}.get<Game::HealthConfig>()));
  }
  // The player the enemies aim at, dressed in its skin, in the scene links.
  Game::Player* MakePlayer(Platform::Vector3 position = {0, 1.5f, -8}) {
    Platform::GameObject* go = Make("Player");
    go->SetActive(false);
    go->GetTransform().SetPosition(position);
    Platform::GameObject* skin = engine->Instantiate(Platform::Template{"Skins/Player/Player"}, &go->GetTransform());
    auto* player = go->AddComponent<Game::Player>();
    player->SetSkinContainer(skin ? skin->GetComponent<Game::Skins::SkinContainer>() : nullptr);
    go->SetActive(true);
    Game::DataStorage::Data::SceneLinks().PlayerRef = player;
    return player;
  }
  // A plain bullet hit on the character's body.
  static void Hit(Game::IKillable& k, int damage, bool fake = false, Platform::Collider* target = nullptr) {
    k.Shoot(10, k.CharacterObject().GetTransform().Position() + Platform::Vector3{0, 1, 0}, {0, 0, 1}, 1, 1, target,
            damage, fake, Game::PlayerBulletEffect::GetDefault(), false, Game::DamageCause::Shot);
  }
  // Counts the enemy down events raised while it lives.
  struct DownEvents : Game::HandlerOwner {
    DownEvents() { Game::GlobalEventDispatcher::Instance().AddListener<Game::EnemyDownEvent>(*this, &DownEvents::On); }
    ~DownEvents() { Game::GlobalEventDispatcher::Instance().RemoveListener<Game::EnemyDownEvent>(*this, &DownEvents::On); }
    void On(const Game::EnemyDownEvent& e) {
      ++count;
      lastCause = e.DamageCause;
    }
    int count = 0;
    int lastCause = 0;
  };
  [[nodiscard]] size_t FreeBars() const {
    return Game::PoolManager::Instance()->FreeCount(Game::PoolItemType::EnemyHealthBar);
  }

  // Sets p, then runs one frame with the level services ticked.
  void Step(float p, float dt = TestSupport::kFrame) {
    progress->p = p;
    Tick(1, dt);
  }

  Platform::GameObject* chunkObject = nullptr;
  Platform::GameObject* floor = nullptr;
  FixtureChunk* chunk = nullptr;
  FixtureProgress* progress = nullptr;
};

}  // namespace ShootingTest
