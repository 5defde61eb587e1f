/*
 * Checks the small relays between animation data and game handlers: timeline signals, animation
 * events and a delayed animator state. Timelines and controllers are parsed from inline JSON, then
 * frames are stepped past the times written in them. A receiver records what arrives, so both
 * wanted and unwanted deliveries show. A default frame lasts 1/60 s, which is how the frame counts
 * relate to those times.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/components/AnimationEventHandler.h"
#include "core/components/DelayAnimationBehaviour.h"
#include "core/components/SignalHandler.h"
#include "platform/animation/Animator.h"
#include "platform/animation/PlayableDirector.h"
#include "support/EngineFixture.h"

namespace {

using Game::Components::AnimationEventHandler;
using Game::Components::SignalHandler;
using SignalType = SignalHandler::Type;

// Stores calls in order of arrival. Tests bind its methods to a relay's event and compare the
// lists afterwards.
class Receiver final : public Game::HandlerOwner {
 public:
  void OnSignal(SignalHandler& from, SignalType type) { signals.emplace_back(&from, type); }
  void OnEvent(int id) { events.push_back(id); }
  std::vector<std::pair<SignalHandler*, SignalType>> signals;
  std::vector<int> events;
};

using RelayTest = TestSupport::EngineTest;

TEST_F(RelayTest, SignalNamesOfTheEnumerationReachTheReceivers) {
  auto* handler = Make("Rig")->AddComponent<SignalHandler>();
  Receiver receiver;
  handler->SignalReceived.Add(Game::Handler<SignalHandler&, SignalType>::Bind(receiver, &Receiver::OnSignal));
  // Names are matched exactly, including case. "Other", "coverendgame" and the empty name are
  // dropped, which leaves two signals out of five.
  for (const char* name : {"CoverEndGame", "Other", "coverendgame", "", "CoverStartHelicopterArcEnd"})
    handler->OnSignalReceived(name);
  ASSERT_EQ(receiver.signals.size(), 2u);
  EXPECT_EQ(receiver.signals[0], std::make_pair(handler, SignalType::CoverEndGame));
  EXPECT_EQ(receiver.signals[1], std::make_pair(handler, SignalType::CoverStartHelicopterArcEnd));
}

TEST_F(RelayTest, TimelineSignalsArriveThroughTheDirector) {
  Platform::GameObject* rig = Make("Rig");
  auto asset = std::make_shared<Platform::TimelineAsset>(Platform::TimelineAsset::Parse(
      {{"name", "Start"},
       {"duration", 1.0},
       {"tracks", {{{"name", "Signals"},
                    {"signals", {{{"time", 0.1}, {"name", "CoverStartGame"}}, {{"time", 0.2}, {"name", "Noise"}}}}}}}},
      "test"));
  auto* handler = rig->AddComponent<SignalHandler>();
  // Nothing here tells the director to play; it starts the timeline by itself once frames run.
  rig->AddComponent<Platform::PlayableDirector>(asset);
  Receiver receiver;
  handler->SignalReceived.Add(Game::Handler<SignalHandler&, SignalType>::Bind(receiver, &Receiver::OnSignal));
  // 30 frames are 0.5 s, past both signals. "Noise" is no name of the enumeration, so a single
  // signal is left.
  Frames(30);
  ASSERT_EQ(receiver.signals.size(), 1u);
  EXPECT_EQ(receiver.signals[0].second, SignalType::CoverStartGame);
}

TEST_F(RelayTest, AnimationEventsReachTheReceiversWithTheirId) {
  auto controller = std::make_shared<Platform::AnimatorController>(Platform::AnimatorController::Parse(
      {{"name", "Header"},
       {"layers",
        {{{"name", "Base Layer"},
          {"defaultState", "Show"},
          {"states",
           {{{"name", "Show"},
             {"length", 1.0},
             {"events",
              {{{"normalizedTime", 0.2}, {"function", "OnAnimationEvent"}, {"int", 7}},
               {{"normalizedTime", 0.4}, {"function", "SomethingElse"}, {"int", 8}}}}}}}}}}},
      "test"));
  Platform::GameObject* header = Make("EnergyHeader");
  header->AddComponent<Platform::Animator>(controller);
  auto* relay = header->AddComponent<AnimationEventHandler>();
  Receiver receiver;
  relay->AnimationEvent.Add(Game::Handler<int>::Bind(receiver, &Receiver::OnEvent));
  // 40 frames are about 0.67 s. In a state of 1 s the events fall at 0.2 s and 0.4 s, so both have
  // passed, and the state has not yet come round to send them again. The second names another
  // function and does not reach the relay.
  Frames(40);
  EXPECT_EQ(receiver.events, std::vector<int>{7});
  relay->OnAnimationEvent(3);
  EXPECT_EQ(receiver.events, (std::vector<int>{7, 3}));
}

TEST_F(RelayTest, DelayedAnimatorStateStartsAfterItsDelay) {
  // The controller refers to the behaviour by its type name, so the type is registered before that
  // controller is put to use.
  Game::Components::DelayAnimationBehaviour::Register();
  auto controller = std::make_shared<Platform::AnimatorController>(Platform::AnimatorController::Parse(
      {{"name", "Door"},
       {"parameters", {{{"name", "StartDelay"}, {"type", "Float"}}, {{"name", "Start"}, {"type", "Trigger"}}}},
       {"layers",
        {{{"name", "Base Layer"},
          {"defaultState", "Wait"},
          {"states",
           {{{"name", "Wait"},
             {"length", 10.0},
             {"behaviours", {{{"type", "DelayAnimationBehaviour"}}}},
             {"transitions", {{{"to", "Open"}, {"conditions", {{{"parameter", "Start"}, {"mode", "If"}}}}}}}},
            {{"name", "Open"}, {"length", 1.0}}}}}}}},
      "test"));
  Platform::GameObject* door = Make("Door");
  auto* animator = door->AddComponent<Platform::Animator>();
  animator->SetController(controller);
  // The parameter is declared by the controller, so it is set after SetController. The test never
  // sets the Start trigger, the one condition for leaving Wait, so the behaviour has to fire it
  // when the delay is over.
  animator->SetFloat("StartDelay", 0.5f);
  Frames(24);  // 0.4 s
  EXPECT_EQ(animator->CurrentStateName(), "Wait");
  // 36 frames in all make 0.6 s, past the delay of 0.5 s but far from the 10 s length of Wait.
  Frames(12);
  EXPECT_EQ(animator->CurrentStateName(), "Open");
}

}  // namespace
