/*
 * Checks when a round counts, wins, loses and saves, on chunks and characters built by hand. A
 * test hangs fixture characters under chunks, then calls Round, which creates the controller,
 * subscribes the win and loss counters and hands over the chunks. From there Update, GameOver and
 * stepped frames drive the controller. The chunks have to be filled before Round, and the counters
 * are static, so SetUp zeroes them.
 */
#include <gtest/gtest.h>

#include "FixtureKillables.h"
#include "FlowFixture.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/events/LevelEndEvents.h"
#include "flow/game/GameController.h"
#include "shooting/enemies/DifficultyEnemyEnabler.h"

using namespace Game;
using FlowTest::FixtureEnemy;
using FlowTest::FixtureKillable;
using FlowTest::FlowFixture;

namespace {

class RoundTest : public FlowFixture {
 protected:
  void TearDown() override {
    // Releases the controller while the fixture's engine and settings still stand. Left to the
    // member's destructor, it would go only after the base teardown.
    controller.reset();
    FlowFixture::TearDown();
  }
  ChunkSaveSystem::PatternController* Chunk(const char* name) {
    Platform::GameObject* root = Make(name);
    auto* p = root->AddComponent<ChunkSaveSystem::PatternController>();
    // The list keeps the order of creation, which Round passes on as the level order unless the
    // test rearranges it first.
    chunks.push_back(p);
    return p;
  }
  template <typename T>
  T* Character(ChunkSaveSystem::PatternController* chunk, HealthType type, const char* name = "Character") {
    // The character becomes a child of the chunk's object, so its path reads "played/wounded", the
    // form in which a loss saves it.
    Platform::GameObject* go = Make(name, &chunk->GetGameObject());
    auto* c = go->AddComponent<T>();
    c->type = type;
    return c;
  }
  // Creates a new controller at each call and drops the fixture's hold on the previous one. The
  // returned reference is good until the next call or until the controller is reset.
  GameController& Round() {
    controller = std::make_shared<GameController>();
    // The plus sign turns the lambda into a plain function pointer. It can capture nothing, which
    // is why the counters are static members.
    controller->GameWin().Add(Handler<>::Bind(+[] { ++wins; }));
    controller->GameLose().Add(Handler<>::Bind(+[] { ++losses; }));
    controller->SetPatterns(chunks);
    return *controller;
  }
  static Analytics::FailCharacter Cause() { return {Analytics::FailCharacter::Kind::Enemy, "Enemy", ""}; }

  std::vector<ChunkSaveSystem::PatternController*> chunks;
  std::shared_ptr<GameController> controller;
  static inline int wins = 0, losses = 0;
  void SetUp() override {
    FlowFixture::SetUp();
    wins = losses = 0;
  }
};

TEST_F(RoundTest, CountsTheEnemiesTheWinWaitsFor) {
  auto* a = Chunk("a");
  auto* b = Chunk("b");
  Character<FixtureEnemy>(a, HealthType::Simple);
  Character<FixtureEnemy>(a, HealthType::Armored);
  Character<FixtureEnemy>(b, HealthType::Heroic);
  // Off at the level's difficulty (before adaptive difficulty starts: the default switch).
  Character<FixtureEnemy>(b, HealthType::Simple)->GetGameObject().AddComponent<DifficultyEnemyEnabler>()->Set(
      false, true, true, true);
  Character<FixtureKillable>(b, HealthType::Hostage);
  Character<FixtureKillable>(a, HealthType::HostageGirl);
  Make("inactive", &b->GetGameObject())->SetActive(false);
  Character<FixtureEnemy>(b, HealthType::Simple, "hidden")->GetGameObject().SetActive(false);
  GameController& round = Round();
  // Three simple enemies exist, but the one switched off for the difficulty and the one on an
  // inactive object are left out, so one counts.
  EXPECT_EQ(round.SimpleEnemiesCount(), 1);
  EXPECT_EQ(round.ArmoredEnemiesCount(), 1);
  // The heroic enemy is the one that counts as a boss.
  EXPECT_EQ(round.BossEnemiesCount(), 1);
  EXPECT_EQ(round.HostagesCount(), 2);
}

// A level wins 1.2 s after its last counted enemy died, unless it is lost first.
TEST_F(RoundTest, WinAndLossInTheWinDelay) {
  // allFinished and enemyAlive are independent: the first row wins with a living enemy because its
  // only chunk is finished.
  struct Case {
    const char* what;
    bool allFinished, enemyAlive, loseAfterLastKill;
    int wins, losses;
  };
  const Case cases[] = {
      {"every chunk finished", true, true, false, 1, 0},
      {"only killed enemies left", false, false, false, 1, 0},
      {"an enemy alive", false, true, false, 0, 0},
      {"lost inside 1.2 s", false, false, true, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    chunks.clear();
    wins = losses = 0;
    auto* a = Chunk("a");
    if (c.allFinished) a->Finish();
    auto* e = Character<FixtureEnemy>(a, HealthType::Simple);
    if (!c.enemyAlive) e->Kill();
    GameController& round = Round();
    // A single update is enough to find the level finished and start the win sequence. The delay
    // then runs with the frames.
    round.Update();
    EXPECT_EQ(round.WinSequenceStarted(), !c.enemyAlive || c.allFinished);
    // 30 frames are 0.5 s, so the loss below falls inside the delay. The 60 frames after it bring
    // the total to 1.5 s, past the 1.2 s at which a win is due.
    Frames(30);  // 0.5 s
    if (c.loseAfterLastKill) round.GameOver(Cause(), false);
    EXPECT_EQ(wins, 0) << "no win before 1.2 s";
    for (int i = 0; i < 60; ++i) {
      Frames(1);
      round.Update();
    }
    EXPECT_EQ(wins, c.wins);
    EXPECT_EQ(losses, c.losses);
    if (c.wins) {
      EXPECT_TRUE(round.IsLevelCompleted());
      EXPECT_FALSE(Var::IsRestarted());
    }
    // Shuts this row's round down before the next row replaces the controller and the chunk list.
    round.DeInit();
  }
}

TEST_F(RoundTest, LeavingDuringTheWinDelayWinsNothing) {
  Character<FixtureEnemy>(Chunk("a"), HealthType::Simple)->Kill();
  GameController& round = Round();
  round.Update();
  ASSERT_TRUE(round.WinSequenceStarted());
  round.DeInit();
  // 120 frames are 2 s, well past the delay, so a win that DeInit had not cancelled would have
  // been counted.
  Frames(120);
  EXPECT_EQ(wins, 0);
  // A few frames run with the controller gone, so that a callback still waiting for it would come
  // up here.
  controller.reset();
  Frames(10);
}

TEST_F(RoundTest, AWonRoundIsNeverLost) {
  Character<FixtureEnemy>(Chunk("a"), HealthType::Simple)->Kill();
  GameController& round = Round();
  round.Update();
  // 80 frames are about 1.33 s, just past the win delay.
  Frames(80);
  ASSERT_EQ(wins, 1);
  round.GameOver(Cause(), false);
  EXPECT_EQ(losses, 0);
  EXPECT_FALSE(round.IsGameOver());
}

TEST_F(RoundTest, ALossSavesTheArmoredEnemiesOfTheChunkPlayed) {
  auto* played = Chunk("played");
  auto* later = Chunk("later");
  // Marks this chunk as the one being played. The other keeps its default and must be skipped
  // although it comes first in the list.
  played->isInactivePattern = false;
  auto* wounded = Character<FixtureEnemy>(played, HealthType::Armored, "wounded");
  wounded->maxHealth = 40;
  wounded->health = 22;
  auto* killed = Character<FixtureEnemy>(played, HealthType::Armored, "killed");
  killed->maxHealth = 35;
  killed->Kill();
  auto* weak = Character<FixtureEnemy>(played, HealthType::Armored, "weak");
  weak->maxHealth = 5;
  weak->Kill();
  Character<FixtureEnemy>(played, HealthType::Simple, "simple");
  Character<FixtureEnemy>(later, HealthType::Armored, "elsewhere");
  // The inactive chunk is the first in level order: the played one is the first active.
  chunks = {later, played};
  GameController& round = Round();
  round.GameOver(Cause(), false);
  ASSERT_EQ(losses, 1);
  auto list = Var::HealthList();
  ASSERT_TRUE(list);
  std::map<std::string, int32_t> saved;
  for (const auto& h : *list) saved[h.Path()] = h.Health();
  // The wounded enemy keeps its 22. The killed ones come back with 3 of 35 and 1 of 5, which fits
  // a tenth of the maximum, rounded down but at least 1. The simple enemy and the armored one in
  // the other chunk are not saved.
  EXPECT_EQ(saved, (std::map<std::string, int32_t>{
                       {"played/wounded", 22}, {"played/killed", 3}, {"played/weak", 1}}));
  EXPECT_TRUE(Var::IsRestarted());
  round.GameOver(Cause(), true);
  EXPECT_EQ(losses, 1) << "a second loss changes nothing";
}

// The loss is counted once, but each hostage report must send its own KillCameraFinished, so two
// reports give one loss and two events.
TEST_F(RoundTest, EveryHostageLossEndsTheKillCamera) {
  Character<FixtureEnemy>(Chunk("a"), HealthType::Simple);
  GameController& round = Round();
  std::vector<GameOverReason> finished;
  struct Listener : HandlerOwner {
    std::vector<GameOverReason>* out;
    void On(const KillCameraFinished& e) { out->push_back(e.Reason); }
  } listener;
  listener.out = &finished;
  GlobalEventDispatcher::Instance().AddListener(listener, &Listener::On);
  const Analytics::FailCharacter hostage{Analytics::FailCharacter::Kind::Hostage, "Hostage", ""};
  round.OnHostageDown(hostage, DamageCause::Explosion);
  round.OnHostageDown(hostage, DamageCause::Shot);
  EXPECT_EQ(losses, 1);
  EXPECT_EQ(finished, (std::vector<GameOverReason>{GameOverReason::HostageDown, GameOverReason::HostageDown}));
  // The listener is a local object and the dispatcher outlives the test, so it is taken off before
  // it goes out of scope.
  GlobalEventDispatcher::Instance().RemoveListener(listener, &Listener::On);
}

TEST_F(RoundTest, TapsQueueOneShotAFrame) {
  Character<FixtureEnemy>(Chunk("a"), HealthType::Simple);
  GameController& round = Round();
  round.OnShootClick({10, 20, 0});
  round.OnShootClick({30, 40, 0});
  EXPECT_TRUE(round.IsShotQueued());
  EXPECT_EQ(round.ShootPoint(), Platform::Vector3(30, 40, 0)) << "a later tap replaces the point";
  // LateUpdate uses up the queued shot. Two taps before it therefore make one shot, at the second
  // point.
  round.LateUpdate();
  EXPECT_FALSE(round.IsShotQueued());
}

}  // namespace
