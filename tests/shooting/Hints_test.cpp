// The hint collector: kill and explosion streaks, smiley mode, banners and
// their queue in the cover scene, world hints and their clearing.
#include <gtest/gtest.h>

#include "ShootingFixture.h"
#include "platform/ui/RectTransform.h"
#include "shooting/hints/GameHintCollector.h"

using namespace ShootingTest;
using HintType = Game::GameHint::HintType;

namespace {

// Gives each test a collector wired to two bare GameHint objects, kept as pointers so a test can
// read the banner's text and type directly instead of looking at what is drawn.
class HintsTest : public ShootingFixture {
 protected:
  void SetUp() override {
    ShootingFixture::SetUp();
    // Registered before MakeCollector, which hands this path to Setup for both of its world hint
    // templates. A world hint is a bare object with a RectTransform here.
    Platform::Registry::Instance().RegisterTemplate("Test/WorldHint", [] {
      Platform::GameObject* go = Platform::Engine::Current().CreateGameObject("WorldHint");
      go->AddComponent<Platform::RectTransform>();
      return go;
    });
    MakeCollector();
  }
  void MakeCollector() {
    banner = Make("Banner")->AddComponent<Game::GameHint>();
    checkpoint = Make("Checkpoint")->AddComponent<Game::GameHint>();
    collector = Make("Hints")->AddComponent<Game::GameHintCollector>();
    collector->Setup({}, banner, checkpoint, Platform::Template{"Test/WorldHint"}, Platform::Template{"Test/WorldHint"});
    collector->SetSmileTextures({{":)", 64, 64}});
  }
  // Kills or explosions at the given gaps (seconds of game time before each).
  void Streak(Game::GameHintType type, const std::vector<float>& gaps, std::vector<std::string>& banners) {
    for (float gap : gaps) {
      // Turns seconds into ticks at 60 a second. The added half rounds to the nearest tick: 0.2 s
      // gives 12.5, cut to 12, and a product that lands just under a whole number does not lose a
      // tick.
      Tick(static_cast<int>(gap * 60 + 0.5f));
      const bool before = collector->GlobalHintAnimationInProgress();
      // Text and animation state have to be read before ShowHint, because the call may change
      // both.
      const std::string shownBefore = banner->ShownText();
      Game::GameHintCollector::ShowHint(type, {0, 1, 0});
      // Counts as shown if a banner plays now and either none played before or its text changed.
      // Two equal banners in a row are told apart only when the first has ended by the second
      // call.
      const bool shown = collector->GlobalHintAnimationInProgress() && (!before || banner->ShownText() != shownBefore);
      // A silent ask still adds an empty string, so the list keeps one entry per gap and lines up
      // with the expected one.
      banners.push_back(shown ? banner->ShownText() : "");
    }
  }

  Game::GameHint* banner = nullptr;
  Game::GameHint* checkpoint = nullptr;
  Game::GameHintCollector* collector = nullptr;
};

TEST_F(HintsTest, TextsArePreparedOneKindPerFrameAndEarlyAsksAreSkipped) {
  EXPECT_FALSE(collector->TexturesReady());
  Tick(1);
  ASSERT_TRUE(collector->Texture(HintType::Checkpoint));
  EXPECT_EQ(collector->Texture(HintType::Checkpoint)->text, "CHECKPOINT");
  EXPECT_EQ(collector->Texture(HintType::Checkpoint)->width, 512);
  EXPECT_EQ(collector->Texture(HintType::HeadShot), nullptr);
  // The checkpoint text is made in the first frame, the head shot text later, so this ask finds
  // nothing to show.
  Game::GameHintCollector::ShowHint(Game::GameHintType::HeadShot, {0, 1, 0});  // before its text: skipped
  EXPECT_TRUE(collector->ShownHints().empty());
  // Fifteen frames in all with the one above, which is why the other tests begin with Tick(15).
  Tick(14);
  EXPECT_TRUE(collector->TexturesReady());
  EXPECT_EQ(collector->Texture(HintType::HostageTutorial)->text, "DON'T SHOOT THE HOSTAGES");
  EXPECT_EQ(collector->Texture(HintType::CoverBridgeKill)->text, "BRIDGE DROP!");
}

TEST_F(HintsTest, KillStreaksShowDoubleTripleAndARepeatingSpree) {
  Tick(15);
  std::vector<std::string> banners;
  // The 0.5 s gaps keep the streak going: kill 1 is silent, 2 and 3 have their own titles, and 4
  // and 5 both give the spree.
  Streak(Game::GameHintType::Kill, {1.5f, 0.5f, 0.5f, 0.5f, 0.5f}, banners);
  EXPECT_EQ(banners, (std::vector<std::string>{"", "DOUBLE KILL", "TRIPLE KILL", "KILLING SPREE", "KILLING SPREE"}));
  banners.clear();
  // A gap of 1.5 s ends the streak. Had it gone on, this sixth kill would give another spree
  // instead of silence.
  Streak(Game::GameHintType::Kill, {1.5f, 0.5f}, banners);  // a new streak starts at one
  EXPECT_EQ(banners, (std::vector<std::string>{"", "DOUBLE KILL"}));
}

TEST_F(HintsTest, ExplosionStreaksShowARampageOnce) {
  Tick(15);
  std::vector<std::string> banners;
  // Explosions bear longer gaps than kills: 1 s apart they still add up. The third raises the
  // banner and the fourth stays silent, unlike the repeating killing spree.
  Streak(Game::GameHintType::Explode, {2.5f, 1, 1, 1}, banners);
  EXPECT_EQ(banners, (std::vector<std::string>{"", "", "RAMPAGE!", ""}));
}

TEST_F(HintsTest, SmileModeCountsStreaksButShowsOnlyDelayedSmileys) {
  // The switch is global, so it is turned back off at the end for the tests that follow.
  Game::GlobalSettings::Switches.UseSmileHints = true;
  Tick(15);
  std::vector<std::string> banners;
  Streak(Game::GameHintType::Kill, {1.5f, 0.2f}, banners);
  EXPECT_EQ(banners, (std::vector<std::string>{"", ""}));
  // In smiley mode a head shot puts up no text over its point, and the smileys of the two kills
  // are still waiting for their delay.
  Game::GameHintCollector::ShowHint(Game::GameHintType::HeadShot, {0, 1, 0});
  EXPECT_TRUE(collector->ShownHints().empty());
  // Forty ticks are about 0.67 s, so both kills have their smiley by now, one each.
  Tick(40);  // past the half second of the second kill's smiley
  ASSERT_EQ(collector->ShownHints().size(), 2u);
  EXPECT_EQ(collector->ShownHints()[0]->CurrentType(), HintType::SingleKill);
  // The fixture supplies a single smiley texture, so the text is certain whichever way one is
  // picked.
  EXPECT_EQ(collector->ShownHints()[0]->ShownText(), ":)");
  Game::GlobalSettings::Switches.UseSmileHints = false;
}

TEST_F(HintsTest, HeadShotHintsSitOverTheirPointUntilClearedOrTheirTimeIsUp) {
  Tick(15);
  Game::GameHintCollector::ShowHint(Game::GameHintType::HeadShot, {0, 1, 0});
  Game::GameHintCollector::ShowHint(Game::GameHintType::HeadShot, {1, 1, 0});
  ASSERT_EQ(collector->ShownHints().size(), 2u);
  EXPECT_EQ(collector->ShownHints()[0]->ShownText(), "HEADSHOT");
  // Clearing goes by type: asking for another type leaves both head shots up, and asking for
  // theirs removes the two together.
  Game::GameHintCollector::DestroyHintsByType(HintType::SingleKill);
  EXPECT_EQ(collector->ShownHints().size(), 2u);
  Game::GameHintCollector::DestroyHintsByType(HintType::HeadShot);
  EXPECT_TRUE(collector->ShownHints().empty());
  Game::GameHintCollector::ShowHint(Game::GameHintType::HeadShot, {0, 1, 0});
  // Ten seconds at 60 ticks, plus two ticks of margin for the removal itself.
  Tick(10 * 60 + 2);
  EXPECT_TRUE(collector->ShownHints().empty());
  Game::GlobalSettings::Switches.HintsDisabled = true;
  Game::GameHintCollector::ShowHint(Game::GameHintType::HeadShot, {0, 1, 0});
  EXPECT_TRUE(collector->ShownHints().empty());
  Game::GlobalSettings::Switches.HintsDisabled = false;
}

TEST_F(HintsTest, CoverTitlesQueueBehindAPlayingBannerWhileOtherBannersRestartIt) {
  RestartLevel(Game::GameMode::Cover);
  ASSERT_TRUE(Game::DataStorage::Data::SceneLinks().Cover());
  Tick(15);
  Game::GameHintCollector::ShowHint(Game::GameHintType::CoverSuperkill, {0, 0, 0});
  EXPECT_EQ(banner->CurrentType(), HintType::CoverSuperkill);
  // A second cover title does not cut off the first; it waits, and the banner keeps its type.
  Game::GameHintCollector::ShowHint(Game::GameHintType::CoverExterminator, {0, 0, 0});
  EXPECT_EQ(collector->WaitingBanners(), 1u);
  EXPECT_EQ(banner->CurrentType(), HintType::CoverSuperkill);
  // The hostage hint takes the banner at once and leaves the queue alone. The title it interrupts
  // does not come back: the next one shown is the waiting exterminator.
  Game::GameHintCollector::ShowHint(Game::GameHintType::Hostage, {0, 0, 0});
  EXPECT_EQ(banner->CurrentType(), HintType::HostageTutorial);
  // Head shots and kills say nothing in the cover scene.
  Game::GameHintCollector::ShowHint(Game::GameHintType::HeadShot, {0, 1, 0});
  EXPECT_TRUE(collector->ShownHints().empty());
  Tick(3);  // the banner (no animation here) is done: the waiting title follows
  EXPECT_EQ(banner->CurrentType(), HintType::CoverExterminator);
  EXPECT_EQ(collector->WaitingBanners(), 0u);
}

}  // namespace
