/*
 * Holds the aid switches outside any scene and brings the running scene in line with them. Set and
 * the scene-loaded handler both get a host component from Host and call its Apply, which the
 * host's Update then repeats. Apply compares each switch with what is already in place, so a
 * repeated call adds nothing twice and an aid that has died is made again.
 */
#include "services/debug/DebugAids.h"

#include <array>
#include <vector>

#include "core/components/DebugTouchVisualiser.h"
#include "core/components/NavMeshPathDebug.h"
#include "core/scene/Data.h"
#include "core/scene/SceneLinks.h"
#include "core/services/LevelServices.h"
#include "platform/engine/Engine.h"
#include "platform/navigation/NavMeshAgent.h"
#include "ui/templates/ScreenContent.h"

namespace Game::Debug {

namespace {

using A = DebugAids::Aid;
// Switches() takes its size from this table but is indexed by the Aid value, so every enumerator
// needs a row: a fifth Aid without one would index 4 in an array of 4.
constexpr DebugAids::AidInfo kAids[] = {
    {A::TouchMarker, "Touch marker", "AidTouchMarker"},
    {A::AgentPaths, "Agent paths", "AidAgentPaths"},
    {A::SettleTimer, "Drop and time bodies", "AidSettleTimer"},
    {A::TapHidesHud, "Press hides HUD", "AidTapHidesHud"},
};

std::array<bool, std::size(kAids)>& Switches() {
  static std::array<bool, std::size(kAids)> on{};
  return on;
}

bool AnyOn() {
  for (bool on : Switches())
    if (on) return true;
  return false;
}

// An existing host is returned even when all switches are off, because its Apply must still take
// the aids away. A new one is made only when some switch is on.
DebugAids* Host() {
  if (!Platform::Engine::Exists()) return nullptr;
  Platform::Engine& engine = Platform::Engine::Current();
  if (auto* host = engine.FindObjectOfType<DebugAids>(true)) return host;
  if (!AnyOn()) return nullptr;
  return engine.CreateGameObject("DebugAids")->AddComponent<DebugAids>();
}

}  // namespace

std::span<const DebugAids::AidInfo> DebugAids::List() { return kAids; }

bool DebugAids::IsOn(Aid aid) noexcept { return Switches()[static_cast<size_t>(aid)]; }

void DebugAids::Set(Aid aid, bool on) {
  // Written before Host() is called: for the first aid switched on, Host would otherwise see
  // nothing on and create no host.
  Switches()[static_cast<size_t>(aid)] = on;
  if (DebugAids* host = Host()) host->Apply();
}

void DebugAids::Install(Platform::Engine& engine) {
  engine.sceneLoaded.push_back([](const std::string&) {
    if (DebugAids* host = Host()) host->Apply();
  });
}

// Clears the switches only; a live host removes its aids at its next Apply.
void DebugAids::Reset() noexcept { Switches().fill(false); }

void DebugAids::Apply() {
  Platform::Engine& engine = Platform::Engine::Current();

  // The marker waits for the level's start and its touch input itself.
  Platform::GameObject* marker = _touchMarker.GetAlive();
  if (IsOn(A::TouchMarker) && !marker) {
    marker = engine.CreateGameObject("DebugTouchVisualiser", &GetTransform());
    marker->AddComponent<Components::DebugTouchVisualiser>();
    _touchMarker = marker;
  } else if (!IsOn(A::TouchMarker) && marker) {
    engine.Destroy(marker);
    _touchMarker.Reset();
  }

  ApplyAgentPaths(IsOn(A::AgentPaths));

  // Only a level's root: the city's bodies are scenery.
  Components::TestPattern* timer = _settleTimer.GetAlive();
  Platform::Transform* root = DataStorage::Data::SceneLinks().GameRoot;
  // With no root yet, or outside gameplay, nothing is added and the handle stays empty, so a later
  // Apply tries again.
  if (IsOn(A::SettleTimer) && !timer && root && LevelServices::IsGameplay()) {
    _settleTimer = root->GetGameObject().AddComponent<Components::TestPattern>();
  } else if (!IsOn(A::SettleTimer) && timer) {
    engine.Destroy(timer);
    _settleTimer.Reset();
  }

  ApplyHudHider(IsOn(A::TapHidesHud));
}

// Every agent draws its path while on, runners spawned later too.
void DebugAids::ApplyAgentPaths(bool on) {
  // Avoids searching the scene on each update while the aid is off. After a switch-off the flag is
  // still true, so one last pass removes the lines and clears it.
  if (!on && !_agentPathsShown) return;
  _agentPathsShown = on;
  std::vector<Platform::NavMeshAgent*> agents;
  Platform::Engine& engine = Platform::Engine::Current();
  engine.FindObjectsOfType(agents, true);
  for (Platform::NavMeshAgent* agent : agents) {
    auto* line = agent->GetGameObject().GetComponent<Components::NavMeshPathDebug>();
    if (on && !line)
      agent->GetGameObject().AddComponent<Components::NavMeshPathDebug>();
    else if (!on && line)
      engine.Destroy(line);
  }
}

void DebugAids::ApplyHudHider(bool on) {
  Components::EnableDisable* hider = _hudHider.GetAlive();
  if (on && !hider) {
    Platform::Canvas* canvas = DataStorage::Data::SceneLinks().Canvas();
    Platform::Transform* hud = canvas ? canvas->GetTransform().Find(UI::kHudLayer) : nullptr;
    if (!hud) return;  // no level HUD in this scene
    hider = GetGameObject().AddComponent<Components::EnableDisable>();
    hider->_obj = &hud->GetGameObject();
    _hudHider = hider;
  } else if (!on && hider) {
    // Switched off with the HUD hidden: it comes back.
    if (Platform::GameObject* hud = hider->_obj.GetAlive()) hud->SetActive(true);
    // Comes after the HUD is shown again, since the hider's _obj is what leads back to it.
    Platform::Engine::Current().Destroy(hider);
    _hudHider.Reset();
  }
}

}  // namespace Game::Debug
