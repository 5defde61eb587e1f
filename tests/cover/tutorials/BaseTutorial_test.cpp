// The tutorial framework: freezing, thawing, and the saved completion mask.
#include <gtest/gtest.h>

#include "../../support/EngineFixture.h"
#include "core/data/Var.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/events/LevelEndEvents.h"
#include "core/services/LevelServices.h"
#include "core/settings/GlobalSettings.h"
#include "core/time/TimeController.h"
#include "cover/tutorials/BaseTutorial.h"
#include "cover/tutorials/BaseTutorialLogic.h"
#include "cover/tutorials/TutorialMessageLink.h"
#include "platform/engine/Time.h"

namespace {

using CoverMode::BaseTutorial;
using CoverMode::TutorialType;

// Records what the tutorials ask of the message screen; Close plays a closing.
class FakeHost final : public CoverMode::ITutorialMessageHost {
 public:
  // An unmapped host refuses before it counts or stores anything, so onClose is dropped and no
  // later Close can finish that tutorial.
  bool Show(Game::Handler<> onClose) override {
    if (!mapped) return false;
    ++shows;
    _onClose = std::move(onClose);
    return true;
  }
  void Init(const Platform::Vector3&, const std::string& message, bool) override { text = message; }
  void SetPosition(const Platform::Vector3&) override {}
  void Hide() override { Close(); }
  void Close() {
    // The handler leaves the member before it runs. A second Close then finds an empty one, and a
    // callback that shows another message can store its own handler without losing it to the
    // clearing.
    Game::Handler<> h = std::move(_onClose);
    _onClose = {};
    h.Invoke();
  }
  bool mapped = true;
  int shows = 0;
  std::string text;

 private:
  Game::Handler<> _onClose;
};

class ShowLogic final : public CoverMode::BaseTutorialLogic {
 public:
  explicit ShowLogic(bool waitForWin) : _waitForWin(waitForWin) {}
  void StartTutorial() override {
    // CommonTutorialStart gives null when no message is to be filled in, so Init has to stay
    // behind this check.
    if (auto* host = CommonTutorialStart()) host->Init({}, GetTutorialMessage(), false);
  }
  [[nodiscard]] std::string GetTutorialMessage() const override { return "shoot it"; }
  [[nodiscard]] bool WaitForWin() const override { return _waitForWin; }

 private:
  bool _waitForWin;
};

class BaseTutorialTest : public TestSupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Game::LevelServices::Init(false);
    auto h = std::make_unique<FakeHost>();
    // Ownership moves to the link on the next line. This pointer only observes, and must not be
    // used once a test has installed another host.
    host = h.get();
    CoverMode::TutorialMessageLink::Install(std::move(h));
  }
  void TearDown() override {
    CoverMode::TutorialMessageLink::Install(nullptr);
    // The switches are static and would outlive the test that turns the HUD off.
    Game::GlobalSettings::Switches = {};
    Game::LevelServices::DeInit();
    Game::GlobalEventDispatcher::Instance().Clear();
    EngineTest::TearDown();
  }
  // The type and the logic are set before the one frame that runs the component's start-up.
  BaseTutorial* Make(TutorialType type, bool waitForWin = false) {
    auto* t = EngineTest::Make("Tutorial")->AddComponent<BaseTutorial>();
    t->tutorialType = type;
    t->SetLogic(std::make_unique<ShowLogic>(waitForWin));
    Frames(1);
    return t;
  }
  // Runs a frame and then ticks the level services before reading, so that a freeze or thaw asked
  // for just before the call shows in the result.
  float Scale() {
    Frames(1);
    Game::LevelServices::Update();
    return Platform::Time::TimeScale();
  }
  static void Win() { Game::GlobalEventDispatcher::Instance().Dispatch(Game::LevelWinEvent{}); }
  // A mask that was never saved reads as 0, the same as one with no bit set.
  static int Mask() { return Platform::PreferencesStore::Current().GetInt(Game::Var::completeTutorialsKey, 0); }

  FakeHost* host = nullptr;
};

TEST_F(BaseTutorialTest, MaskBitIsTheTypeAndHudOffCompletesEverything) {
  Game::Var::CompleteTutorial(TutorialType::CoverModeObstacle);
  // The enum value is the bit index: CoverModeObstacle is 10, so the mask becomes 1024.
  EXPECT_EQ(Mask(), 1 << 10);
  BaseTutorial* t = Make(TutorialType::KillEnemy);
  EXPECT_FALSE(t->IsTutorialComplete());
  // The same tutorial turns complete although its own bit is still clear.
  Game::GlobalSettings::Switches.HudEnabled = false;
  EXPECT_TRUE(t->IsTutorialComplete());
}

TEST_F(BaseTutorialTest, MessageCloseThawsAndSavesAtOnce) {
  BaseTutorial* t = Make(TutorialType::Explosion);
  t->Logic()->StartTutorial();
  EXPECT_EQ(host->text, "shoot it");
  EXPECT_FLOAT_EQ(Scale(), 0);
  Frames(5);
  EXPECT_FLOAT_EQ(Scale(), 0) << "a frozen game stays frozen until the message closes";
  host->Close();
  EXPECT_TRUE(t->IsTutorialComplete());
  // Explosion is bit 1, so the mask is 2. No win was sent: this logic does not wait for one, and
  // the closing alone saves.
  EXPECT_EQ(Mask(), 1 << 1);
  EXPECT_FLOAT_EQ(Scale(), 1);
}

TEST_F(BaseTutorialTest, StartWhileFrozenAddsNoSecondFreeze) {
  BaseTutorial* t = Make(TutorialType::KillEnemy);
  t->StartTutorial();
  // If this second start added a request of its own, the single completion below would remove one
  // of two and the scale would stay 0.
  t->StartTutorial();
  t->CompleteTutorial(true, false);
  EXPECT_FLOAT_EQ(Scale(), 1) << "the one removal must thaw the game";
}

TEST_F(BaseTutorialTest, UnmappedMessageCompletesUnseenAndThaws) {
  host->mapped = false;
  BaseTutorial* t = Make(TutorialType::KillEnemy);
  t->Logic()->StartTutorial();
  EXPECT_TRUE(t->IsTutorialComplete());
  EXPECT_FLOAT_EQ(Scale(), 1);
  // The second half has no host at all, where the first had one that refuses. Both must end
  // complete and unfrozen.
  CoverMode::TutorialMessageLink::Install(nullptr);
  BaseTutorial* u = Make(TutorialType::Armored);
  u->Logic()->StartTutorial();
  EXPECT_TRUE(u->IsTutorialComplete());
  EXPECT_FLOAT_EQ(Scale(), 1);
}

TEST_F(BaseTutorialTest, DestroyedWhileFrozenThawsAndIsNeverCalledBack) {
  // Waiting for the win gives the tutorial two ways to be called later, the message handler and
  // the win event. Both are tried after its destruction.
  BaseTutorial* t = Make(TutorialType::KillEnemy, true);
  t->Logic()->StartTutorial();
  EXPECT_FLOAT_EQ(Scale(), 0);
  engine->Destroy(&t->GetGameObject());
  EXPECT_FLOAT_EQ(Scale(), 1);
  // The host still holds the handler of the destroyed tutorial. Neither this call nor the win may
  // set a bit.
  host->Close();
  Win();
  EXPECT_EQ(Mask(), 0);
}

// A completion waiting for the win is dropped by a lost level (the scene ends)
// and saved by a won one; a second tutorial of the type counts as complete only
// once the first has saved.
TEST_F(BaseTutorialTest, WaitForWinSavesOnlyOnTheWin) {
  BaseTutorial* lost = Make(TutorialType::CoverModeExplosion, true);
  lost->Logic()->StartTutorial();
  host->Close();
  // Complete for this object only: the mask is still 0, as the check after the win shows.
  EXPECT_TRUE(lost->IsTutorialComplete());
  EXPECT_FLOAT_EQ(Scale(), 1);
  engine->Destroy(&lost->GetGameObject());
  Frames(1);
  Win();
  EXPECT_EQ(Mask(), 0);
  // The destroyed tutorial must also have left the event's listener list, not merely ignore the
  // win.
  EXPECT_EQ(Game::GlobalEventDispatcher::Instance().ListenerCount<Game::LevelWinEvent>(), 0u);

  BaseTutorial* first = Make(TutorialType::CoverModeExplosion, true);
  BaseTutorial* second = Make(TutorialType::CoverModeExplosion, true);
  first->CompleteTutorial(true, true);
  // Completing twice before the win must leave one subscription and one saved bit.
  first->CompleteTutorial(true, true);
  // The second object knows of the first only through the saved mask, which the win has yet to
  // write.
  EXPECT_FALSE(second->IsTutorialComplete());
  Win();
  // CoverModeExplosion is bit 7, so the mask is 128.
  EXPECT_EQ(Mask(), 1 << 7);
  EXPECT_TRUE(second->IsTutorialComplete());
  EXPECT_EQ(Game::GlobalEventDispatcher::Instance().ListenerCount<Game::LevelWinEvent>(), 0u) << "subscribed once";
}

}  // namespace
