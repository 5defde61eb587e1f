#pragma once
// The cover mode's motion service for a round.
#include "core/services/IMotionService.h"

namespace Game {

class CoverMotionService final : public IMotionService {
 public:
  void Init() override {}
  void DeInit() override {}
};

}  // namespace Game
