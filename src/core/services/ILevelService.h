#pragma once
// A service the level or round holders own but a later area builds (camera
// mover, touch input, boosters, cover services, chunk progress). The holders
// drive it only through these hooks, in their own fixed order.
namespace Game {

class ILevelService {
 public:
  virtual ~ILevelService() = default;
  virtual void Init() {}
  virtual void Update() {}
  virtual void DeInit() {}
};

}  // namespace Game
