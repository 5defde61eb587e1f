/*
 * Follows a chunk's controller through its life: StartInit measures the height and finishes set-up
 * a frame later, ActivatePhysics wakes elements and drops enemies the difficulty leaves out, and
 * Finish closes the chunk and may run a timed wind-down. Fixture elements count the calls they
 * get, so the tests read the order and number of steps from those counters. Children have to be
 * added before set-up completes, because that is when the controller gathers them. Tests that
 * change the global switches put the defaults back at the end.
 */
#include <gtest/gtest.h>

#include "platform/support/ServiceTestSupport.h"

#include <numeric>

#include "PatternFlowFixture.h"
#include "chunks/props/Glass.h"
#include "chunks/props/PropTemplates.h"
#include "chunks/props/SmallProps.h"
#include "core/utils/Layers.h"
#include "shooting/enemies/DifficultyEnemyEnabler.h"
#include "shooting/enemies/Enemy.h"
#include "shooting/enemies/PathSegment.h"
#include "platform/engine/Engine.h"

using ChunkSaveSystem::PatternController;
using namespace ChunkTests;

namespace {

class PatternControllerTest : public PatternFlowFixture {
 protected:
  void SetUp() override {
    PatternFlowFixture::SetUp();
    StartLevel(Game::GameMode::AroundTower);
  }
  // Call before the chunk is set up: its element list is filled in the frame after StartInit.
  std::vector<FixtureElement*> AddElements(PatternController& chunk, int n) {
    std::vector<FixtureElement*> out;
    for (int i = 0; i < n; ++i) out.push_back(Make("Element", &chunk.GetGameObject())->AddComponent<FixtureElement>());
    return out;
  }
  // Adds up calls rather than elements, so an element enabled twice would push the sum too high.
  static int Enabled(const std::vector<FixtureElement*>& elements) {
    return std::accumulate(elements.begin(), elements.end(), 0, [](int s, auto* e) { return s + e->enables; });
  }
  // Set-up done: StartInit and one frame.
  void Ready(PatternController& chunk) {
    // Passing no callback is allowed; completion is read from IsInitialised instead.
    chunk.StartInit(nullptr);
    Tick();
    ASSERT_TRUE(chunk.IsInitialised());
  }
};

TEST_F(PatternControllerTest, SetUpFinishesOnTheNextFrame) {
  auto* chunk = MakeChunk("Floor", 0);
  auto elements = AddElements(*chunk, 3);
  // Inactive elements are the chunk's too.
  elements[2]->GetGameObject().SetActive(false);
  AddEnemy(*chunk);
  AddEnemy(*chunk)->GetGameObject().SetActive(false);
  int callbacks = 0;
  chunk->StartInit([&] { ++callbacks; });
  EXPECT_EQ(callbacks, 0);
  EXPECT_EQ(chunk->ElementCount(), 0u) << "before the second step the list is empty";
  Tick();
  EXPECT_EQ(callbacks, 1);
  EXPECT_EQ(chunk->ElementCount(), 3u);
  // Init reaches the element on the inactive object too, and exactly once.
  for (auto* e : elements) EXPECT_EQ(e->inits, 1);
  EXPECT_EQ(chunk->GetEnemiesCount(), 1) << "only active enemies count";
  // Set-up alone leaves the chunk asleep; ActivatePhysics is what wakes it.
  EXPECT_TRUE(chunk->IsInactive());
}

TEST_F(PatternControllerTest, ElementsWakeFiftyPerFrameFromTheNextFrame) {
  auto* chunk = MakeChunk("Floor", 0);
  // 120 makes two full batches of 50 and a rest of 20, so the last, partly filled batch is covered
  // too.
  auto elements = AddElements(*chunk, 120);
  Ready(*chunk);
  chunk->ActivatePhysics(false);
  EXPECT_FALSE(chunk->IsInactive());
  // The first entry is read before any frame passes and must be 0. The fifth repeats 120, which
  // shows that the waking stops once the list is done.
  std::vector<int> perFrame{Enabled(elements)};
  for (int i = 0; i < 4; ++i) {
    Tick();
    perFrame.push_back(Enabled(elements));
  }
  EXPECT_EQ(perFrame, (std::vector<int>{0, 50, 100, 120, 120}));
}

TEST_F(PatternControllerTest, DestroyedElementIsSkipped) {
  auto* chunk = MakeChunk("Floor", 0);
  auto elements = AddElements(*chunk, 3);
  Ready(*chunk);
  // The frame that follows carries the destroy out, so the controller meets a dead entry in the
  // list it gathered earlier. The raw pointer in elements[1] is not used after this.
  Platform::Destroy(&elements[1]->GetGameObject());
  Tick();
  chunk->ActivatePhysics(false);
  Tick(2);
  EXPECT_EQ(elements[0]->enables, 1);
  EXPECT_EQ(elements[2]->enables, 1);
  // Finish walks the same list and has to pass the dead entry as well.
  chunk->Finish();
  EXPECT_TRUE(chunk->IsFinished());
}

TEST_F(PatternControllerTest, OnlyTheFirstChunksGlassShowsAtOnce) {
  ChunkSaveSystem::RegisterPropTemplates();
  for (bool first : {true, false}) {
    auto* chunk = MakeChunk("Floor", 0);
    auto* pane = engine->Instantiate(Platform::Template{"Prefabs/Chunk/Glass"}, &chunk->GetTransform());
    Ready(*chunk);
    chunk->ActivatePhysics(first);
    // Elements begin to wake in the first frame, so after three the pane of a later chunk is not
    // merely late: it stays unshown.
    Tick(3);
    EXPECT_EQ(pane->GetComponent<Game::GlassDestroyer>()->IsActive(), first) << "first chunk " << first;
  }
}

TEST_F(PatternControllerTest, DecorSwitchedOffRemovesOnlyTheSimpleFurniture) {
  for (bool decor : {true, false}) {
    // Has to be set before Ready, because the furniture is removed during set-up.
    Game::GlobalSettings::Switches.DecorEnabled = decor;
    auto* chunk = MakeChunk("Floor", 0);
    auto* marked = Make("Vase", &chunk->GetGameObject());
    // The first flag marks a piece that may go; the sofa below has just the second flag and stays
    // with decor on or off.
    marked->AddComponent<Game::WorldLogicObject>()->SetFlags(true, false);
    marked->SetActive(false);  // inactive pieces go too
    auto* kept = Make("Sofa", &chunk->GetGameObject());
    kept->AddComponent<Game::WorldLogicObject>()->SetFlags(false, true);
    // The handles turn false once their object is destroyed, where the raw pointers would dangle.
    Platform::Handle<Platform::GameObject> markedHandle = marked, keptHandle = kept;
    Ready(*chunk);
    EXPECT_EQ(static_cast<bool>(markedHandle), decor) << "decor " << decor;
    EXPECT_TRUE(keptHandle) << "decor " << decor;
  }
  // The switches are global, so the defaults are restored for the tests that follow.
  Game::GlobalSettings::Switches = {};
}

TEST_F(PatternControllerTest, SegmentsDropTheEnemiesTheDifficultyLeavesOut) {
  auto* chunk = MakeChunk("Floor", 0);
  std::vector<Platform::Handle<Game::Enemy>> linked;
  for (bool kept : {false, true, false}) {
    auto* go = Make("SegmentEnemy", &chunk->GetGameObject());
    linked.emplace_back(go->AddComponent<Game::Enemy>());
    // The same value for all four settings makes the outcome independent of the difficulty in
    // force.
    go->AddComponent<Game::DifficultyEnemyEnabler>()->Set(kept, kept, kept, kept);
  }
  // Has neither a difficulty switch nor a segment, so it stays in the count throughout.
  AddEnemy(*chunk);
  Make("Segment", &chunk->GetGameObject())->AddComponent<Game::PathSegment>()->SetLinkedEnemies(linked);
  Ready(*chunk);
  // Set-up drops nobody: three linked enemies and the free one. Activation then leaves linked[1]
  // and the free one, which makes 2.
  EXPECT_EQ(chunk->GetEnemiesCount(), 4);
  chunk->ActivatePhysics(false);
  EXPECT_EQ(chunk->GetEnemiesCount(), 2) << "two enemies left out at this difficulty";
  EXPECT_FALSE(linked[0]->GetGameObject().ActiveSelf());
  EXPECT_TRUE(linked[1]->GetGameObject().ActiveSelf());
}

TEST_F(PatternControllerTest, EnemiesTheDifficultyLeavesOutGoWithoutASegmentToo) {
  auto* chunk = MakeChunk("Floor", 0);
  std::vector<FixtureEnemy*> enemies;
  for (bool kept : {false, true, false}) {
    enemies.push_back(AddEnemy(*chunk));
    enemies.back()->GetGameObject().AddComponent<Game::DifficultyEnemyEnabler>()->Set(kept, kept, kept, kept);
  }
  // One already down stays as it fell.
  enemies[2]->killed = true;
  AddEnemy(*chunk);
  Ready(*chunk);
  // Four before activation. Afterwards enemies[0] is gone, while enemies[1], the fallen enemies[2]
  // and the free one remain, so a killed enemy still counts.
  EXPECT_EQ(chunk->GetEnemiesCount(), 4);
  chunk->ActivatePhysics(false);
  EXPECT_EQ(chunk->GetEnemiesCount(), 3) << "no segment holds the enemy left out";
  EXPECT_FALSE(enemies[0]->GetGameObject().ActiveSelf());
  EXPECT_TRUE(enemies[1]->GetGameObject().ActiveSelf());
  EXPECT_TRUE(enemies[2]->GetGameObject().ActiveSelf());
}

TEST_F(PatternControllerTest, HeightCountsFromTheRootAndSkipsCharacters) {
  struct Case {
    const char* what;
    float wallY;  // local centre of a 1 high wall
    bool characterAbove;
    float expected;
  };
  const Case cases[] = {
      {"a wall standing on the root", 0.5f, false, 1.0f},
      {"every collider below the root", -2.0f, false, 2.5f},
      {"a character's collider higher up is ignored", 0.5f, true, 1.0f},
  };
  for (const Case& c : cases) {
    auto* root = Make("Chunk", gameRoot);
    // The root stands at y 10, so a height taken from world zero would read 11 instead of 1 in the
    // first case.
    root->GetTransform().SetPosition({0, 10, 0});
    auto* wall = Make("Wall", root);
    // The height spans the root and the colliders together. A wall centred at -2 reaches down to
    // -2.5, and from there up to the root is 2.5, not the wall's own 1.
    wall->GetTransform().SetLocalPosition({0, c.wallY, 0});
    wall->AddComponent<Platform::BoxCollider>();
    if (c.characterAbove) {
      auto* body = Make("Body", root);
      // If it were counted, this box would raise the height to about 20.5; its layer is what keeps
      // it out.
      body->GetTransform().SetLocalPosition({0, 20, 0});
      body->SetLayer(Game::LayerIndex(Game::Layers::Enemy));
      body->AddComponent<Platform::BoxCollider>();
    }
    Tick();  // colliders enter the physics world
    auto* chunk = root->AddComponent<PatternController>();
    chunk->StartInit(nullptr);
    // Read without another frame, as StartInit measures during the call. Chunks of earlier cases
    // still stand in the same place, so only the root's own children may count.
    EXPECT_NEAR(chunk->ySize, c.expected, 0.1f) << c.what;
  }
}

TEST_F(PatternControllerTest, NoColliderMeansNoHeight) {
  auto* root = Make("Bare", gameRoot);
  auto* chunk = root->AddComponent<PatternController>();
  TestSupport::LogCapture capture;
  chunk->StartInit(nullptr);
  const std::string log = capture.Text();
  EXPECT_EQ(chunk->ySize, 0);
  EXPECT_NE(log.find("no collider"), std::string::npos) << log;
}

TEST_F(PatternControllerTest, SetUpOnAnInactiveRootIsAnError) {
  auto* chunk = MakeChunk("Hidden", 0);
  Tick();
  // Switched off after a frame as a live object, so that StartInit finds a root that cannot take
  // the second step.
  chunk->GetGameObject().SetActive(false);
  int callbacks = 0;
  TestSupport::LogCapture capture;
  chunk->StartInit([&] { ++callbacks; });
  const std::string log = capture.Text();
  // The error is logged by the call itself; these frames show that the callback does not arrive
  // later either.
  Tick(2);
  EXPECT_EQ(callbacks, 0);
  EXPECT_NE(log.find("not live"), std::string::npos) << log;
}

TEST_F(PatternControllerTest, FinishWithoutElementsSetsNoTimer) {
  auto* chunk = MakeChunk("Empty", 0);
  Ready(*chunk);
  chunk->ActivatePhysics(false);
  // With no element asking for updates there is nothing to time, so the chunk is finished at once.
  chunk->Finish();
  EXPECT_TRUE(chunk->IsFinished());
  EXPECT_FALSE(chunk->IsDisableUpdate());
}

TEST_F(PatternControllerTest, FinishGivesUpdateDisableForItsTimeAndDisablesOnlyWhenAsked) {
  for (bool interact : {true, false}) {
    Game::GlobalSettings::Switches.InteractWithFinishedChunk = interact;
    auto* chunk = MakeChunk("Floor", 0);
    auto elements = AddElements(*chunk, 2);
    // One element asks for updates after the finish and the other does not, so the counters show
    // who gets them.
    elements[0]->wantsUpdateDisable = true;
    Ready(*chunk);
    chunk->ActivatePhysics(false);
    Tick();
    chunk->Finish();
    EXPECT_TRUE(chunk->IsDisableUpdate());
    // While finished chunks stay interactive, Disable is held back, but the timed updates run in
    // both cases.
    EXPECT_EQ(elements[0]->disables, interact ? 0 : 1);
    EXPECT_EQ(elements[1]->disables, interact ? 0 : 1);
    // 2.0 s lies just inside the 2.1 s timer, and the further 0.2 s below goes past it.
    TickSeconds(2.0f);
    EXPECT_TRUE(chunk->IsDisableUpdate()) << "2.1 s not yet over";
    const int updates = elements[0]->disableUpdates;
    EXPECT_GT(updates, 100);
    TickSeconds(0.2f);
    EXPECT_FALSE(chunk->IsDisableUpdate());
    Tick(3);
    // The slack of 12 covers the updates still due in the timer's last 0.1 s.
    EXPECT_LE(elements[0]->disableUpdates, updates + 12) << "updates stop with the timer";
    EXPECT_EQ(elements[1]->disableUpdates, 0);
  }
  Game::GlobalSettings::Switches = {};
}

TEST_F(PatternControllerTest, ThrowingElementEndsTheLoopButNotTheFinish) {
  // With interaction off, Finish calls Disable, so the counters show how far the loop got.
  Game::GlobalSettings::Switches.InteractWithFinishedChunk = false;
  auto* chunk = MakeChunk("Floor", 0);
  auto elements = AddElements(*chunk, 3);
  elements[0]->wantsUpdateDisable = true;
  // The throw comes in the middle: elements[0] has already asked for updates and been disabled,
  // and elements[2] is not reached.
  elements[1]->throwOnPrepare = true;
  Ready(*chunk);
  TestSupport::LogCapture capture;
  chunk->Finish();
  const std::string log = capture.Text();
  EXPECT_NE(log.find("element broke"), std::string::npos) << log;
  // Getting here also shows that Finish caught the exception instead of passing it to its caller.
  EXPECT_TRUE(chunk->IsFinished());
  EXPECT_EQ(elements[0]->disables, 1);
  EXPECT_EQ(elements[2]->disables, 0) << "elements after the failing one keep their state";
  EXPECT_TRUE(chunk->IsDisableUpdate()) << "the timer still starts";
  Game::GlobalSettings::Switches = {};
}

}  // namespace
