/*
 * Maps level events to calls on one hostage's skin animator, its help balloon and the fail camera.
 * The bus delivers events about all hostages, so each handler first compares the event's subject
 * with its own object or runner. Start finds the sibling components and subscribes; a flag per
 * subscription records what is still to be removed, because some handlers unsubscribe themselves
 * after their first match and the finish drops everything at once. AgentTriggerActivator stands
 * apart: it reacts to a collider and uses no events.
 */
#include "cover/runners/AgentAnimationsController.h"

#include "core/events/CoverLevelEvents.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/events/KillableEvents.h"
#include "core/utils/Layers.h"
#include "cover/obstacles/Obstacles.h"
#include "cover/runners/RunnerController.h"
#include "cover/spawners/SecondaryHostageSpawner.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "skins/SkinContainer.h"
#include "skins/roles/BaseSkinAnimator.h"
#include "skins/sources/SkinSources.h"

namespace Game {

namespace {
using Blocked = RunBlocker::RunnerBlockedStateChanged;
using RunStarted = SecondaryHostageSpawner::SecondaryHostageRunStarted;
}  // namespace

Skins::BaseSkinAnimator* AgentAnimationsController::Animator() const {
  Game::Hostage* hostage = _hostage.GetAlive();
  // Looked up on every call rather than stored, so a skin that appears or changes later is picked
  // up. A missing link gives null, and the callers then skip the animation but still do the rest
  // of their work.
  Skins::SkinContainer* skin = hostage ? hostage->SkinContainer() : nullptr;
  return skin ? skin->SkinAnimator() : nullptr;
}

bool AgentAnimationsController::IsThis(const Platform::Handle<Platform::GameObject>& go) const {
  // A handle to a destroyed object reads as null and so can't match.
  return go.GetAlive() == &GetGameObject();
}

void AgentAnimationsController::Start() {
  _hostage = GetGameObject().GetComponent<Game::Hostage>();
  _agent = GetGameObject().GetComponent<AgentRunnerController>();
  auto& bus = GlobalEventDispatcher::Instance();
  bus.AddListener(*this, &AgentAnimationsController::OnAgentReachedFinish);
  bus.AddListener(*this, &AgentAnimationsController::OnEnemyReachedAgent);
  bus.AddListener(*this, &AgentAnimationsController::OnHostageDown);
  bus.AddListener<Blocked>(*this, &AgentAnimationsController::OnBlockedStateChanged<Blocked>);
  bus.AddListener<RunStarted>(*this, &AgentAnimationsController::OnRunStarted<RunStarted>);
  // Set together here, then cleared one by one as handlers drop out, or all at once in
  // StopListening.
  _finishListening = _reachListening = _downListening = _blockedListening = _runListening = true;
  StartCoroutine(IdleIfSecondary());
}

// The marker is added in the frame the character is made, after its start.
Platform::Routine AgentAnimationsController::IdleIfSecondary() {
  co_await Platform::NextFrame();
  // The main hostage lacks the marker and gets no idle pose from here.
  if (GetGameObject().GetComponent<Skins::SecondaryHostage>())
    if (Skins::BaseSkinAnimator* animator = Animator()) animator->Idle();
}

void AgentAnimationsController::StopListening() {
  auto& bus = GlobalEventDispatcher::Instance();
  // A handler that has already removed itself cleared its flag, so it isn't removed twice. This
  // also makes the call from OnDestroy harmless after a finish has run it.
  if (_finishListening) bus.RemoveListener(*this, &AgentAnimationsController::OnAgentReachedFinish);
  if (_reachListening) bus.RemoveListener(*this, &AgentAnimationsController::OnEnemyReachedAgent);
  if (_downListening) bus.RemoveListener(*this, &AgentAnimationsController::OnHostageDown);
  if (_blockedListening) bus.RemoveListener<Blocked>(*this, &AgentAnimationsController::OnBlockedStateChanged<Blocked>);
  if (_runListening) bus.RemoveListener<RunStarted>(*this, &AgentAnimationsController::OnRunStarted<RunStarted>);
  _finishListening = _reachListening = _downListening = _blockedListening = _runListening = false;
}

void AgentAnimationsController::OnDestroy() { StopListening(); }

void AgentAnimationsController::OnHostageDown(const HostageDownEvent& ev) {
  if (!IsThis(ev.Hostage)) return;
  // A hostage goes down once, so the first match ends this subscription.
  GlobalEventDispatcher::Instance().RemoveListener(*this, &AgentAnimationsController::OnHostageDown);
  _downListening = false;
  if (Platform::GameObject* camera = _failCamera.GetAlive()) camera->SetActive(true);
}

void AgentAnimationsController::OnEnemyReachedAgent(const EnemyReachedAgentEvent& ev) {
  if (!IsThis(ev.Agent)) return;
  if (Skins::BaseSkinAnimator* animator = Animator()) animator->Fall();
  // A catch and a down event both switch the camera on; whichever comes first does it, and the
  // other repeats the call without effect on the state.
  if (Platform::GameObject* camera = _failCamera.GetAlive()) camera->SetActive(true);
}

void AgentAnimationsController::OnAgentReachedFinish(const AgentReachedFinish& ev) {
  if (!IsThis(ev.Agent) || _finishStarted) return;
  // Dropped before the pose is played, so that a later run, blocked or caught event can't replace
  // the finish animation.
  StopListening();
  if (Skins::BaseSkinAnimator* animator = Animator()) animator->Finish();
  _finishStarted = true;
}

template <typename E>
void AgentAnimationsController::OnBlockedStateChanged(const E& ev) {
  // The null check comes first because a destroyed _agent also reads as null, and two nulls would
  // otherwise match.
  if (!ev.Runner || ev.Runner != static_cast<RunnerController*>(_agent.GetAlive())) return;
  Skins::BaseSkinAnimator* animator = Animator();
  switch (ev.State) {
    case BlockedState::Run:
      if (animator) animator->Run();
      HideBalloon();
      break;
    case BlockedState::Blocked:
      if (animator) animator->Idle();
      // Only the main hostage asks for help, until it runs again.
      if (!GetGameObject().GetComponent<Skins::SecondaryHostage>()) ShowBalloon(kBlockedBalloonScale);
      break;
    // The balloon is left as it was: waiting neither shows nor hides it.
    case BlockedState::Wait:
      if (animator) animator->Stun();
      break;
  }
}

template <typename E>
void AgentAnimationsController::OnRunStarted(const E& ev) {
  if (!ev.Hostage || ev.Hostage != _agent.GetAlive()) return;
  // The start of the run is needed once; later changes between running and standing come through
  // the blocked-state event.
  GlobalEventDispatcher::Instance().RemoveListener<RunStarted>(*this, &AgentAnimationsController::OnRunStarted<RunStarted>);
  _runListening = false;
  if (Skins::BaseSkinAnimator* animator = Animator()) animator->Run();
}

void AgentAnimationsController::ShowHelpBanner(float scale) { StartCoroutine(HelpBanner(scale)); }

// A second call within the delay is cut short by the first one's hide.
Platform::Routine AgentAnimationsController::HelpBanner(float scale) {
  // The blocked state uses the same balloon, so a return to running during the delay hides this
  // banner early.
  ShowBalloon(scale);
  co_await Platform::WaitForSeconds(_helpBannerDelay);
  HideBalloon();
}

void AgentAnimationsController::ShowBalloon(float scale) {
  Platform::GameObject* balloon = _helpBalloon.GetAlive();
  if (!balloon) return;
  balloon->SetActive(true);
  // Sets the scale instead of multiplying it, so repeated calls don't add up: two calls with 1.5
  // still give 1.5.
  balloon->GetTransform().SetLocalScale({scale, scale, scale});
}

void AgentAnimationsController::HideBalloon() {
  Platform::GameObject* balloon = _helpBalloon.GetAlive();
  if (!balloon) return;
  // Back to full size before it goes off, so whatever switches it on next doesn't inherit the
  // enlarged scale.
  balloon->GetTransform().SetLocalScale({1, 1, 1});
  balloon->SetActive(false);
}

// --- AgentTriggerActivator ---

void AgentTriggerActivator::Setup(std::vector<Platform::Component*> toEnable, std::vector<Platform::Component*> toDisable,
                                  std::vector<Platform::GameObject*> objectsToEnable,
                                  std::vector<Platform::GameObject*> objectsToDisable) {
  // Assigning replaces the earlier lists, and raw pointers become handles, so parts destroyed
  // before the trigger fires are skipped below.
  _componentsToEnable.assign(toEnable.begin(), toEnable.end());
  _componentsToDisable.assign(toDisable.begin(), toDisable.end());
  _objectsToEnable.assign(objectsToEnable.begin(), objectsToEnable.end());
  _objectsToDisable.assign(objectsToDisable.begin(), objectsToDisable.end());
}

void AgentTriggerActivator::OnTriggerEnter(Platform::Collider& other) {
  // The tag lets running hostages through and ignores other colliders. Nothing is remembered, so
  // each matching entry applies the lists again.
  if (!other.GetGameObject().CompareTag(Tags::RunningAgent)) return;
  // Disabling comes before enabling, for components and then for objects: a part named in both
  // lists ends up on.
  for (const auto& h : _componentsToDisable)
    if (Platform::Component* c = h.GetAlive()) c->SetEnabled(false);
  for (const auto& h : _componentsToEnable)
    if (Platform::Component* c = h.GetAlive()) c->SetEnabled(true);
  for (const auto& h : _objectsToDisable)
    if (Platform::GameObject* go = h.GetAlive()) go->SetActive(false);
  for (const auto& h : _objectsToEnable)
    if (Platform::GameObject* go = h.GetAlive()) go->SetActive(true);
}

}  // namespace Game
