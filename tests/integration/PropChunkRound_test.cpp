// The prop floor played as the game plays it: the game's start-up and loading
// scene start a round on middle_3, its pattern controller switches the props
// on, pooled player bullets hit each prop and barrels set off by bullets blow
// the floor up through the explosion manager. Every prop on the floor must
// show it was reached: hidden, broken, moved or woken.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "GameSetup.h"
#include "chunks/flow/PatternController.h"
#include "core/contracts/IActivatedElement.h"
#include "core/contracts/IExplosionTarget.h"
#include "core/contracts/IHitTarget.h"
#include "core/contracts/IKillable.h"
#include "core/data/Var.h"
#include "core/pool/PoolManager.h"
#include "core/scene/Data.h"
#include "core/scene/LevelState.h"
#include "core/settings/GlobalSettings.h"
#include "flow/game/GameController.h"
#include "flow/game/LevelController.h"
#include "platform/engine/Clock.h"
#include "platform/engine/DefaultAssets.h"
#include "integration/OneChunkRound.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/engine/Preferences.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Render.h"
#include "shooting/enemies/Enemy.h"
#include "shooting/explosions/Explosive.h"
#include "shooting/projectiles/BulletController.h"
#include "support/InstalledGame.h"
#include "shooting/projectiles/BulletEvents.h"
#include "core/events/GlobalEventDispatcher.h"

namespace {

using Platform::Vector3;

constexpr float kFrame = 1.0f / 60.0f;

// What a prop looks like: per object of its tree, whether it is shown, its
// place and whether its body is free.
struct Part {
  bool active;
  Vector3 position;
  bool free;
};
using Pose = std::vector<Part>;

Pose PoseOf(const Platform::GameObject& go) {
  Pose pose;
  std::vector<const Platform::Transform*> stack{&go.GetTransform()};
  while (!stack.empty()) {
    const Platform::Transform* t = stack.back();
    stack.pop_back();
    const Platform::GameObject& part = t->GetGameObject();
    const auto* body = part.GetComponent<Platform::Rigidbody>();
    pose.push_back({part.ActiveSelf(), t->Position(), body && !body->IsKinematic()});
    for (const Platform::Transform* c : t->Children())
      if (c) stack.push_back(c);
  }
  return pose;
}

bool Reacted(const Pose& before, const Pose& after) {
  if (before.size() != after.size()) return true;
  for (size_t i = 0; i < before.size(); ++i)
    if (before[i].active != after[i].active || before[i].free != after[i].free ||
        glm::length(after[i].position - before[i].position) > 0.05f)
      return true;
  return false;
}

class PropChunkRound : public ::testing::Test, protected TestSupport::InstalledGame {
 protected:
  PropChunkRound() : InstalledGame("vantage-prop-round") {}

  void Step(int frames) {
    for (int i = 0; i < frames; ++i) engine->Step(kFrame);
  }

  // A level past the tutorials made of the prop floor alone, started without the menu.
  ChunkSaveSystem::PatternController* StartRound() {
    controller = RoundTests::StartOneChunkRound(*engine, "middle_3.bytes", kFrame);
    if (!controller) return nullptr;
    Step(30);
    const auto patterns = controller->Patterns();
    const int32_t first = controller->FirstActiveChunk();
    if (patterns.size() != 1 || first != 0) return nullptr;
    return patterns[0];
  }

  Game::BulletController* Fire(const Vector3& from, const Vector3& to) {
    Vector3 d = to - from;
    d /= glm::length(d);
    Platform::GameObject* go =
        Game::PoolManager::SpawnObject(Game::PoolItemType::PlayerPistolBullet, from, Platform::LookRotation(d));
    auto* bullet = go ? go->GetComponent<Game::BulletController>() : nullptr;
    if (bullet) bullet->Init(40.0f * d, 1, 1, false, 0, 0, 1, false);
    return bullet;
  }

  Game::GameController* controller = nullptr;
};

TEST_F(PropChunkRound, EveryPropOnThePropFloorReactsToBulletsAndBlasts) {
  ChunkSaveSystem::PatternController* floor = StartRound();
  ASSERT_TRUE(floor) << "the round on middle_3 did not start";
  // The floor's enemy looks on from a corner, out from under the beam, and
  // never fires (neither in its own shooting phases nor at the plain
  // percent): a shot at the player, or its death, would end the round before
  // the barrels go off.
  std::vector<Game::Enemy*> enemies;
  floor->GetGameObject().GetComponentsInChildren(enemies);
  for (auto* e : enemies) {
    e->SetPhases({});
    e->SetAttentionPercent(0);
    e->SetShootPercent(2);
    e->GoToNextState();  // leaves an aim it may have started already
    e->GetTransform().SetLocalPosition({4.5f, 0, -4.5f});
  }
  Step(150);  // glass fills in over two seconds once its floor is active

  // The floor's props: its direct children that take bullets, blasts or the chunk's switching.
  struct Prop {
    Platform::GameObject* go;
    Pose before;
  };
  std::vector<Prop> props;
  for (Platform::Transform* child : floor->GetTransform().Children()) {
    Platform::GameObject& go = child->GetGameObject();
    if (go.GetComponentInChildren<Game::IKillable>(true) || go.CompareTag("Floor")) continue;
    const bool prop = go.GetComponentInChildren<Game::IHitTarget>(true) ||
                      go.GetComponentInChildren<Game::IExplosionTarget>(true) ||
                      go.GetComponentInChildren<Game::IActivatedElement>(true);
    if (prop) props.push_back({&go, PoseOf(go)});
  }
  std::set<std::string> kinds;
  for (const auto& p : props) kinds.insert(p.go->Name());
  for (const char* kind : {"Glass", "Wall", "CrateStack", "HangingDecor", "Lamp", "Beam", "Vase", "Sofa", "Crate",
                           "Table", "Chandelier"})
    EXPECT_TRUE(kinds.contains(kind)) << "no " << kind << " on the floor";

  // One bullet at each prop, from a little way off toward the camera.
  const Vector3 eye = Platform::Camera::Main()->GetTransform().Position();
  for (const auto& p : props) {
    auto* collider = p.go->GetComponentInChildren<Platform::Collider>();
    ASSERT_TRUE(collider) << p.go->Name();
    const Vector3 at = collider->GetBounds().center;
    Vector3 back = eye - at;
    back /= glm::length(back);
    ASSERT_TRUE(Fire(at + 1.5f * back, at)) << p.go->Name();
    Step(10);  // one at a time: a pool short of bullets hands out one still in flight
  }
  Step(30);

  // Barrels brought onto the floor and set off together by bullets from just
  // above (the first blast kills the floor's enemy and ends the round).
  std::vector<Game::Explosive*> barrels;
  for (const Vector3 local : {Vector3{-2.5f, 0, -2}, Vector3{0, 0, 3.5f}, Vector3{3.5f, 0, 0}, Vector3{-2, 0, 2}}) {
    Platform::GameObject* go = engine->Instantiate(Platform::Template{"Prefabs/Chunk/Barrel"}, &floor->GetTransform());
    auto* barrel = go ? go->GetComponent<Game::Explosive>() : nullptr;
    ASSERT_TRUE(barrel);
    go->GetTransform().SetPosition(floor->GetTransform().TransformPoint(local));
    barrels.push_back(barrel);
  }
  Platform::Physics::SyncTransforms();
  for (auto* barrel : barrels) Fire(barrel->GetCenter() + Vector3{0, 1.2f, 0}, barrel->GetCenter());
  // A blast slows time for a while, and the physics step with it, so a loose
  // prop it pushes may move only a little: its speed counts too.
  std::vector<float> fastest(props.size(), 0.0f);
  for (int frame = 0; frame < 240; ++frame) {
    Step(1);
    for (size_t i = 0; i < props.size(); ++i)
      if (const auto* body = props[i].go->GetComponent<Platform::Rigidbody>(); body && !body->IsKinematic())
        fastest[i] = std::max(fastest[i], glm::length(body->Velocity()));
  }
  for (auto* barrel : barrels) EXPECT_TRUE(barrel->HasExploded());

  for (size_t i = 0; i < props.size(); ++i)
    EXPECT_TRUE(Reacted(props[i].before, PoseOf(*props[i].go)) || fastest[i] > 0.1f)
        << props[i].go->Name() << " did not react";
}

}  // namespace
