/*
 * Tests the Animator state machine and its JSON controllers from outside: what plays, when
 * transitions, events and behaviours fire, and what bad names or files lead to. Most tests share a
 * fixture that parses one character controller and puts an event recorder beside the animator on
 * the same object. They set parameters or call Play, advance time with Tick, then read the state
 * back. Two tests advance whole engine frames instead, to cover time scaling and coroutine waits.
 * The last two load controllers from disk and feed the parser broken entries, with captured log
 * output as part of the evidence in the latter.
 */
#include "platform/animation/Animator.h"

#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/animation/AnimatorWaits.h"
#include "platform/engine/Engine.h"

namespace Platform {
namespace {

// Collects the log lines written while it lives.
class LogCapture {
 public:
  // The sink writes into _out by reference, so _out has to be declared before _sink: it is then
  // built first and destroyed last.
  LogCapture() : _sink(std::make_shared<spdlog::sinks::ostream_sink_mt>(_out)) {
    spdlog::default_logger()->sinks().push_back(_sink);
  }
  // Takes out only this object's own sink, found by pointer equality. Left behind, the default
  // logger would go on writing into a destroyed stream.
  ~LogCapture() {
    auto& sinks = spdlog::default_logger()->sinks();
    std::erase(sinks, _sink);
  }
  // Counts occurrences, not lines. The search resumes one character after each hit, so overlapping
  // matches count too: "aa" is found twice in "aaa".
  [[nodiscard]] int Count(const std::string& needle) const {
    const std::string text = _out.str();
    int n = 0;
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
    return n;
  }

 private:
  std::ostringstream _out;
  std::shared_ptr<spdlog::sinks::ostream_sink_mt> _sink;
};

// Holds copies of the event's fields, so a test can still check them long after the callback has
// returned.
struct Received {
  std::string function;
  int value;
  int32_t state;
};

// Implements the receiver interface on a component, which is how events reach it: the animator
// delivers to its own object, so the recorder has to sit on the same one.
class EventRecorder final : public Component, public IAnimationEventReceiver {
 public:
  void OnAnimationEvent(Animator&, const AnimationEvent& e) override {
    received.push_back({e.functionName, e.intParameter, e.stateHash});
  }
  std::vector<Received> received;
};

// Writes one letter per callback, so a single string comparison checks both the number of calls
// and their order.
class Counting final : public StateMachineBehaviour {
 public:
  void OnStateEnter(Animator&, const AnimatorStateInfo&, int) override { log += "E"; }
  void OnStateUpdate(Animator&, const AnimatorStateInfo&, int) override { log += "u"; }
  void OnStateExit(Animator&, const AnimatorStateInfo&, int) override { log += "X"; }
  std::string log;
};

// A character: idles in a loop, shoots on a trigger and returns at the end of
// the shot, runs while a bool is on (leaving at the middle of a stride), and
// is stunned from anywhere.
constexpr const char* kCharacter = R"({
  "name": "Character",
  "parameters": [
    {"name": "Shoot", "type": "Trigger"}, {"name": "Stun", "type": "Trigger"},
    {"name": "Running", "type": "Bool"}, {"name": "Dead", "type": "Bool"},
    {"name": "Skin", "type": "Int", "default": 2}, {"name": "RunSpeed", "type": "Float", "default": 1}
  ],
  "defaultState": "Idle",
  "states": [
    {"name": "Idle", "length": 2, "loop": true,
     "transitions": [{"to": "Shoot", "conditions": [{"parameter": "Shoot", "mode": "If"}]},
                     {"to": "Run", "conditions": [{"parameter": "Running", "mode": "If"}]}]},
    {"name": "Shoot", "length": 0.5,
     "events": [{"normalizedTime": 0.5, "function": "Muzzle", "int": 7}, {"normalizedTime": 1, "function": "Done"}],
     "transitions": [{"to": "Idle", "exitTime": 1}]},
    {"name": "Run", "length": 1, "loop": true, "speedParameter": "RunSpeed",
     "events": [{"normalizedTime": 0.75, "function": "Step", "int": 2}, {"normalizedTime": 0.25, "function": "Step", "int": 1}],
     "transitions": [{"to": "Idle", "exitTime": 0.5, "conditions": [{"parameter": "Running", "mode": "IfNot"}]}]},
    {"name": "Stun", "length": 1, "transitions": [{"to": "Idle", "exitTime": 1}]},
    {"name": "Fall", "length": 1}
  ],
  "anyState": [
    {"to": "Stun", "conditions": [{"parameter": "Stun", "mode": "If"}]},
    {"to": "Fall", "canTransitionToSelf": false, "conditions": [{"parameter": "Dead", "mode": "If"}]}
  ]
})";

class AnimatorTest : public ::testing::Test {
 protected:
  // Runs before each test, so each one starts in Idle at time 0 with the parameters at their
  // defaults.
  void SetUp() override {
    object = engine.CreateGameObject("Hero");
    recorder = object->AddComponent<EventRecorder>();
    animator = object->AddComponent<Animator>(Controller(kCharacter));
  }
  // Malformed JSON makes json::parse throw, which fails the test at once instead of running it on
  // an empty controller.
  static std::shared_ptr<const AnimatorController> Controller(const char* text) {
    return std::make_shared<const AnimatorController>(AnimatorController::Parse(nlohmann::json::parse(text), "test"));
  }
  // Asks about layer 0. During a cross-fade this is still the state being left, not the one fading
  // in.
  [[nodiscard]] bool In(const char* state) const { return animator->GetCurrentStateInfo().IsName(state); }
  // Measured in state lengths, not seconds, and not wrapped for loops: 1.8 means most of the way
  // through the second pass.
  [[nodiscard]] float Time() const { return animator->GetCurrentStateInfo().normalizedTime; }

  Engine engine;
  // Plain pointers to objects made through the engine. The fixture never deletes them, and they
  // must not be used once the engine has destroyed their target.
  GameObject* object = nullptr;
  EventRecorder* recorder = nullptr;
  Animator* animator = nullptr;
};

TEST_F(AnimatorTest, TriggerStartsAShotThatReturnsAtItsExitTime) {
  animator->Tick(0.5f);
  EXPECT_TRUE(In("Idle"));
  EXPECT_FLOAT_EQ(Time(), 0.25f);

  animator->SetTrigger("Shoot");
  animator->Tick(0.1f);
  EXPECT_TRUE(In("Shoot"));
  // The tick that takes a transition does not pass its time on: the new state starts at 0, not at
  // 0.1 s / 0.5 s = 0.2.
  EXPECT_FLOAT_EQ(Time(), 0.0f);
  EXPECT_FALSE(animator->IsTriggerSet(Animator::StringToHash("Shoot"))) << "the transition consumes its trigger";

  animator->Tick(0.4f);  // 0.8 of the shot
  EXPECT_TRUE(In("Shoot"));
  animator->Tick(0.15f);  // 1.1: the exit time has passed
  EXPECT_TRUE(In("Idle"));
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, TriggerWaitsUntilAStateUsesIt) {
  animator->Play("Stun");
  animator->SetTrigger("Shoot");  // Stun has no transition on Shoot
  animator->Tick(0.5f);
  EXPECT_TRUE(In("Stun"));
  EXPECT_TRUE(animator->IsTriggerSet(Animator::StringToHash("Shoot")));
  // 0.5 s + 0.6 s is 1.1 lengths, past the exit time of 1. Shoot is already set, yet the animator
  // stops at Idle: one tick takes one transition, and the trigger is used on the next.
  animator->Tick(0.6f);  // Stun ends, back to Idle
  EXPECT_TRUE(In("Idle"));
  animator->Tick(0.01f);
  EXPECT_TRUE(In("Shoot"));
}

// An exit time in a loop has to be crossed during a tick while the condition holds. A plain "time
// >= 0.5" test would leave at 0.9, in the middle of the wrong half of the stride.
TEST_F(AnimatorTest, ExitTimeOfALoopIsReachedOncePerLoop) {
  animator->SetBool("Running", true);
  animator->Tick(0.01f);
  ASSERT_TRUE(In("Run"));
  animator->Tick(0.7f);                 // past the middle of the stride
  animator->SetBool("Running", false);  // too late for this stride
  animator->Tick(0.2f);                 // 0.9
  EXPECT_TRUE(In("Run"));
  animator->Tick(0.5f);  // 1.4: not yet the middle of the next
  EXPECT_TRUE(In("Run"));
  animator->Tick(0.2f);  // 1.6 crosses 1.5
  EXPECT_TRUE(In("Idle"));
}

TEST_F(AnimatorTest, EventsFireAtTheirNormalizedTimesInOrder) {
  // Keeps the IfNot condition of Run's exit false. Otherwise the state could leave at the middle
  // of the stride and the later events would never come.
  animator->SetBool("Running", true);
  animator->Play("Run");
  animator->Tick(0.5f);
  ASSERT_EQ(recorder->received.size(), 1u);
  // The controller lists the 0.75 event before the 0.25 one, so receiving 1 first shows that
  // firing follows time, not the order in the file.
  EXPECT_EQ(recorder->received[0].value, 1);
  EXPECT_EQ(recorder->received[0].state, Animator::StringToHash("Run"));

  animator->Tick(1.0f);  // 0.5 -> 1.5: the 0.75 of this loop, the 0.25 of the next
  ASSERT_EQ(recorder->received.size(), 3u);
  EXPECT_EQ(recorder->received[1].value, 2);
  EXPECT_EQ(recorder->received[2].value, 1);

  // Speed parameter and animator speed both scale the state's time.
  animator->SetFloat("RunSpeed", 0.5f);
  animator->SetSpeed(2);
  animator->Tick(0.3f);
  // 0.3 s x 2 x 0.5 = 0.3 of a one-second state, so 1.5 becomes 1.8 and passes 1.75 on the way.
  EXPECT_NEAR(Time(), 1.8f, 1e-5f);
  EXPECT_EQ(recorder->received.size(), 4u);  // the 0.75 of the second loop

  animator->SetSpeed(0);
  animator->Tick(10);
  EXPECT_EQ(recorder->received.size(), 4u);
}

TEST_F(AnimatorTest, OneShotEventsIncludingTheLastFrameFireOnce) {
  animator->Play("Shoot");
  GameObject* other = engine.CreateGameObject("Bystander");
  auto* stranger = other->AddComponent<EventRecorder>();
  animator->Tick(0.3f);  // 0.6
  ASSERT_EQ(recorder->received.size(), 1u);
  EXPECT_EQ(recorder->received[0].function, "Muzzle");
  EXPECT_EQ(recorder->received[0].value, 7);
  // The tick overshoots the end and also takes the exit transition, so the event at 1 has to fire
  // before the state is left or it would be lost.
  animator->Tick(0.3f);  // 1.2: the event at the very end, then back to Idle
  ASSERT_EQ(recorder->received.size(), 2u);
  EXPECT_EQ(recorder->received[1].function, "Done");
  animator->Tick(3.0f);
  EXPECT_EQ(recorder->received.size(), 2u);
  EXPECT_TRUE(stranger->received.empty()) << "events reach only the animator's own object";
}

TEST_F(AnimatorTest, AnyStateTransitions) {
  animator->Play("Run");
  animator->SetTrigger("Stun");
  animator->Tick(0.1f);
  EXPECT_TRUE(In("Stun"));

  // Unlike a trigger, a bool is not used up by the transition, so its condition stays true on
  // every later tick.
  animator->SetBool("Dead", true);
  animator->Tick(0.1f);
  EXPECT_TRUE(In("Fall"));
  animator->Tick(0.3f);
  animator->Tick(0.3f);
  EXPECT_NEAR(Time(), 0.6f, 1e-5f) << "a bool held on does not restart a state that may not re-enter itself";

  // A trigger may restart the state it leads to.
  animator->Play("Stun", 0, 0.5f);
  animator->SetTrigger("Stun");
  animator->Tick(0.1f);
  EXPECT_TRUE(In("Stun"));
  EXPECT_FLOAT_EQ(Time(), 0.0f);
}

TEST_F(AnimatorTest, PlayQueriesAndHashedIds) {
  animator->Play("Run", 0, 0.5f);
  const AnimatorStateInfo info = animator->GetCurrentStateInfo(0);
  EXPECT_TRUE(info.IsName("Run"));
  // The controller names no layers, so its states sit in one called "Base Layer". A state answers
  // to its short name and to the layer-qualified one.
  EXPECT_TRUE(info.IsName("Base Layer.Run"));
  EXPECT_FALSE(info.IsName("Idle"));
  EXPECT_FLOAT_EQ(info.normalizedTime, 0.5f);
  EXPECT_TRUE(info.loop);

  animator->Play("Run");  // the state already plays: undisturbed
  EXPECT_FLOAT_EQ(Time(), 0.5f);

  const int32_t skin = Animator::StringToHash("Skin");
  EXPECT_EQ(skin, Animator::StringToHash("Skin"));
  // Hashing is case-sensitive, so ids must be made from the exact spelling used in the controller.
  EXPECT_NE(skin, Animator::StringToHash("skin"));
  EXPECT_EQ(animator->GetInteger("Skin"), 2);
  animator->SetInteger(skin, 5);
  EXPECT_EQ(animator->GetInteger("Skin"), 5);
  animator->Play(Animator::StringToHash("Stun"));
  EXPECT_TRUE(In("Stun"));
}

TEST_F(AnimatorTest, UnknownNamesAreLoggedOnceAndAnswerNeutrally) {
  // Must exist before the first bad call: a repeated problem is logged only the first time, so a
  // later capture would miss it.
  LogCapture log;
  animator->SetBool("Nope", true);
  animator->SetBool("Nope", true);
  EXPECT_FALSE(animator->GetBool("Nope"));
  EXPECT_EQ(animator->GetFloat("Missing"), 0.0f);
  // A setter of the wrong type neither converts nor stores: Skin keeps its default of 2.
  animator->SetFloat("Skin", 3.0f);  // an int, not a float
  EXPECT_EQ(animator->GetInteger("Skin"), 2);
  animator->Play("Run");
  animator->Play("Nowhere");
  animator->Play("Nowhere", 3);
  EXPECT_TRUE(In("Run"));
  EXPECT_FALSE(animator->GetCurrentStateInfo(9).valid);

  EXPECT_EQ(log.Count("'Nope'"), 1);
  EXPECT_EQ(log.Count("'Nowhere'"), 1);
  // Only a lower bound, so further messages, such as one about a layer index, do not break the
  // test.
  EXPECT_GE(log.Count("Animator on 'Hero'"), 4);

  // Without a controller everything is quiet and neutral.
  animator->SetController(nullptr);
  animator->SetTrigger("Shoot");
  animator->Tick(1);
  EXPECT_FALSE(animator->GetCurrentStateInfo().valid);
  EXPECT_EQ(animator->CurrentStateName(), "");
}

TEST_F(AnimatorTest, BehavioursSeeEnterUpdateExit) {
  // The animator takes ownership; the raw pointer is kept only to read the log. The cast is right
  // because the object passed in is a Counting.
  auto* shoot = static_cast<Counting*>(animator->AddBehaviour("Shoot", std::make_unique<Counting>()));
  animator->SetTrigger("Shoot");
  animator->Tick(0.1f);  // Idle -> Shoot
  animator->Tick(0.1f);
  animator->Tick(0.5f);  // Shoot -> Idle
  animator->Tick(0.1f);
  // The first tick only enters (E), the second updates (u), the third updates and then leaves
  // (uX). The fourth belongs to Idle and adds nothing.
  EXPECT_EQ(shoot->log, "EuuX");
}

TEST_F(AnimatorTest, CrossFadeKeepsTheSourceCurrentUntilItEnds) {
  animator->SetController(Controller(R"({"parameters": [{"name": "Go", "type": "Trigger"}],
    "states": [{"name": "A", "loop": true, "transitions": [{"to": "B", "duration": 0.3,
                "conditions": [{"parameter": "Go"}]}]},
               {"name": "B", "length": 2}]})"));
  // Added after the controller swap, because state A exists only in the new controller.
  auto* a = static_cast<Counting*>(animator->AddBehaviour("A", std::make_unique<Counting>()));
  animator->SetTrigger("Go");
  animator->Tick(0.1f);
  EXPECT_TRUE(animator->IsInTransition());
  EXPECT_TRUE(In("A"));
  EXPECT_TRUE(animator->GetNextStateInfo().IsName("B"));
  animator->Tick(0.2f);
  EXPECT_TRUE(animator->IsInTransition());
  // The tick that starts the fade gives B no time; only the 0.2 s after it count.
  EXPECT_NEAR(animator->GetNextStateInfo().normalizedTime, 0.1f, 1e-5f);  // 0.2 s of a 2 s state
  animator->Tick(0.1f);                                                   // the fade has run its 0.3 s
  EXPECT_FALSE(animator->IsInTransition());
  EXPECT_TRUE(In("B"));
  // B keeps the time it gathered while fading in, 0.3 s / 2 s = 0.15, and does not restart when it
  // becomes current.
  EXPECT_NEAR(Time(), 0.15f, 1e-5f);
  // The second u shows that A is still updated during the fade, and its exit comes only after
  // that.
  EXPECT_EQ(a->log, "EuuX");
}

TEST_F(AnimatorTest, RebindAndControllerSwap) {
  animator->SetBool("Running", true);
  animator->SetTrigger("Stun");
  animator->Play("Fall", 0, 0.3f);
  // Goes back to the default state at time 0 and clears pending triggers, but leaves the bool as
  // it was set.
  animator->Rebind();
  EXPECT_TRUE(In("Idle"));
  EXPECT_FLOAT_EQ(Time(), 0.0f);
  EXPECT_TRUE(animator->GetBool("Running"));
  EXPECT_FALSE(animator->IsTriggerSet(Animator::StringToHash("Stun")));

  animator->SetController(Controller(R"({"parameters": [{"name": "Running", "type": "Bool"}],
                                         "layers": [{"name": "Top", "states": [{"name": "Hover"}]}]})"));
  // The new controller has a parameter of the same name, but it starts from its own default;
  // values do not carry over.
  EXPECT_FALSE(animator->GetBool("Running"));
  EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("Top.Hover"));
  EXPECT_EQ(animator->GetLayerIndex("Top"), 0);
}

TEST_F(AnimatorTest, RunsInTheFrameLoopInScaledOrUnscaledTime) {
  animator->SetBool("Running", true);
  animator->Play("Run");
  engine.Step(0.25f);
  EXPECT_NEAR(Time(), 0.25f, 1e-5f);
  // Name lookup before :: ignores functions, so this is the Time class and not the fixture's
  // Time().
  Time::SetTimeScale(0);
  engine.Step(0.25f);
  EXPECT_NEAR(Time(), 0.25f, 1e-5f);
  animator->SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
  engine.Step(0.25f);
  // The frame spent at time scale 0 is not made up for: only the step after the switch counts,
  // 0.25 + 0.25.
  EXPECT_NEAR(Time(), 0.5f, 1e-5f);
  animator->SetEnabled(false);
  engine.Step(0.25f);
  EXPECT_NEAR(Time(), 0.5f, 1e-5f);
}

class Waiter final : public Component {
 public:
  // The handle is taken by value, so the coroutine frame holds its own copy across suspensions.
  // The flags are written through this, so they say only that a wait returned, not why.
  Routine WaitThenMark(Handle<Animator> a) {
    co_await WaitForAnimatorState(a, "Shoot");
    sawShoot = true;
    co_await WaitForAnimatorTime(a, "Idle", 0.1f);
    sawIdle = true;
  }
  bool sawShoot = false;
  bool sawIdle = false;
};

TEST_F(AnimatorTest, RoutinesWaitForAStateByName) {
  auto* waiter = object->AddComponent<Waiter>();
  waiter->StartCoroutine(waiter->WaitThenMark(animator));
  engine.Step(0.1f);
  EXPECT_FALSE(waiter->sawShoot);
  animator->SetTrigger("Shoot");
  engine.Step(0.1f);
  engine.Step(0.1f);
  EXPECT_TRUE(waiter->sawShoot);
  // Shoot is at about 0.2 here and gains 0.2 per step, so it ends around the fourth step. Idle
  // then gets about one step, 0.05, short of the 0.1 waited for.
  for (int i = 0; i < 5; ++i) engine.Step(0.1f);  // the shot ends after 0.5 s
  EXPECT_FALSE(waiter->sawIdle);
  for (int i = 0; i < 4; ++i) engine.Step(0.1f);  // 0.1 of a 2 s idle is 0.2 s
  EXPECT_TRUE(waiter->sawIdle);

  // A wait on an animator that goes away ends instead of hanging.
  waiter->sawShoot = false;
  waiter->StartCoroutine(waiter->WaitThenMark(animator));
  // Shoot is not triggered in this second run, so sawShoot can only become true because the wait
  // ended with its animator. The fixture's animator pointer must not be used from here on.
  engine.Destroy(animator);
  engine.Step(0.1f);
  engine.Step(0.1f);
  EXPECT_TRUE(waiter->sawShoot);
}

class DelayStart final : public StateMachineBehaviour {
 public:
  explicit DelayStart(float extra) : _extra(extra) {}
  // Restarts the countdown on each entry, from the controller's parameter plus this behaviour's
  // own setting.
  void OnStateEnter(Animator& a, const AnimatorStateInfo&, int) override { _left = a.GetFloat("StartDelay") + _extra; }
  void OnStateUpdate(Animator& a, const AnimatorStateInfo&, int) override {
    // Counts updates, not elapsed time: it matches seconds only if the animator is ticked in steps
    // of 0.1 s.
    _left -= 0.1f;
    if (_left <= 0) a.SetTrigger("Start");
  }

 private:
  float _extra;
  float _left = 0;
};

TEST(AnimatorAssets, ControllersLoadFromResourcesWithRegisteredBehaviours) {
  // Has to come before the controller is loaded, since the file names the behaviour only by this
  // string. The factory reads "extra" from the settings and falls back to 0.
  StateBehaviours::Register("DelayStart", [](const nlohmann::json& settings) {
    return std::make_unique<DelayStart>(settings.value("extra", 0.0f));
  });
  const auto dir = std::filesystem::temp_directory_path() / "vantage_animator_assets";
  std::filesystem::create_directories(dir / "Anim");
  // The stream is a temporary, destroyed at the end of the statement, so the file is flushed and
  // closed before the engine reads it.
  std::ofstream(dir / "Anim" / "Door.json") << R"({"name": "Door",
    "parameters": [{"name": "StartDelay", "type": "Float", "default": 0.25}, {"name": "Start", "type": "Trigger"}],
    "states": [{"name": "Closed", "loop": true, "behaviours": [{"type": "DelayStart", "extra": 0.1}],
                "transitions": [{"to": "Open", "conditions": [{"parameter": "Start"}]}]},
               {"name": "Open"}]})";
  std::ofstream(dir / "Anim" / "Broken.json") << R"({"states": [)";

  Engine engine(EngineConfig{.assetsRoot = dir});
  auto* animator = engine.CreateGameObject("Door")->AddComponent<Animator>();
  // Paths are relative to assetsRoot and leave out ".json". A missing file and a truncated one
  // both answer false rather than throw.
  EXPECT_FALSE(animator->LoadController("Anim/Missing"));
  EXPECT_FALSE(animator->LoadController("Anim/Broken"));
  ASSERT_TRUE(animator->LoadController("Anim/Door"));
  ASSERT_NE(animator->GetBehaviour<DelayStart>(), nullptr);
  for (int i = 0; i < 3; ++i) animator->Tick(0.1f);  // 0.35 s of delay, 0.1 s per update
  EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("Closed"));
  // The countdown goes 0.35, 0.25, 0.15, 0.05, -0.05, so the fourth update sets Start. Updates run
  // before transitions are checked, so Open is reached in that same tick.
  animator->Tick(0.1f);
  EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("Open"));
  std::filesystem::remove_all(dir);
}

TEST(AnimatorControllerParse, BadEntriesAreDroppedNotHalfKept) {
  LogCapture log;
  const auto c = AnimatorController::Parse(nlohmann::json::parse(R"({
    "parameters": [{"name": "Go", "type": "Trigger"}, {"name": "Odd", "type": "Vector"}, {"name": "Go", "type": "Bool"}],
    "defaultState": "Ghost",
    "states": [{"name": "A", "length": -2, "speed": -1,
                "transitions": [{"to": "Nowhere", "conditions": [{"parameter": "Go"}]},
                                {"to": "B", "conditions": [{"parameter": "Go"}, {"parameter": "Unknown"}]},
                                {"to": "B", "conditions": [{"parameter": "Go", "mode": "Greater"}]},
                                {"to": "B"},
                                {"to": "B", "conditions": [{"parameter": "Go"}]}]},
               {"name": "B", "events": [{"normalizedTime": 3, "function": "Late"},
                                        {"normalizedTime": 1e300, "function": "Huge", "int": 1e20}]}]})"),
                                           "Bad.json");
  // "Odd" has an unknown type, and the second "Go" repeats a name. The first definition stays,
  // hence the Trigger type.
  ASSERT_EQ(c.parameters.size(), 1u);
  EXPECT_EQ(c.parameters[0].type, AnimatorParameterType::Trigger);
  ASSERT_EQ(c.layers.size(), 1u);
  const auto& layer = c.layers[0];
  // "Ghost" names no state, so the first one becomes the default.
  EXPECT_EQ(layer.defaultState, 0);
  // Of five transitions only the last survives. The others have an unknown target, an unknown
  // parameter, a mode that does not suit a trigger, or neither condition nor exit time. One bad
  // condition drops the whole transition; keeping the rest would let it fire too easily.
  ASSERT_EQ(layer.states[0].transitions.size(), 1u);
  EXPECT_EQ(layer.states[0].transitions[0].destination, 1);
  EXPECT_EQ(layer.states[0].length, 1.0f);
  EXPECT_EQ(layer.states[0].speed, 1.0f);
  // Events are repaired rather than dropped: a time of 3 is pulled back to 1, and a number too
  // large for an int becomes 0.
  ASSERT_EQ(layer.states[1].events.size(), 2u);
  for (const auto& e : layer.states[1].events) {
    if (e.functionName == "Late") {
      EXPECT_EQ(e.normalizedTime, 1.0f);
    }
    if (e.functionName == "Huge") {
      EXPECT_EQ(e.intParameter, 0) << "1e20 is no int";
    }
  }
  EXPECT_EQ(log.Count("is no 32-bit integer"), 1);
  // Nine entries are bad before the events are even reached: two parameters, the default state,
  // length, speed and four transitions.
  EXPECT_GE(log.Count("'Bad.json'"), 9);
}

}  // namespace
}  // namespace Platform
