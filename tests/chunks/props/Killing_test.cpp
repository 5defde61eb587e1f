// Crushing props: who they hit, how hard, and what they report.
#include <cmath>
#include <vector>

#include "PropFixtures.h"
#include "chunks/props/KillingObjects.h"
#include "chunks/props/PlowParts.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/events/HudEvents.h"
#include "core/events/ShouldExplodeEvent.h"
#include "platform/navigation/NavMeshObstacle.h"

namespace PropTests {
namespace {

using Game::KillingKinematic;
using Game::KillingRigidbody;
using Game::KillingRigidbodyAnimated;

// Checks which characters a crushing prop hits, with what impulse, direction and damage, and what
// it announces. A watcher subscribes to the global event bus when the fixture is built and
// collects victim events and explosion requests, while each killer's own kill signal is counted
// only after Count is called on it. Tests place a killer and a victim and call the trigger or
// collision methods directly, so contacts happen exactly when written. The watcher's tallies run
// on through every case of a test, so expected totals cover the whole loop. Later tests cover
// path-driven bodies, the kill handler's delayed list and pieces broken by a plow.
struct Watcher : Game::HandlerOwner {
  std::vector<bool> affected;  // Annihilated of each victim event
  // Counts the explosives named in the events, not the events, so one event with three explosives
  // adds three.
  int explodeRequests = 0;
  int killed = 0;
  Watcher() {
    auto& bus = Game::GlobalEventDispatcher::Instance();
    bus.AddListener<Game::CharacterAffectedByKillingObjectEvent>(Game::Handler<const Game::CharacterAffectedByKillingObjectEvent&>::Bind(
        *this, [this](const Game::CharacterAffectedByKillingObjectEvent& e) { affected.push_back(e.Annihilated); }));
    bus.AddListener<Game::ShouldExplodeEvent>(Game::Handler<const Game::ShouldExplodeEvent&>::Bind(
        *this, [this](const Game::ShouldExplodeEvent& e) { explodeRequests += static_cast<int>(e.Explosives.size()); }));
  }
  // Subscribes to this one killer. Its signal is separate from the bus event: an annihilating
  // kinematic raises the signal without sending the event.
  void Count(Game::KillingObject& k) {
    k.CharacterKilled().Add(Game::Handler<Game::IKillable&>::Bind(*this, [this](Game::IKillable&) { ++killed; }));
  }
};

class KillingTest : public PropTest {
 protected:
  // The bus outlives a single test and holds handlers bound to the watcher, so it is emptied
  // before the fixture goes away.
  void TearDown() override {
    Game::GlobalEventDispatcher::Instance().Clear();
    PropTest::TearDown();
  }
  template <typename T>
  T* Killer(Vector3 position, Game::KillingObject::Strike strike, bool kinematic = true) {
    auto* go = BoxAt("Killer", position, kLayer20, kinematic);
    // BoxAt gives a free body gravity; with it off, the body's speed is just what the test sets.
    go->GetComponent<Platform::Rigidbody>()->SetUseGravity(false);
    auto* k = go->AddComponent<T>();
    k->SetStrike(strike);
    return k;
  }
  // The object must own a collider, since the result is dereferenced unchecked.
  static Platform::Collider& ColliderOf(Platform::Component& c) {
    return *c.GetGameObject().GetComponent<Platform::Collider>();
  }
  Watcher watch;
};

// In order: the kind of killer, impulse 7, damage 1000 and no annihilation. Tests that need
// another strike change a copy.
const Game::KillingObject::Strike kStrike{Game::KillingObjectType::BuildingPiece, 7, 1000, false};

TEST_F(KillingTest, DebrisKillsOnlyWhileFastAndOnceAtRestBecomesAnObstacle) {
  const struct {
    // The speed limit is inclusive: at 0.9 the debris counts as resting, at 1.0 it still kills.
    float speed;
    bool kills;
  } cases[] = {{0.9f, false}, {1.0f, true}};
  for (const auto& t : cases) {
    auto* k = Killer<KillingRigidbody>({0, 1, 0}, kStrike, false);
    // The second argument is the component that wakes the body; null means the debris is already
    // loose.
    k->SetBody(k->GetGameObject().GetComponent<Platform::Rigidbody>(), nullptr);
    auto* obstacle = k->GetGameObject().AddComponent<Platform::NavMeshObstacle>();
    // Starts disabled so that finding it enabled later can only be the killer's doing.
    obstacle->SetEnabled(false);
    k->GetGameObject().GetComponent<Platform::Rigidbody>()->SetVelocity({t.speed, 0, 0});
    auto* victim = Character("Hostage", {2, 1, 0});
    watch.Count(*k);
    k->OnTriggerEnter(ColliderOf(*victim));
    ASSERT_EQ(victim->hits.size(), t.kills ? 1u : 0u) << t.speed;
    // Contact at rest takes the other branch: no hit, and the debris turns into an obstacle for
    // navigation.
    EXPECT_EQ(obstacle->IsEnabled(), !t.kills) << t.speed;
    EXPECT_EQ(k->ObstacleEnabled(), !t.kills);
    if (t.kills) {
      EXPECT_EQ(victim->hits[0].cause, Game::DamageCause::Squashed);
      EXPECT_EQ(victim->hits[0].damage, 1000);
      EXPECT_FLOAT_EQ(victim->hits[0].impulse, 7);
      // The victim stands two units along +x, so the push points from killer to victim.
      EXPECT_NEAR(victim->hits[0].direction.x, 1, 1e-5f);
    }
    engine->DestroyImmediate(&k->GetGameObject());
    engine->DestroyImmediate(&victim->GetGameObject());
  }
  // Only the fast case reports, so both rows together yield a single event, and it is not marked
  // as an annihilation.
  EXPECT_EQ(watch.affected, std::vector<bool>{false});
  EXPECT_EQ(watch.killed, 1);
}

TEST_F(KillingTest, TriggersIgnoreTheKilledAndWhatIsNotACharacter) {
  auto* k = Killer<KillingKinematic>({0, 1, 0}, kStrike);
  k->SetCollider(&ColliderOf(*k));
  watch.Count(*k);
  Frames(1);
  auto* dead = Character("Dead", {1, 1, 0});
  // Set directly, so the character is already dead on contact and any recorded hit would be a
  // fault of the killer's filter.
  dead->killed = true;
  k->OnTriggerEnter(ColliderOf(*dead));
  auto* crate = BoxAt("Crate", {1, 1, 0}, kLayer20);
  k->OnTriggerEnter(*crate->GetComponent<Platform::Collider>());
  // The layer alone must not be enough: this box is on the Enemy layer but has nothing that can be
  // killed.
  auto* stray = BoxAt("Stray", {1, 1, 0}, Game::LayerIndex(Game::Layers::Enemy));  // no character on it
  k->OnTriggerEnter(*stray->GetComponent<Platform::Collider>());
  EXPECT_TRUE(dead->hits.empty());
  EXPECT_TRUE(watch.affected.empty());
  EXPECT_EQ(watch.killed, 0);
}

TEST_F(KillingTest, ASurvivorIsHitAgainOnEveryStepInsideAKinematic) {
  auto* k = Killer<KillingKinematic>({0, 1, 0}, kStrike);
  k->SetCollider(&ColliderOf(*k));
  Frames(1);
  auto* victim = Character("Tough", {1, 1, 0}, Game::Layers::Enemy);
  k->OnTriggerEnter(ColliderOf(*victim));
  k->OnTriggerStay(ColliderOf(*victim));
  k->OnTriggerStay(ColliderOf(*victim));
  EXPECT_EQ(victim->hits.size(), 3u);
}

TEST_F(KillingTest, AKinematicWithoutDamageNeitherKillsNorSetsOffExplosives) {
  // Zero has to come first: the request counter is never reset, so the single request of the
  // second pass would spoil a zero expected after it.
  for (int damage : {0, 5}) {
    auto strike = kStrike;
    strike.damage = damage;
    auto* k = Killer<KillingKinematic>({0, 1, 0}, strike);
    k->SetCollider(&ColliderOf(*k));
    Frames(1);
    auto* victim = Character("Hostage", {1, 1, 0});
    k->OnTriggerEnter(ColliderOf(*victim));
    auto* barrel = BoxAt("Barrel", {0, 3, 0}, Game::LayerIndex(Game::Layers::Explosive));
    barrel->AddComponent<Game::Explosive>();
    // Only the object is filled in; that is all the killer needs to find the explosive.
    Platform::Collision c;
    c.gameObject = barrel;
    k->OnCollisionEnter(c);
    EXPECT_EQ(victim->hits.size(), damage > 0 ? 1u : 0u);
    EXPECT_EQ(watch.explodeRequests, damage > 0 ? 1 : 0);
    // A kinematic without damage switches itself off, which shows why no victim or barrel was
    // affected.
    EXPECT_EQ(k->IsEnabled(), damage > 0);
  }
}

TEST_F(KillingTest, AnnihilationByKind) {
  auto strike = kStrike;
  strike.enemyAnnihilation = true;
  // An annihilating kinematic leaves its victims be, yet reports each one.
  auto* kinematic = Killer<KillingKinematic>({0, 1, 0}, strike);
  kinematic->SetCollider(&ColliderOf(*kinematic));
  watch.Count(*kinematic);
  Frames(1);
  auto* spared = Character("Spared", {1, 1, 0});
  kinematic->OnTriggerEnter(ColliderOf(*spared));
  EXPECT_EQ(spared->annihilations, 0);
  EXPECT_TRUE(spared->hits.empty());
  EXPECT_TRUE(watch.affected.empty());
  // The killer's own signal still fires, although the character was neither hit nor annihilated
  // and no event reached the bus.
  EXPECT_EQ(watch.killed, 1);

  // Stands five units away from the kinematic, and its speed of 3 is above the limit of 1, so it
  // counts as falling debris.
  auto* debris = Killer<KillingRigidbody>({0, 1, 5}, strike, false);
  debris->SetBody(debris->GetGameObject().GetComponent<Platform::Rigidbody>(), nullptr);
  debris->GetGameObject().GetComponent<Platform::Rigidbody>()->SetVelocity({0, -3, 0});
  auto* gone = Character("Gone", {0, 0, 5});
  debris->OnTriggerEnter(ColliderOf(*gone));
  EXPECT_EQ(gone->annihilations, 1);
  // Unlike the kinematic, debris really annihilates and sends the event with the flag set. This is
  // the first entry because the spared character produced none.
  EXPECT_EQ(watch.affected, std::vector<bool>{true});
}

TEST_F(KillingTest, KillDirections) {
  auto* k = Killer<KillingKinematic>({0, 1, 0}, kStrike);
  k->SetCollider(&ColliderOf(*k));
  Frames(1);
  // Colliders follow moved transforms only after a sync or a physics step, and the kill direction
  // should be worked out from current positions.
  Platform::Physics::SyncTransforms();
  auto* left = Character("Left", {-1, 1, 0});
  // Shares the killer's exact position, so the offset between them is zero and plain normalising
  // would give NaN. The killer must fall back to some unit direction.
  auto* same = Character("Same", {0, 1, 0});
  Platform::Physics::SyncTransforms();
  k->OnTriggerEnter(ColliderOf(*left));
  k->OnTriggerEnter(ColliderOf(*same));
  EXPECT_NEAR(left->hits.at(0).direction.x, -1, 1e-5f);
  const Vector3 d = same->hits.at(0).direction;
  EXPECT_FALSE(std::isnan(d.x) || std::isnan(d.y) || std::isnan(d.z));
  EXPECT_NEAR(glm::length(d), 1, 1e-5f);

  // A custom push goes one fixed way, whatever side the victim is on.
  k->SetCustomImpulse(3, {0, 0, 1});
  auto* right = Character("Right", {1, 1, 0});
  k->OnTriggerEnter(ColliderOf(*left));
  k->OnTriggerEnter(ColliderOf(*right));
  for (auto* v : {left, right}) {
    // The last hit is read because the left character already carries one from before the custom
    // push.
    EXPECT_EQ(v->hits.back().direction, Vector3(0, 0, 1));
    EXPECT_FLOAT_EQ(v->hits.back().impulse, 3);
  }
}

TEST_F(KillingTest, DebrisIsLaunchedInItsOwnFrameWhenItsPropWakes) {
  auto* k = Killer<KillingRigidbody>({0, 5, 0}, kStrike, true);
  auto* body = k->GetGameObject().GetComponent<Platform::Rigidbody>();
  auto* wake = k->GetGameObject().AddComponent<Game::RigidbodyHitActivated>();
  wake->SetBody(body);
  k->SetBody(body, wake);
  // Written in the debris's local frame. The 90 degree turn about y that follows carries local +z
  // onto world +x, so (0, 0, 4) launches as (4, 0, 0).
  k->SetStartVelocity({0, 0, 4});
  k->GetTransform().SetEulerAngles({0, 90, 0});
  Frames(1);
  // An impulse of zero adds no speed of its own; the shot serves only to wake the body.
  wake->Shoot(0, {0, 5, 0}, {0, 0, 1});
  EXPECT_NEAR(body->Velocity().x, 4, 1e-3f);
  EXPECT_NEAR(body->Velocity().z, 0, 1e-3f);
}

TEST_F(KillingTest, StartVelocityKeepsTinySpeedsButForgetsTheirDirection) {
  // The first row splits into speed 5 and direction (0.6, 0, 0.8). The other two are too short to
  // give a direction, so forward is expected, yet 0.001 must survive as a speed.
  const struct {
    Vector3 written, direction;
    float speed;
  } cases[] = {
      {{3, 0, 4}, {0.6f, 0, 0.8f}, 5},
      {{0.001f, 0, 0}, {0, 0, 1}, 0.001f},
      {{0, 0, 0}, {0, 0, 1}, 0},
  };
  auto* k = Killer<KillingRigidbody>({0, 0, 0}, kStrike);
  for (const auto& t : cases) {
    k->SetStartVelocity(t.written);
    EXPECT_NEAR(glm::length(k->StartVelocity()), t.speed, 1e-6f);
    // Dividing by the speed is meaningful only for the long vector; the last row would divide by
    // zero.
    if (t.speed > 0.01f) {
      EXPECT_NEAR(glm::length(k->StartVelocity() / t.speed - t.direction), 0, 1e-5f);
    }
    k->SetStartVelocity(t.written);
    // Reading and writing back must not change the speed, even for the tiny and zero rows.
    k->SetStartVelocity(k->StartVelocity());  // the direction written back stays the forward one
    EXPECT_NEAR(glm::length(k->StartVelocity()), t.speed, 1e-6f);
  }
}

TEST_F(KillingTest, AnimatedBodyKillsOnlyOnItsWayThere) {
  auto* k = Killer<KillingRigidbodyAnimated>({0, 0, 0}, kStrike);
  k->SetBody(k->GetGameObject().GetComponent<Platform::Rigidbody>(), nullptr);
  // With no acceleration the motion is even: about half of the ten units after 60 frames, and the
  // end after roughly as many again.
  k->SetPath({.targetPosition = {0, 0, 10}, .targetRotation = {0, 90, 0}, .speed = 0.5f, .acceleration = 0});
  Frames(1);
  auto* early = Character("Early", {5, 0, 0});
  k->OnTriggerEnter(ColliderOf(*early));
  EXPECT_TRUE(early->hits.empty());  // not started yet

  k->StartAnimation();
  Frames(60);
  EXPECT_TRUE(k->IsMoving());
  EXPECT_NEAR(k->GetTransform().LocalPosition().z, 5, 0.2f);
  k->OnTriggerEnter(ColliderOf(*early));
  EXPECT_EQ(early->hits.size(), 1u);
  // Two frames more than the first half took, as slack for reaching the end; the pose must then
  // match the target closely.
  Frames(62);
  EXPECT_TRUE(k->IsFinished());
  EXPECT_NEAR(k->GetTransform().LocalPosition().z, 10, 1e-4f);
  EXPECT_NEAR(k->GetTransform().EulerAngles().y, 90, 1e-2f);
  // The same contact that hit halfway does nothing now, so the count stays at one.
  k->OnTriggerEnter(ColliderOf(*early));
  EXPECT_EQ(early->hits.size(), 1u);

  // A second start only freezes the body again.
  auto* body = k->GetGameObject().GetComponent<Platform::Rigidbody>();
  // Freed by hand so that the second start has something visible to undo. The path is not
  // replayed, since the body stays finished.
  body->SetKinematic(false);
  k->StartAnimation();
  EXPECT_TRUE(body->IsKinematic());
  EXPECT_TRUE(k->IsFinished());
}

TEST_F(KillingTest, KillHandlerRunsEachListOnceForTheFirstVictim) {
  auto* k = Killer<KillingRigidbody>({0, 1, 0}, kStrike, false);
  k->SetBody(k->GetGameObject().GetComponent<Platform::Rigidbody>(), nullptr);
  k->GetGameObject().GetComponent<Platform::Rigidbody>()->SetVelocity({0, -5, 0});
  auto* handler = Make("Handler")->AddComponent<Game::RigidbodyKillHandler>();
  // The handler listens to this killer and runs its second list half a second after the first
  // kill.
  handler->Setup(k, 0.5f);
  struct Counts : Game::HandlerOwner {
    int now = 0, later = 0;
  } counts;
  handler->OnKillImmediately.Add(Game::Handler<>::Bind(counts, [&counts] { ++counts.now; }));
  handler->OnKillDelayed.Add(Game::Handler<>::Bind(counts, [&counts] { ++counts.later; }));
  Frames(1);
  for (const char* name : {"First", "Second"}) {
    auto* v = Character(name, {0, 0, 0});
    // Set again before each victim, so the second kill is not lost to slow debris and the single
    // run is down to the handler.
    k->GetGameObject().GetComponent<Platform::Rigidbody>()->SetVelocity({0, -5, 0});
    k->OnTriggerEnter(ColliderOf(*v));
  }
  EXPECT_EQ(counts.now, 1);
  // No frame has passed since the kills, so the delayed list cannot have run yet.
  EXPECT_EQ(counts.later, 0);
  Frames(40);
  EXPECT_EQ(counts.later, 1);
  // A second wait as long as the first would expose a delayed run queued by the second victim.
  Frames(40);
  EXPECT_EQ(counts.now, 1);
  EXPECT_EQ(counts.later, 1);
}

TEST_F(KillingTest, PlowPiecesFallAfterTheirDelayOrAtOnceWhenForcedThenVanish) {
  // Even a delay of zero falls only on the next frame, whereas force releases the body within the
  // call itself.
  const struct {
    bool force;
    int framesToFall;
  } cases[] = {{false, 1}, {true, 0}};
  for (const auto& t : cases) {
    auto* go = BoxAt("Piece", {0, 3, 0}, Game::LayerIndex(Game::Layers::Hard));
    auto* piece = go->AddComponent<Game::ActivatedByPlowChild>();
    auto* body = go->GetComponent<Platform::Rigidbody>();
    // The delay before falling is 0 and the time until the piece vanishes is half a second.
    piece->Setup(body, 0, 0.5f);
    Frames(1);
    piece->Activate(t.force);
    EXPECT_EQ(body->IsKinematic(), t.framesToFall > 0);
    Frames(t.framesToFall);
    EXPECT_FALSE(body->IsKinematic());
    EXPECT_TRUE(body->UseGravity());
    piece->Activate(false);  // later calls change nothing
    // Still there after 25 frames and gone after 35, which brackets the half second without
    // depending on the exact frame.
    Frames(25);
    EXPECT_TRUE(go->ActiveSelf());
    Frames(10);
    EXPECT_FALSE(go->ActiveSelf());
  }
}

TEST_F(KillingTest, PlowTriggerBreaksWhatItTouchesOnTheHardLayer) {
  auto* plow = Make("Plow")->AddComponent<Game::PlowCollider>();
  auto* building = BoxAt("Building", {0, 1, 0}, Game::LayerIndex(Game::Layers::Hard), true, false);
  // The building shows Full while whole and keeps Piece hidden; breaking swaps the two and
  // disables the collider.
  auto* full = Make("Full", building);
  auto* piece = Make("Piece", building);
  piece->SetActive(false);
  auto* parent = building->AddComponent<Game::ActivatedByPlowParent>();
  parent->Setup(building->GetComponent<Platform::Collider>(), full, {piece});
  auto* soft = BoxAt("Soft", {0, 1, 0}, Game::LayerIndex(Game::Layers::Soft), true, false);
  auto* untouched = soft->AddComponent<Game::ActivatedByPlowParent>();
  untouched->Setup(soft->GetComponent<Platform::Collider>(), nullptr, {});
  // Touched first and otherwise set up alike, so the layer is what spares it. It has no shell or
  // pieces, so its collider is the only sign to check.
  plow->OnTriggerEnter(*soft->GetComponent<Platform::Collider>());
  plow->OnTriggerEnter(*building->GetComponent<Platform::Collider>());
  EXPECT_TRUE(soft->GetComponent<Platform::Collider>()->IsEnabled());
  EXPECT_FALSE(building->GetComponent<Platform::Collider>()->IsEnabled());
  EXPECT_FALSE(full->ActiveSelf());
  EXPECT_TRUE(piece->ActiveSelf());
}

}  // namespace
}  // namespace PropTests
