#pragma once
// A placeholder building facade: at creation it puts the current world's
// facade (or corner facade) in its place and stops drawing itself. Only for
// templates made once the level's world is chosen; before that the
// placeholder stays as it is (logged).
#include "platform/engine/Component.h"

namespace Game {

class WorldFacadeSwitcher final : public Platform::Component {
 public:
  WorldFacadeSwitcher() { SetFrameHooks(0); }
  explicit WorldFacadeSwitcher(bool corner) : WorldFacadeSwitcher() { _corner = corner; }
  void Awake() override;

 private:
  bool _corner = false;
};

}  // namespace Game
