// Panes: fading in with their chunk, breaking under bullets, blasts and knocks.
#include <vector>

#include "PropFixtures.h"
#include "chunks/props/Glass.h"
#include "chunks/props/PropTemplates.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collision.h"
#include "platform/tween/Tweens.h"

namespace PropTests {
namespace {

using Game::ActivatedGlass;
using Game::GlassDestroyer;
using Game::GlassPiece;

class GlassTest : public PropTest {
 protected:
  void SetUp() override {
    PropTest::SetUp();
    ChunkSaveSystem::RegisterPropTemplates();
  }
  // The authored pane, its pieces hidden after its first frame.
  Platform::GameObject* Pane() {
    // Builds the pane, gives it a frame to wake, then calls `Init`. Each call points `glass` and
    // `destroyer` at the newest pane, so a test with two panes must save the first pointers
    // itself.
    auto* go = engine->Instantiate(Platform::Template{"Prefabs/Chunk/Glass"});
    go->GetTransform().SetPosition({0, 1.5f, 0});
    Frames(1);
    glass = go->GetComponent<ActivatedGlass>();
    destroyer = go->GetComponent<GlassDestroyer>();
    glass->Init();
    return go;
  }
  // Half a frame is added before truncating, so a product that lands just under a whole number, as
  // 1.9 * 60 may in floating point, does not lose a frame.
  void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
  static Platform::Collision Knock(float impulse) {
    // Static because the collision holds only a pointer to the record and a count; a local record
    // would be gone by the time the caller reads it.
    static Platform::ContactRecord record{{0, 1.5f, 0}, {0, 0, 1}, 0};
    Platform::Collision c;
    c.impulse = {0, 0, impulse};
    c.records = {&record, 1};
    return c;
  }
  // The pieces root while it is shown.
  Platform::GameObject* PiecesRoot() {
    auto& pieces = destroyer->GetTransform().Find("Pieces")->GetGameObject();
    return pieces.ActiveSelf() ? &pieces : nullptr;
  }

  ActivatedGlass* glass = nullptr;
  GlassDestroyer* destroyer = nullptr;
};

TEST_F(GlassTest, AFreshPaneFadesFromNothingToItsDisabledLookAndIsUnbreakable) {
  Pane();
  EXPECT_FLOAT_EQ(glass->CurrentOpacity(), 0);
  EXPECT_FLOAT_EQ(glass->TargetOpacity(), 0.15f);
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(glass->CurrentOpacity(), 0.15f);
  EXPECT_FALSE(glass->IsFading());
  // The pane has not been enabled, so a shot must leave it whole.
  destroyer->Shoot(10, {0, 1.5f, 0}, {0, 0, 1});
  EXPECT_FALSE(destroyer->IsBroken());
  EXPECT_EQ(PiecesRoot(), nullptr);
}

TEST_F(GlassTest, EnablingWaitsTwoRealSecondsEvenInSlowMotion) {
  Pane();
  // At a tenth of normal speed, 1.9 s of frames amount to only 0.19 s of game time. A delay
  // counted in game time would need 20 s, so switching between 1.9 and 2.1 s proves that real time
  // is used.
  Platform::Time::SetTimeScale(0.1f);
  glass->Enable();
  Seconds(1.9f);
  EXPECT_FALSE(destroyer->IsActive());
  Seconds(0.2f);
  EXPECT_TRUE(destroyer->IsActive());
  EXPECT_FLOAT_EQ(glass->TargetOpacity(), 0.45f);
  // The time scale is global, so it is put back for whatever runs next.
  Platform::Time::SetTimeScale(1);
}

TEST_F(GlassTest, ThePaneWherePlayBeginsIsEnabledAtOnce) {
  Pane();
  glass->ImmediatelyEnable();
  // The usual delayed call follows the immediate one and must not undo it; two frames are far too
  // few for the two-second switch to explain an active pane.
  glass->Enable();
  Frames(2);
  EXPECT_TRUE(destroyer->IsActive());
}

TEST_F(GlassTest, ADisableWithinTheDelayDoesNotCancelThePendingSwitch) {
  Pane();
  glass->Enable();
  Seconds(1);
  glass->Disable();
  EXPECT_FALSE(destroyer->IsActive());
  // 2.2 s after `Enable`, so the switch it scheduled is due and turns the pane on again despite
  // the `Disable` at 1 s.
  Seconds(1.2f);
  EXPECT_TRUE(destroyer->IsActive());
  EXPECT_FLOAT_EQ(glass->TargetOpacity(), 0.45f);
}

TEST_F(GlassTest, APaneDestroyedWithASwitchPendingIsNeverTouched) {
  Platform::GameObject* doomed = Pane();
  ActivatedGlass* doomedGlass = glass;
  Pane();  // a neighbour, left standing: `glass` and `destroyer` name it from here
  // Counted once both panes exist, so the differences below come only from the two pending
  // switches.
  const size_t idle = Platform::Tweens::ActiveCount();
  doomedGlass->Enable();
  glass->Enable();
  ASSERT_EQ(Platform::Tweens::ActiveCount(), idle + 2);
  engine->Destroy(doomed);
  Frames(2);
  EXPECT_EQ(Platform::Tweens::ActiveCount(), idle + 1) << "the switch ends with its pane, not when it is due";
  Seconds(3);  // the sanitizer would catch a touch of the freed pane
  EXPECT_TRUE(destroyer->IsActive()) << "the neighbour's switch still runs";
  EXPECT_EQ(Platform::Tweens::ActiveCount(), idle);
}

TEST_F(GlassTest, KnocksBreakOnlyAboveTheThresholdWhateverTheState) {
  // The limit itself does not break the pane: 50 holds and 50.1 breaks. The pane is never enabled
  // here, so unlike shots, knocks work on an inactive one.
  for (const auto& [impulse, breaks] : {std::pair{50.0f, false}, std::pair{50.1f, true}}) {
    auto* go = Pane();
    destroyer->OnCollisionEnter(Knock(impulse));
    EXPECT_EQ(destroyer->IsBroken(), breaks) << impulse;
    EXPECT_EQ(PiecesRoot() != nullptr, breaks) << impulse;
    EXPECT_EQ(destroyer->HitCollider()->IsEnabled(), !breaks) << impulse;
    engine->DestroyImmediate(go);
  }
}

TEST_F(GlassTest, ShotPaneThrowsItsPiecesAndABlastOnTheBrokenPaneDoesNothing) {
  Pane();
  // Activates the destroyer directly, which skips the two-second wait.
  destroyer->SetActive(true);
  destroyer->Shoot(5, {0, 1.5f, 0}, {0, 0, 1});
  ASSERT_TRUE(destroyer->IsBroken());
  ASSERT_NE(PiecesRoot(), nullptr);
  ASSERT_EQ(destroyer->Pieces().size(), 8u);
  for (auto& p : destroyer->Pieces()) EXPECT_FLOAT_EQ(p->CurrentOpacity(), 0.2f);
  Seconds(0.5f);
  std::vector<float> opacities;
  for (auto& p : destroyer->Pieces()) opacities.push_back(p->CurrentOpacity());
  EXPECT_GT(opacities.front(), 0.2f);
  // No frame passes between the snapshot and the comparison, so a difference could only come from
  // the blast, for instance by starting the pieces again at 0.2.
  destroyer->Explode(*Bomb({0, 1.5f, -1}), 1000000);
  for (size_t i = 0; i < opacities.size(); ++i) EXPECT_FLOAT_EQ(destroyer->Pieces()[i]->CurrentOpacity(), opacities[i]);
}

TEST_F(GlassTest, HalvedPiecesKeepTheEvenOnes) {
  Game::GlobalSettings::Switches.PerformanceHalfPieces = true;
  auto* holder = Make("Holder");
  // The parent is kept inactive while the pane is assembled, so the components wake only once
  // `Setup` has given them the pieces.
  holder->SetActive(false);
  auto* pane = Make("Pane", holder);
  auto* pieces = Make("Pieces", pane);
  std::vector<Platform::GameObject*> made;
  for (int i = 0; i < 7; ++i) {
    made.push_back(Make("Piece", pieces));
    made.back()->AddComponent<GlassPiece>();
  }
  auto* d = pane->AddComponent<GlassDestroyer>();
  d->Setup({nullptr, nullptr, pieces}, {});
  holder->SetActive(true);
  // Half of seven rounds down to three, so indices 0, 2 and 4 stay. Piece 6 is even too, but it is
  // past that count and is hidden.
  ASSERT_EQ(d->Pieces().size(), 3u);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(made[i]->ActiveSelf(), i == 0 || i == 2 || i == 4) << i;
  for (int i = 0; i < 3; ++i) EXPECT_EQ(&d->Pieces()[i]->GetGameObject(), made[i * 2]);
}

TEST_F(GlassTest, GlassSwitchedOffFadesToNothingShowsNoPiecesYetStillBreaks) {
  Game::GlobalSettings::Switches.GlassEnabled = false;
  Pane();
  glass->ImmediatelyEnable();
  glass->Enable();
  Seconds(1);
  EXPECT_FLOAT_EQ(glass->TargetOpacity(), 0);
  EXPECT_FLOAT_EQ(glass->CurrentOpacity(), 0);
  // Invisible glass keeps its behaviour: the pane breaks as usual and only the pieces stay hidden.
  destroyer->Shoot(5, {0, 1.5f, 0}, {0, 0, 1});
  EXPECT_TRUE(destroyer->IsBroken());
  for (auto& p : destroyer->Pieces()) EXPECT_FALSE(p->GetGameObject().ActiveSelf());
}

TEST_F(GlassTest, PiecesGrowOpaqueWithTheirSpeed) {
  const struct {
    float speed, afterHalfSecond;
  } cases[] = {{0.01f, 0.2f}, {3, 0.5f}};
  for (const auto& t : cases) {
    auto* go = BoxAt("Piece", {0, 1, 0}, 19, false);
    auto* body = go->GetComponent<Platform::Rigidbody>();
    auto* piece = go->AddComponent<GlassPiece>();
    // A force of zero starts the breaking state without a push, so the velocity set next is the
    // only speed the piece has.
    piece->Explode(0, {0, 0, 0}, 1, Platform::ForceMode::Impulse);
    body->SetVelocity({t.speed, 0, 0});
    // Thirty steps of 1/60 s make half a second. At speed 3 opacity climbs from 0.2 to 0.5, and at
    // 0.01 it stays at 0.2 within the tolerance.
    for (int i = 0; i < 30; ++i) piece->UpdateBreak(1.0f / 60);
    EXPECT_NEAR(piece->CurrentOpacity(), t.afterHalfSecond, 1e-3f) << t.speed;
  }
}

}  // namespace
}  // namespace PropTests
