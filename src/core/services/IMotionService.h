#pragma once
// The mode's motion service for a game round: set up when the round starts,
// removed when it ends.
namespace Game {

class IMotionService {
 public:
  virtual ~IMotionService() = default;
  virtual void Init() = 0;
  virtual void DeInit() = 0;
};

// The classic modes need no motion set-up.
class MotionService final : public IMotionService {
 public:
  void Init() override {}
  void DeInit() override {}
};

}  // namespace Game
