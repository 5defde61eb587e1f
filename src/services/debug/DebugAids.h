#pragma once
// The development aids the debug menu switches on: a marker under the finger,
// the paths of the navigation agents, a settle timer that drops the level's
// bodies, and a press that hides or shows the HUD (for clean screenshots).
// The switches last while the application runs; a host object in the running
// scene keeps the aids in place while any is on, also in scenes loaded later
// and for agents spawned after the switch.
#include <span>

#include "core/components/EnableDisable.h"
#include "core/components/TestPattern.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace Platform {
class Engine;
}

namespace Game::Debug {

class DebugAids final : public Platform::Component {
 public:
  enum class Aid { TouchMarker, AgentPaths, SettleTimer, TapHidesHud };
  struct AidInfo {
    Aid aid;
    const char* label;
    const char* name;  // the object name of its toggle on the menu's template
  };
  [[nodiscard]] static std::span<const AidInfo> List();

  [[nodiscard]] static bool IsOn(Aid aid) noexcept;
  // Stores the switch and applies it to the running scene at once.
  static void Set(Aid aid, bool on);
  // Every scene the engine loads gets a host while any aid is on.
  static void Install(Platform::Engine& engine);
  // Every aid off, as at launch.
  static void Reset() noexcept;

  DebugAids() { SetFrameHooks(kUpdate); }
  void Update() override { Apply(); }

  // Brings the scene in line with the switches.
  void Apply();

 private:
  void ApplyAgentPaths(bool on);
  void ApplyHudHider(bool on);

  Platform::Handle<Platform::GameObject> _touchMarker;
  Platform::Handle<Components::TestPattern> _settleTimer;
  Platform::Handle<Components::EnableDisable> _hudHider;
  bool _agentPathsShown = false;
};

}  // namespace Game::Debug
