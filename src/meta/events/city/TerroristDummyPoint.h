#pragma once
// One standing place of a dummy group: makes its dummy once, in its pose.
#include <string>

#include "core/types/EnemyPoses.h"
#include "meta/events/city/TerroristDummy.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Scenes.h"

namespace Game::Meta {

class TerroristDummyPoint final : public Platform::Component {
 public:
  TerroristDummyPoint() { SetFrameHooks(0); }

  EnemyIdleState _idleState = EnemyIdleState::Stay;
  [[nodiscard]] EnemyIdleState IdleState() const noexcept { return _idleState; }
  void SetIdleState(EnemyIdleState state) noexcept { _idleState = state; }
  [[nodiscard]] TerroristDummy* Dummy() const { return _dummy.GetAlive(); }

  // A point that has its dummy already does nothing. The animation (or the
  // ragdoll, for a dead one) is set at the end of the frame, once the skin
  // has settled.
  void Spawn(const std::string& skinName, const Platform::Template& dummyTemplate, bool isDead);

 private:
  Platform::Routine EnableAtEndOfFrame(bool isEnable);
  Platform::Handle<TerroristDummy> _dummy;
};

}  // namespace Game::Meta
