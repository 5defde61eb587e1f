#pragma once
// A classic-mode in-level tutorial placed by a chunk: when it starts, which
// kind it is and what it points at.
#include "cover/tutorials/BaseTutorial.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace CoverMode {

class Tutorial final : public BaseTutorial {
 public:
  float startProgress = 0;
  Platform::Handle<Platform::GameObject> targetObject;
};

}  // namespace CoverMode
