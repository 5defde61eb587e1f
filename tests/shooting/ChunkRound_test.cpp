// A chunk built in code and played from p = 0 to 1 the way a round drives
// it: enemies notice and fire at their percents, a hit stuns and replans,
// kills are counted once each, a double kill shows, and a segment slows time
// and gives it back.
#include <gtest/gtest.h>

#include "ShootingFixture.h"
#include "platform/engine/Time.h"
#include "platform/ui/RectTransform.h"
#include "shooting/enemies/EnemyBehaviours.h"
#include "shooting/enemies/PathSegment.h"
#include "shooting/hints/GameHintCollector.h"
#include "shooting/killables/Hostage.h"

using namespace ShootingTest;

namespace {

class ChunkRoundTest : public ShootingFixture {};

TEST_F(ChunkRoundTest, ARoundThroughOneChunk) {
  Platform::Registry::Instance().RegisterTemplate("Test/WorldHint", [] {
    Platform::GameObject* go = Platform::Engine::Current().CreateGameObject("WorldHint");
    go->AddComponent<Platform::RectTransform>();
    return go;
  });
  auto* banner = Make("Banner")->AddComponent<Game::GameHint>();
  auto* collector = Make("Hints")->AddComponent<Game::GameHintCollector>();
  collector->Setup({}, banner, nullptr, Platform::Template{"Test/WorldHint"});
  SetHealth({{Game::HealthType::Simple, 100}, {Game::HealthType::Armored, 300}});
  MakePlayer({0, 2, -12});

  // The chunk: the floor (from the fixture), a segment holding two simple
  // enemies, a third simple one, an armored one with two phases, a hostage.
  Platform::GameObject* segmentObject = Make("Segment", chunkObject);
  Game::Enemy* a = Spawn("Prefabs/Chunk/SimpleEnemy", {-3, 0, 0}, segmentObject);
  Game::Enemy* b = Spawn("Prefabs/Chunk/SimpleEnemy", {-1, 0, 0}, segmentObject);
  Game::Enemy* c = Spawn("Prefabs/Chunk/SimpleEnemy", {1, 0, 0});
  Game::Enemy* armored = Spawn("Prefabs/Chunk/ArmoredEnemy", {3, 0, 0});
  auto* hostage = Spawn<Game::Hostage>("Prefabs/Chunk/Hostage", {5, 0, 0});
  const float shots[] = {0.3f, 0.35f, 0.6f};
  Game::Enemy* simple[] = {a, b, c};
  for (int i = 0; i < 3; ++i) {
    simple[i]->SetAttentionPercent(shots[i] - 0.1f);
    simple[i]->SetShootPercent(shots[i]);
  }
  armored->SetStunTime(0.05f);
  armored->SetPhases({{0.1f, 0.2f, 0.5f, 0.1f}, {0.6f, 0.7f, 0.9f, 0.1f}});
  auto* segment = segmentObject->AddComponent<Game::PathSegment>();
  segment->segmentStart = 0.4f;
  segment->segmentEnd = 0.55f;
  segment->restoreTime = 0.3f;
  segment->timeCurve = Platform::AnimationCurve::Constant(0, 1, 0.25f);
  ASSERT_TRUE(a && b && c && armored && hostage);
  Step(0);
  EXPECT_EQ(segment->SegmentPatternStarted(), 0);
  for (Game::IKillable* k : std::initializer_list<Game::IKillable*>{a, b, c, armored, hostage}) k->Activate();

  LogLines log;
  DownEvents downs;
  float slowest = 1;
  float inSegment = 1;
  float shotAt[3] = {-1, -1, -1};
  bool armoredShotBeforeHit = false;
  std::vector<std::string> banners;
  const int frames = 600;
  for (int i = 0; i <= frames; ++i) {
    const float p = static_cast<float>(i) / frames;
    Step(p);
    slowest = std::min(slowest, Platform::Time::TimeScale());
    if (i == frames * 42 / 100) inSegment = Platform::Time::TimeScale();
    for (int e = 0; e < 3; ++e)
      if (shotAt[e] < 0 && simple[e]->IsShotMade()) shotAt[e] = p;
    if (i == frames * 25 / 100) {
      armoredShotBeforeHit = armored->IsShotMade();
      Hit(*armored, 50);
      EXPECT_TRUE(dynamic_cast<const Game::StunBehaviour*>(armored->CurrentState()));
      EXPECT_FLOAT_EQ(armored->NextCorrectShotPercent(), 0.35f);
    }
    // Both enemies of the segment go down inside it, half a second apart.
    if (i == frames * 45 / 100) Hit(*a, 100);
    if (i == frames * 46 / 100) {
      Tick(10);
      Hit(*b, 100);
      if (banner->ShownText() == "DOUBLE KILL") banners.push_back(banner->ShownText());
    }
  }
  EXPECT_TRUE(armoredShotBeforeHit);  // phase one's window opened at 0.2
  EXPECT_NEAR(shotAt[0], 0.3f, 0.002f);
  EXPECT_NEAR(shotAt[1], 0.35f, 0.002f);
  EXPECT_NEAR(shotAt[2], 0.6f, 0.002f);
  EXPECT_TRUE(armored->IsAlive());
  EXPECT_EQ(downs.count, 2);
  EXPECT_EQ(banners, std::vector<std::string>{"DOUBLE KILL"});
  EXPECT_NEAR(inSegment, 0.25f, 1e-3f);
  EXPECT_NEAR(slowest, 0.2f, 0.02f);  // the return to full speed starts at a fifth
  EXPECT_FLOAT_EQ(Platform::Time::TimeScale(), 1);
  EXPECT_FALSE(segment->InProcess());
  EXPECT_FALSE(hostage->IsKilled());
  EXPECT_EQ(log.Errors(), "");
}

}  // namespace
