#pragma once
// A classic-mode in-level tutorial placed by a chunk: when it starts, which
// kind it is and what it points at.
#include "core/types/TutorialType.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace CoverMode {

class Tutorial final : public Platform::Component {
 public:
  Tutorial() { SetFrameHooks(0); }

  float startProgress = 0;
  TutorialType tutorialType = TutorialType::KillEnemy;
  Platform::Handle<Platform::GameObject> targetObject;
};

}  // namespace CoverMode
