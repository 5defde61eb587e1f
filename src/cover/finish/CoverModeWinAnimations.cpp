/*
 * Runs the end scene of a won cover level, from StartWinAnimation to the raising of Finished. The
 * start call looks up the scene's objects, keeps handles to them, places the end timeline and the
 * helicopter, and sends the pattern's agent on its jump. Three events drive the rest: an agent
 * reaching the finish, a touch, and a timeline signal. Jumps share a slot index that rises as they
 * start and a landing count that rises as they end; that count helps decide when the helicopter
 * leaves.
 */
#include "cover/finish/CoverModeWinAnimations.h"

#include <algorithm>

#include "core/events/CoverLevelEvents.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/scene/Data.h"
#include "core/scene/SceneCameras.h"
#include "core/services/LevelServices.h"
#include "core/services/TouchEvents.h"
#include "cover/finish/HelicopterJumpTarget.h"
#include "cover/level/CoverPatternController.h"
#include "cover/reach/EnemyReachController.h"
#include "cover/runners/AgentRunnerController.h"
#include "cover/services/CoverModeLevelServices.h"
#include "cover/time/CoverModeTimeManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/tween/Tweens.h"
#include "skins/sources/SkinSources.h"

namespace Game {

namespace {
using Signal = Components::SignalHandler::Type;
using Point = const Platform::Vector3&;

// Time follows the manager's win curve.
void StartWinScenarioOf(CoverModeTimeManager& manager) { manager.StartWinScenario(); }

// Adding and removing the listener both build the handler here, so RemoveLast is given the same
// owner and method as Add was.
Handler<Components::SignalHandler&, Signal> SignalListener(CoverModeWinAnimations& owner,
                                                           void (CoverModeWinAnimations::*method)(Components::SignalHandler&,
                                                                                                  Signal)) {
  return Handler<Components::SignalHandler&, Signal>::Bind(owner, method);
}
}  // namespace

// Splits the way into a part along `up` and a part across it: the latter is covered at constant
// speed, the former under constant acceleration `g`, negative for a pull downwards. `up` must have
// length 1 and `seconds` must not be zero.
Platform::Vector3 CoverModeWinAnimations::JumpPosition(const Platform::Vector3& start, const Platform::Vector3& end,
                                                       const Platform::Vector3& up, float seconds, float g, float t) {
  const Platform::Vector3 delta = end - start;
  const float rise = glm::dot(delta, up);
  Platform::Vector3 horizontal = delta - up * rise;
  const float distance = glm::length(horizontal);
  // A purely vertical jump has no horizontal direction; zero avoids a division by zero.
  const Platform::Vector3 direction = distance > 0 ? horizontal / distance : Platform::Vec3::Zero;
  const float horizontalSpeed = distance / seconds;
  // Solves rise = v * seconds + g * seconds^2 / 2 for v. With rise 0, one second and g = -9.8, v
  // is 4.9, so the hostage is 1.225 up at t = 0.5 and back at 0 at t = 1.
  const float verticalSpeed = (rise - 0.5f * g * seconds * seconds) / seconds;
  return start + direction * (horizontalSpeed * t) + up * (verticalSpeed * t + 0.5f * g * t * t);
}

// Null both when the camera set is gone and when it has no live helicopter, so callers need a
// single check.
Platform::GameObject* CoverModeWinAnimations::Helicopter() const {
  SceneCameras* cameras = _sceneCameras.GetAlive();
  return cameras ? cameras->helicopter.GetAlive() : nullptr;
}

void CoverModeWinAnimations::StartWinAnimation() {
  if (CoverModeLevelServices* cover = LevelServices::Cover()) _timeManager = cover->TimeManager();
  DataStorage::SceneLinks::CoverModeSceneLinks* links = DataStorage::Data::SceneLinks().Cover();
  _sceneCameras = links ? links->SceneCamerasSet.GetAlive() : nullptr;
  CoverPatternController* pattern = links ? links->PatternController() : nullptr;
  _patternController = pattern;
  AgentRunnerController* agent = pattern ? pattern->Agent() : nullptr;

  if (agent) {
    float k = 1;
    // Lines the secondary hostages up behind the agent, at 1, 2, 3 and so on along its own
    // backward axis. `k` advances only for live ones, so a dead handle leaves no gap in the line.
    for (const auto& h : pattern->SecondaryHostages())
      if (AgentRunnerController* hostage = h.GetAlive()) {
        hostage->GetTransform().SetPosition(agent->GetTransform().TransformPoint({0, 0, -k}));
        ++k;
      }
  }
  if (CoverModeTimeManager* manager = _timeManager.GetAlive()) StartWinScenarioOf(*manager);

  SceneCameras* cameras = _sceneCameras.GetAlive();
  if (Platform::PlayableDirector* start = cameras ? cameras->startTimeline.GetAlive() : nullptr)
    start->GetGameObject().SetActive(false);
  Platform::PlayableDirector* end = cameras ? cameras->endTimeline.GetAlive() : nullptr;
  if (end) {
    Platform::GameObject& timeline = end->GetGameObject();
    // Without a finish the timeline plays where it already stands.
    if (Platform::Transform* finish = pattern ? pattern->Finish() : nullptr)
      timeline.GetTransform().SetPositionAndRotation(finish->Position(), Platform::LookRotation(finish->Forward()));
    timeline.SetActive(true);
    if (auto* signals = timeline.GetComponent<Components::SignalHandler>()) {
      // Kept for removing the listener later, and for KeepEndSignalDue, which sends the signal
      // through it.
      _endSignals = signals;
      signals->SignalReceived.Add(SignalListener(*this, &CoverModeWinAnimations::OnEndTimelineSignal));
    }
  } else {
    Platform::Log::Error("CoverModeWinAnimations: the camera set has no end timeline; only a tap ends the win");
  }

  if (TouchEvents* touches = LevelServices::Touches()) {
    touches->OnTouchBegin.Add(Handler<Point>::Bind(*this, &CoverModeWinAnimations::OnWinScenarioTouch));
    _listeningTouches = true;
  }
  // Uses the unscaled clock because the win curve changes game time, and a scaled second could be
  // longer or shorter for the player.
  _winScenarioSkipAvailableSince = Platform::Time::UnscaledTime() + kSkipAfter;

  Platform::GameObject* fake = cameras ? cameras->fakeHelicopter.GetAlive() : nullptr;
  Platform::GameObject* helicopter = Helicopter();
  if (fake) fake->SetActive(false);
  if (fake && helicopter) {
    // The helicopter ends at the origin of the fake one's parent, whatever local offset the fake
    // had. This must precede the jumps: once a hostage is attached, moving the helicopter would
    // carry it along.
    helicopter->GetTransform().SetParent(fake->GetTransform().Parent(), false);
    helicopter->GetTransform().SetLocalPositionAndRotation(Platform::Vec3::Zero, Platform::QuatIdentity);
  }
  auto* target = helicopter ? helicopter->GetComponent<HelicopterJumpTarget>() : nullptr;
  if (Platform::Animator* net = target ? target->NetAnimator() : nullptr)
    if (pattern && pattern->RunningHostages() > 1) net->GetGameObject().SetActive(true);

  // The agent jumps at once, without waiting for a finish event, and takes the first slot before
  // the listener below lets secondary hostages in.
  if (agent) {
    PrepareAgentForJump(*agent);
    JumpToHelicopter(*agent);
  }
  _listeningFinish = true;
  GlobalEventDispatcher::Instance().AddListener(*this, &CoverModeWinAnimations::OnAgentReachedFinish);
}

// Slot 0 is the helicopter itself and slot n is bone n - 1: with three bones, indices 0 to 3 are
// valid and 4 gives null.
Platform::Transform* CoverModeWinAnimations::Slot(int index) const {
  Platform::GameObject* helicopter = Helicopter();
  if (!helicopter) return nullptr;
  if (index == 0) return &helicopter->GetTransform();
  auto* target = helicopter->GetComponent<HelicopterJumpTarget>();
  if (!target || static_cast<size_t>(index) > target->Bones().size()) return nullptr;
  return target->Bones()[static_cast<size_t>(index - 1)].Get();
}

// Attaches the agent to the slot its jump will use, keeping its world pose, then turns it along
// the finish and centres it. With no slot left it stays under its old parent, and JumpToHelicopter
// reports the error.
void CoverModeWinAnimations::PrepareAgentForJump(AgentRunnerController& agent) {
  agent.SetCanFall(false);
  Platform::Transform& t = agent.GetTransform();
  if (Platform::Transform* slot = Slot(_helicopterPointIndex)) t.SetParent(slot, true);
  // The handle is typed as the base component, but StartWinAnimation stores nothing except a
  // CoverPatternController in it, which is what makes this cast valid.
  auto* pattern = static_cast<CoverPatternController*>(_patternController.GetAlive());
  Platform::Transform* finish = pattern ? pattern->Finish() : nullptr;
  if (!finish) return;
  t.SetRotation(Platform::LookRotation(finish->Forward()));
  // Drops the sideways offset in the finish's frame and keeps height and depth: an agent at (1.5,
  // 0, 2) moves to (0, 0, 2).
  const Platform::Vector3 p = finish->InverseTransformPoint(t.Position());
  t.SetPosition(finish->TransformPoint({0, p.y, p.z}));
}

// The slot index advances only when a jump really starts, so a hostage turned away by one of the
// errors uses up no slot and adds no landing.
void CoverModeWinAnimations::JumpToHelicopter(AgentRunnerController& agent) {
  Platform::GameObject* helicopter = Helicopter();
  auto* target = helicopter ? helicopter->GetComponent<HelicopterJumpTarget>() : nullptr;
  if (!target) {
    Platform::Log::Error("Helicopter has not setupped jump targets");
    return;
  }
  const int i = _helicopterPointIndex;
  Platform::Transform* slot = Slot(i);
  if (!slot) {
    Platform::Log::Error("More hostages than jump targets defined");
    return;
  }
  Platform::Transform& t = agent.GetTransform();
  if (t.Parent() != slot) t.SetParent(slot, true);
  // The first hostage has a landing point of its own; the bones share one offset, applied in the
  // frame of each bone.
  JumpToPoint(t, i == 0 ? target->FirstHostagePos() : target->HostageBoneOffset());
  ++_helicopterPointIndex;
}

void CoverModeWinAnimations::JumpToPoint(Platform::Transform& agent, const Platform::Vector3& localEnd) {
  // In the slot's frame: the helicopter may move while the hostage is in the air.
  const Platform::Vector3 start = agent.LocalPosition();
  const Platform::Transform* parent = agent.Parent();
  // World up is converted once, at take-off, so the arc keeps this vertical in the parent's frame
  // even if the parent tilts during the jump.
  Platform::Vector3 up = parent ? parent->InverseTransformDirection(Platform::Vec3::Up) : Platform::Vec3::Up;
  up = glm::length(up) > 0 ? glm::normalize(up) : Platform::Vec3::Up;
  // JumpPosition divides by the duration, so a zero or negative jump time becomes a millisecond.
  const float seconds = std::max(_jumpTime, 1e-3f);
  const float g = _gCoeff;
  // The callbacks run on later frames, when the hostage or this component may be gone, so they
  // hold handles instead of pointers.
  Platform::Handle<Platform::GameObject> hostage(&agent.GetGameObject());
  Platform::Handle<Platform::Component> self(this);
  // The value runs from 0 to `seconds` in `seconds` with linear ease, which makes it the elapsed
  // time JumpPosition expects; another ease would distort the arc.
  Platform::Tween jump =
      Platform::Tweens::Value(0.0f, seconds, seconds,
                              [hostage, start, localEnd, up, seconds, g](const float& t) {
                                if (Platform::GameObject* h = hostage.GetAlive())
                                  h->GetTransform().SetLocalPosition(JumpPosition(start, localEnd, up, seconds, g, t));
                              })
          .SetEase(Platform::Ease::Linear)
          .SetTarget(&agent.GetGameObject())
          .OnComplete([hostage, self, localEnd] {
            // Puts the hostage exactly on the end point, whatever the last update's rounding left.
            if (Platform::GameObject* h = hostage.GetAlive()) h->GetTransform().SetLocalPosition(localEnd);
            if (auto* me = static_cast<CoverModeWinAnimations*>(self.GetAlive())) {
              ++me->_finishedAgents;
              me->CheckHelicopterFly();
            }
          });
  // Kept so that OnDestroy can stop jumps still in flight.
  _jumps.push_back(jump);
}

// Runs after each landing. With three registered agents the first two landings do nothing and the
// third starts the flight. A count of one is left out because a lone hostage's departure waits for
// OnEndTimelineSignal.
void CoverModeWinAnimations::CheckHelicopterFly() {
  auto* pattern = static_cast<CoverPatternController*>(_patternController.GetAlive());
  EnemyReachController* reach = pattern ? pattern->ReachLogic() : nullptr;
  const int registered = reach ? static_cast<int>(reach->Agents().size()) : 0;
  if (_finishedAgents == registered && _finishedAgents != 1) EnableFollowCamera();
}

void CoverModeWinAnimations::EnableFollowCamera() {
  _followCameraEnabled = true;
  SceneCameras* cameras = _sceneCameras.GetAlive();
  if (!cameras) return;
  if (Platform::PlayableDirector* end = cameras->endTimeline.GetAlive()) {
    // Must come before the director is disabled, since it reads whether the director is playing
    // and at what time.
    KeepEndSignalDue(*end);
    end->SetEnabled(false);
  }
  if (Platform::VirtualCamera* follow = cameras->endTimeleineHelicopterAnimatorCamera.GetAlive()) {
    follow->priority = kFollowCameraPriority;
    follow->GetGameObject().SetActive(true);
  }
  if (Platform::Animator* flight = cameras->endTimelineHelicopterAnimator.GetAlive()) flight->SetEnabled(true);
  Platform::GameObject* helicopter = cameras->helicopter.GetAlive();
  auto* target = helicopter ? helicopter->GetComponent<HelicopterJumpTarget>() : nullptr;
  if (Platform::Animator* net = target ? target->NetAnimator() : nullptr) {
    static const int32_t exitId = Platform::Animator::StringToHash(kNetExitTrigger);
    net->SetTrigger(exitId, kNetExitTrigger);
  }
}

// Does nothing once the end signal has been heard, because StopListeningToSignal has cleared
// _endSignals by then, nor while an earlier delayed call is still active.
void CoverModeWinAnimations::KeepEndSignalDue(const Platform::PlayableDirector& director) {
  Components::SignalHandler* signals = _endSignals.GetAlive();
  if (!signals || !director.IsPlaying() || !director.Asset() || _endSignalDue.IsActive()) return;
  const double now = director.Time();
  for (const Platform::TimelineSignal& s : director.Asset()->signals) {
    // Passes over signals already behind the playhead and those of other types. The first match in
    // list order is used.
    if (s.time < now || Components::SignalHandler::Parse(s.name) != Signal::CoverEndGame) continue;
    const bool unscaled = director.UpdateMode() == Platform::DirectorUpdateMode::UnscaledGameTime;
    Platform::Handle<Components::SignalHandler> handler(signals);
    // Waits for the time the timeline had left: with the signal at 6 s and the playhead at 4.5 s,
    // the call comes after 1.5 s. `unscaled` follows the director's own clock, so the win curve
    // affects the delay as it would have affected the timeline.
    _endSignalDue = Platform::Tweens::DelayedCall(
        static_cast<float>(s.time - now),
        [handler, name = s.name] {
          // Through the handler, as the timeline would: whoever still listens hears it.
          if (Components::SignalHandler* h = handler.GetAlive()) h->OnSignalReceived(name);
        },
        unscaled);
    return;
  }
}

void CoverModeWinAnimations::OnEndTimelineSignal(Components::SignalHandler&, Signal type) {
  if (type != Signal::CoverEndGame) return;
  // Detaching comes first: with _endSignals cleared, EnableFollowCamera schedules no second end
  // signal, and a later tap cannot raise Finished again.
  StopListeningToSignal();
  StopListeningToTouches();
  if (_finishedAgents == 1) EnableFollowCamera();
  FinishAnimation();
}

void CoverModeWinAnimations::OnWinScenarioTouch(Point) {
  // A tap that comes too early is ignored but the listener stays, so a later one still works.
  if (Platform::Time::UnscaledTime() <= _winScenarioSkipAvailableSince) return;
  // Only the touch listener goes. The signal listener stays, so the end signal can still start a
  // lone hostage's flight after a skip.
  StopListeningToTouches();
  FinishAnimation();
}

void CoverModeWinAnimations::FinishAnimation() { Finished.Invoke(); }

// Handles secondary hostages alone; the pattern's agent has already jumped from StartWinAnimation.
void CoverModeWinAnimations::OnAgentReachedFinish(const AgentReachedFinish& e) {
  Platform::GameObject* arriving = e.Agent.Get();
  if (!arriving || !arriving->GetComponent<Skins::SecondaryHostage>()) return;
  auto* runner = arriving->GetComponent<AgentRunnerController>();
  if (!runner) return;
  const Platform::Handle<Platform::GameObject> handle(arriving);
  if (std::find(_jumpSecondaryHostages.begin(), _jumpSecondaryHostages.end(), handle) != _jumpSecondaryHostages.end())
    return;
  // Recorded before the jump is tried, so a repeated event neither starts a second jump nor
  // retries one that found no slot.
  _jumpSecondaryHostages.push_back(handle);
  PrepareAgentForJump(*runner);
  JumpToHelicopter(*runner);
}

// Can be called repeatedly: the flag ensures that one removal matches the one Add, whether the
// tap, the end signal or OnDestroy comes first.
void CoverModeWinAnimations::StopListeningToTouches() {
  if (!_listeningTouches) return;
  _listeningTouches = false;
  if (TouchEvents* touches = LevelServices::Touches())
    touches->OnTouchBegin.RemoveLast(Handler<Point>::Bind(*this, &CoverModeWinAnimations::OnWinScenarioTouch));
}

void CoverModeWinAnimations::StopListeningToSignal() {
  if (Components::SignalHandler* signals = _endSignals.GetAlive())
    signals->SignalReceived.RemoveLast(SignalListener(*this, &CoverModeWinAnimations::OnEndTimelineSignal));
  // Clearing the handle makes a second call harmless and also tells KeepEndSignalDue that nothing
  // is left to announce.
  _endSignals = nullptr;
}

void CoverModeWinAnimations::OnDestroy() {
  if (_listeningFinish)
    GlobalEventDispatcher::Instance().RemoveListener(*this, &CoverModeWinAnimations::OnAgentReachedFinish);
  _listeningFinish = false;
  StopListeningToTouches();
  StopListeningToSignal();
  for (Platform::Tween& jump : _jumps) jump.Kill();
  // The delayed call holds the signal handler, not this component, so without the kill it could
  // still send the end signal after this object is gone.
  _endSignalDue.Kill();
}

}  // namespace Game
