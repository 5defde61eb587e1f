#pragma once
// What a pooled effect asks of each of its particle systems: a burst of
// particles when it is handed out, and no particles left when it goes back.
namespace Game {

class IParticleEmitter {
 public:
  virtual ~IParticleEmitter() = default;
  virtual void Emit(int count) = 0;
  virtual void Clear() = 0;
};

}  // namespace Game
