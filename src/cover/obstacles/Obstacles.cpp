/*
 * Holds runners at an obstacle until its button fires, then releases them. When a hostage enters
 * the trigger, the logic puts a RunBlocker on it, starts a scan on each timer tick that queues
 * secondary hostages behind it, and pauses the camera path under a sway. The button then leads to
 * FinishLogic, which in the base class undoes all of that; a button used before any hostage
 * arrives leads to ButtonActionBeforeActivation instead, which drops the trigger so nobody is
 * stopped. Derived obstacles extend these two steps. Setup has to come before Start, which
 * subscribes to the trigger and button it finds then.
 */
#include "cover/obstacles/Obstacles.h"

#include <algorithm>

#include "core/events/GlobalEventDispatcher.h"
#include "core/scene/Data.h"
#include "core/scene/SceneLinks.h"
#include "core/services/LevelServices.h"
#include "core/time/Timer.h"
#include "core/utils/Layers.h"
#include "chunks/props/KillingObjects.h"
#include "cover/camera/CamrigPathAnimator.h"
#include "cover/level/CoverModeGameplayConfig.h"
#include "cover/level/CoverPatternController.h"
#include "cover/obstacles/BridgeImpulse.h"
#include "cover/runners/RunnerController.h"
#include "platform/animation/Animator.h"
#include "platform/camera/CameraStages.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tweens.h"
#include "skins/sources/SkinSources.h"

namespace Game {

namespace {
// The marker component is looked for on the runner's own object only, not on its parents or
// children.
bool IsSecondary(const Platform::Component& c) { return c.GetGameObject().GetComponent<Skins::SecondaryHostage>() != nullptr; }
}  // namespace

// --- RunBlocker ---

RunnerController* RunBlocker::Controller() const { return _controller.GetAlive(); }

// Pausing happens either way; isBlock only decides whether listeners hear of the Blocked state.
// Without a runner on the object the blocker does nothing, now or on destruction.
void RunBlocker::Init(bool isBlock) {
  RunnerController* runner = GetGameObject().GetComponent<RunnerController>();
  _controller = runner;
  if (!runner) return;
  runner->PauseMoving();
  if (isBlock) GlobalEventDispatcher::Instance().Dispatch(RunnerBlockedStateChanged{*runner, BlockedState::Blocked});
}

// Resuming is tied to destruction, so releasing a runner means destroying its blocker. Once the
// scene has no cover link, the runner is left alone.
void RunBlocker::OnDestroy() {
  if (!DataStorage::Data::SceneLinks().Cover()) return;
  if (RunnerController* runner = _controller.GetAlive()) runner->ContinueMoving();
}

// --- ObstacleTrigger ---

void ObstacleTrigger::OnTriggerEnter(Platform::Collider& other) {
  Platform::GameObject& go = other.GetGameObject();
  if (go.Layer() != LayerIndex(Layers::Hostage)) return;
  // The collider may sit on the runner's object, below it or above it, so all three places are
  // tried in that order.
  RunnerController* runner = go.GetComponent<RunnerController>();
  if (!runner) runner = go.GetComponentInParent<RunnerController>();
  if (!runner) runner = go.GetComponentInChildren<RunnerController>();
  if (runner) _activated.Invoke(*runner);
}

// --- Buttons ---

void ButtonActivated::Activate() {
  if (!_isDisabled) _activated.Invoke();
}

void ButtonExplosionActivated::Awake() { _collider = GetGameObject().GetComponent<Platform::Collider>(); }

void ButtonExplosionActivated::Explode(Explosive& /*bomb*/, float /*explosionRadius*/) {
  if (!IsDisabled()) Activate();
}

// Without a live collider, the object's own position stands in for the centre.
Platform::Vector3 ButtonExplosionActivated::GetCenter() const {
  if (Platform::Collider* c = _collider.GetAlive()) return c->GetBounds().center;
  return GetTransform().Position();
}

// The disabled check comes once, before Activate, because a listener may disable the button during
// the call. The press that did so still gets its animation.
void ButtonAnyActivated::Press() {
  if (IsDisabled()) return;
  Activate();
  if (Platform::Animator* animator = _animator.GetAlive()) animator->SetTrigger(kPressTrigger);
}

void ButtonAnyActivated::Explode(Explosive& /*bomb*/, float /*explosionRadius*/) { Press(); }

void ButtonAnyActivated::Shoot(float /*bulletImpulse*/, const Platform::Vector3& /*position*/,
                               const Platform::Vector3& /*direction*/) {
  Press();
}

// --- SecondaryHostageObstacleLogic ---

SecondaryHostageObstacleLogic::SecondaryHostageObstacleLogic(CoverPatternController& level) : _patternController(&level) {
  // The main hostage starts the line. With an empty list the scan would have nobody to measure
  // against and would stop no one.
  if (AgentRunnerController* main = level.Agent()) _blockedAgents.emplace_back(main);
  if (Timer* timer = LevelServices::Timer()) {
    timer->AddUpdateListener(*this, &SecondaryHostageObstacleLogic::Tick);
    _listening = true;
  }
}

SecondaryHostageObstacleLogic::~SecondaryHostageObstacleLogic() { Deinit(); }

// Can be called repeatedly: the owner calls it before dropping the object and the destructor calls
// it again, but the flag lets the listener be removed once.
void SecondaryHostageObstacleLogic::Deinit() {
  if (!_listening) return;
  if (Timer* timer = LevelServices::Timer()) timer->RemoveUpdateListener(*this, &SecondaryHostageObstacleLogic::Tick);
  _listening = false;
}

// A hostage already standing is reported again: the obstacle ignores repeats.
void SecondaryHostageObstacleLogic::Tick() {
  CoverPatternController* level = _patternController.GetAlive();
  if (!level) return;
  // Compared with a squared length, so a setting of 4 means a distance of 2.
  const float stand = CoverModeGameplayConfig::Get().MinSqrDistanceForObstacleStand;
  // Hits are gathered first and added after the loops, since growing _blockedAgents inside its own
  // loop would invalidate the iterators. The line therefore grows link by link: a hostage near
  // only a newly stopped one is caught on the next tick.
  _collected.clear();
  for (const auto& h : level->SecondaryHostages()) {
    AgentRunnerController* secondary = h.GetAlive();
    if (!secondary) continue;
    for (const auto& b : _blockedAgents) {
      AgentRunnerController* blocked = b.GetAlive();
      if (!blocked) continue;
      const Platform::Vector3 d = secondary->GetTransform().Position() - blocked->GetTransform().Position();
      if (glm::dot(d, d) <= stand) {
        _collected.push_back(secondary);
        // One standing neighbour is enough; going on could collect the same hostage twice.
        break;
      }
    }
  }
  for (AgentRunnerController* a : _collected) {
    const Platform::Handle<AgentRunnerController> h(a);
    // A listed hostage is at distance 0 from its own entry and is collected again each tick, so
    // without this search the list would keep growing.
    if (std::find(_blockedAgents.begin(), _blockedAgents.end(), h) == _blockedAgents.end()) _blockedAgents.push_back(h);
    _reached.Invoke(*a);
  }
}

// --- ObstacleCameraAnimator ---

Platform::TrackedDollyBody* ObstacleCameraAnimator::Dolly() const {
  auto* camera = GetGameObject().GetComponent<Platform::VirtualCamera>();
  return camera ? camera->GetBody<Platform::TrackedDollyBody>() : nullptr;
}

void ObstacleCameraAnimator::Awake() {
  const CoverModeGameplayConfig& config = CoverModeGameplayConfig::Get();
  _timer = 0;
  _pathOffset = {0, 0, 0};
  _amplitude = config.PauseCameraAmplitude;
  _frequency = config.PauseCameraFrequency;
  _phase = config.PauseCameraPhase;
}

// The ramp brings the sway in from zero, so the camera doesn't jump: at 0.15 s it is 0.15 / 0.3,
// half the amplitude, and from 0.3 s on it is full.
void ObstacleCameraAnimator::Update() {
  _timer += Platform::Time::DeltaTime();
  const float ramp = std::clamp(_timer, 0.0f, kAmplitudeChangeTime) / kAmplitudeChangeTime;
  for (int i = 0; i < 3; ++i) _pathOffset[i] = ramp * _amplitude[i] * std::sin(_phase[i] + _timer * _frequency[i]);
  Write();
}

// The fade counts only after StopAnimator. Update keeps swaying meanwhile, and both callers write
// the same product.
void ObstacleCameraAnimator::Write() {
  if (Platform::TrackedDollyBody* dolly = Dolly()) dolly->pathOffset = _pathOffset * (_stopping ? _fade : 1.0f);
}

// Fades to zero over 0.3 s, waits another 0.3 s and then removes the component, leaving no offset
// on the dolly. The flag keeps a second call from starting another sequence.
void ObstacleCameraAnimator::StopAnimator() {
  if (_stopping) return;
  _stopping = true;
  Platform::Tweens::CreateSequence()
      .Append(Platform::Tweens::Value(1.0f, 0.0f, kAmplitudeChangeTime, [this](float v) {
        _fade = v;
        Write();
      }))
      .AppendInterval(kAmplitudeChangeTime)
      .AppendCallback([this] { Platform::Destroy(this); })
      .SetTarget(this);
}

// --- ObstacleLogicBase ---

ObstacleLogicBase::ObstacleLogicBase() { SetFrameHooks(0); }
ObstacleLogicBase::~ObstacleLogicBase() = default;

void ObstacleLogicBase::Start() {
  _patternController = GetGameObject().GetComponentInParent<CoverPatternController>(true);
  if (ObstacleTrigger* trigger = _trigger.GetAlive()) {
    trigger->Activated().Add(Handler<RunnerController&>::Bind(*this, &ObstacleLogicBase::OnTriggerActivated));
    _triggerListening = true;
  }
  if (ButtonActivated* button = _button.GetAlive()) {
    button->Activated().Add(Handler<>::Bind(*this, &ObstacleLogicBase::OnButtonActivated));
    _buttonListening = true;
  }
}

void ObstacleLogicBase::OnDestroy() {
  UnsubscribeTrigger();
  UnsubscribeButton();
  DisableSecondaryHostageBlockerLogic();
}

// The flag is cleared even if the trigger is already gone, so FinishLogic and OnDestroy can both
// call this.
void ObstacleLogicBase::UnsubscribeTrigger() {
  if (_triggerListening)
    if (ObstacleTrigger* trigger = _trigger.GetAlive())
      trigger->Activated().RemoveLast(Handler<RunnerController&>::Bind(*this, &ObstacleLogicBase::OnTriggerActivated));
  _triggerListening = false;
}

void ObstacleLogicBase::UnsubscribeButton() {
  if (_buttonListening)
    if (ButtonActivated* button = _button.GetAlive())
      button->Activated().RemoveLast(Handler<>::Bind(*this, &ObstacleLogicBase::OnButtonActivated));
  _buttonListening = false;
}

// Checks this obstacle's own list, so a blocker put on the runner by something else doesn't count
// as held here.
bool ObstacleLogicBase::Holds(RunnerController& runner) const {
  const Platform::Handle<RunBlocker> current(runner.GetGameObject().GetComponent<RunBlocker>());
  if (!current.GetAlive()) return false;
  return std::find(_blockers.begin(), _blockers.end(), current) != _blockers.end();
}

// Secondary hostages are turned away here because the distance scan stops them. A held runner that
// touches the zone again must not get a second blocker.
void ObstacleLogicBase::OnTriggerActivated(RunnerController& runner) {
  if (Holds(runner) || IsSecondary(runner)) return;
  StopHostageRun(runner);
  // Built once and reused if another runner arrives; without a level there is nothing to scan.
  if (CoverPatternController* level = _patternController.GetAlive(); level && !_secondaryHostageObstacleLogic) {
    _secondaryHostageObstacleLogic = std::make_unique<SecondaryHostageObstacleLogic>(*level);
    _secondaryHostageObstacleLogic->HostageReachedStopDistance().Add(
        Handler<RunnerController&>::Bind(*this, &ObstacleLogicBase::OnSecondaryHostageStop));
  }
  StopCamera();
  // From here on the button releases hostages instead of taking the early path.
  _isActivated = true;
}

// Entries stay in _blockers after release; their handles go dead and are skipped when hostages are
// freed. The runner is then turned towards the main camera's parent, if there is one.
void ObstacleLogicBase::StopHostageRun(RunnerController& runner) {
  auto* blocker = runner.GetGameObject().AddComponent<RunBlocker>();
  blocker->Init(true);
  _blockers.emplace_back(blocker);
  const auto* cover = DataStorage::Data::SceneLinks().Cover();
  Platform::Transform* eye = cover ? cover->MainCameraParent.Get() : nullptr;
  if (eye) RotateHostageToTarget(runner, eye->Position());
}

// The scan reports standing hostages on every tick, so without this check each tick would add
// another blocker.
void ObstacleLogicBase::OnSecondaryHostageStop(RunnerController& runner) {
  if (Holds(runner)) return;
  StopHostageRun(runner);
}

void ObstacleLogicBase::StopCamera() {
  CoverPatternController* level = _patternController.GetAlive();
  if (!level) return;
  if (CamrigPathAnimator* animator = level->PathAnimator()) animator->SetPause(true);
  // A live sway is kept, so several arrivals don't stack animators on one camera.
  if (!_cameraAnimator.GetAlive())
    if (Platform::VirtualCamera* camera = level->LevelCamera())
      _cameraAnimator = camera->GetGameObject().AddComponent<ObstacleCameraAnimator>();
}

// The handle is dropped at once while the sway fades and destroys itself, so a later StopCamera
// adds a fresh one.
void ObstacleLogicBase::FreeCamera() {
  CoverPatternController* level = _patternController.GetAlive();
  if (CamrigPathAnimator* animator = level ? level->PathAnimator() : nullptr) animator->SetPause(false);
  if (ObstacleCameraAnimator* sway = _cameraAnimator.GetAlive()) sway->StopAnimator();
  _cameraAnimator.Reset();
}

void ObstacleLogicBase::OnButtonActivated() {
  if (_isActivated) {
    // Unsubscribing and disabling come before FinishLogic, so another press can't run the release
    // twice.
    UnsubscribeButton();
    if (ButtonActivated* button = _button.GetAlive()) button->Disable();
    FinishLogic();
  } else {
    ButtonActionBeforeActivation();
  }
}

// No one is waiting yet, so there is no camera or runner to free. Dropping the trigger lets later
// hostages run straight through.
void ObstacleLogicBase::ButtonActionBeforeActivation() {
  _isActivated = true;
  _isFinished = true;
  UnsubscribeTrigger();
  UnsubscribeButton();
  if (ButtonActivated* button = _button.GetAlive()) button->Disable();
}

void ObstacleLogicBase::FinishLogic() {
  _isFinished = true;
  UnsubscribeTrigger();
  FreeCamera();
  FreeHostageRun(true);
}

// Listeners hear of the Run state before the blocker's destruction lets the runner move. With
// updateAnimation false only the event is left out.
void ObstacleLogicBase::FreeSingleBlocker(RunBlocker& blocker, bool updateAnimation) {
  if (updateAnimation)
    if (RunnerController* runner = blocker.Controller())
      GlobalEventDispatcher::Instance().Dispatch(RunBlocker::RunnerBlockedStateChanged{*runner, BlockedState::Run});
  Platform::Destroy(&blocker);
}

void ObstacleLogicBase::FreeHostageRun(bool updateAnimation) {
  for (const auto& h : _blockers)
    if (RunBlocker* blocker = h.GetAlive()) FreeSingleBlocker(*blocker, updateAnimation);
  // The scan has to end with the release: its list still names the freed hostages, and another
  // tick would stop them again.
  DisableSecondaryHostageBlockerLogic();
}

void ObstacleLogicBase::DisableSecondaryHostageBlockerLogic() {
  if (_secondaryHostageObstacleLogic) _secondaryHostageObstacleLogic->Deinit();
  _secondaryHostageObstacleLogic.reset();
}

void ObstacleLogicBase::RotateHostageToTarget(RunnerController& controller, const Platform::Vector3& target) {
  Platform::Vector3 dir = target - controller.GetTransform().Position();
  // Dropping the height makes the hostage turn about the vertical only, without leaning towards a
  // higher target.
  dir.y = 0;
  // A target straight above or below leaves almost no direction, and normalizing a zero vector
  // would give NaN.
  if (glm::dot(dir, dir) < 1e-8f) return;
  Platform::Tweens::Rotate(controller.GetTransform(), Platform::LookRotation(glm::normalize(dir)), kHostageRotateTime)
      .SetTarget(controller.GetTransform());
}

// --- ObstacleLogicBridge ---

void ObstacleLogicBridge::SetBridge(Platform::GameObject* hiddenObject, Platform::Animator* bridgeAnimator) {
  _hiddenObject = hiddenObject;
  _bridgeAnimator = bridgeAnimator;
}

void ObstacleLogicBridge::Start() {
  ObstacleLogicBase::Start();
  if (Platform::GameObject* hidden = _hiddenObject.GetAlive()) hidden->SetActive(false);
}

void ObstacleLogicBridge::ButtonActionBeforeActivation() {
  ObstacleLogicBase::ButtonActionBeforeActivation();
  if (Platform::Animator* animator = _bridgeAnimator.GetAlive()) animator->SetTrigger(kStartTrigger);
}

// The base class frees the hostages first, so they set off as the bridge gets its trigger, not
// after it is down.
void ObstacleLogicBridge::FinishLogic() {
  ObstacleLogicBase::FinishLogic();
  if (Platform::Animator* animator = _bridgeAnimator.GetAlive()) animator->SetTrigger(kStartTrigger);
}

// --- CableScaler ---

// A cable at S and E in one place keeps its rotation, as does one pointing straight up.
void CableScaler::Start() {
  Platform::Transform* s = _startTransform.Get();
  Platform::Transform* e = _endTransform.Get();
  if (!s || !e) return;
  const Platform::Vector3 span = e->Position() - s->Position();
  Platform::Transform& t = GetTransform();
  // The shift is relative: a cable placed at S ends up in the middle. With S (0,0,0) and E (0,3,4)
  // it moves by (0,1.5,2).
  t.SetPosition(t.Position() + span * 0.5f);
  const float length = glm::length(span);
  const Platform::Vector3 flat{span.x, 0, span.z};
  // The flat part is measured against the length, so the test for a vertical cable works alike for
  // short and long ones. Looking along the up axis would leave the roll undefined.
  if (length > 1e-6f && glm::length(flat) > 1e-6f * length) t.SetRotation(Platform::LookRotation(span / length));
  // Half the length suits a mesh 2 units long in z: a span of 5 gives a scale of 2.5.
  t.SetLocalScale({1, 1, length / 2});
}

// --- BridgeImpulse ---

void BridgeImpulse::Start() {
  // The local direction is turned into world space once, so rotating this object later doesn't
  // change the impulse.
  if (KillingKinematic* target = _target.GetAlive())
    target->SetCustomImpulse(_impulse, GetTransform().TransformDirection(_direction));
}

}  // namespace Game

namespace Game {
// Needed before Start, which reads the target a single time and does nothing without one.
void BridgeImpulse::SetTarget(KillingKinematic* target) { _target = target; }
}  // namespace Game
