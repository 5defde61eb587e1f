#include "cover/level/LevelFinish.h"

#include "core/events/CoverLevelEvents.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/settings/GlobalSettings.h"
#include "core/utils/Layers.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"

namespace Game {

void LevelFinish::OnTriggerEnter(Platform::Collider& other) {
  Platform::GameObject& agent = other.GetGameObject();
  if (!agent.CompareTag(Tags::RunningAgent)) return;
  GlobalEventDispatcher::Instance().Dispatch(AgentReachedFinish{&agent});
  // Bullets stay hidden from here on unless the win animation shoots.
  GlobalSettings::Switches.ForceHideBullets = !GlobalSettings::Switches.ShootOnWinAnimation;
}

}  // namespace Game
