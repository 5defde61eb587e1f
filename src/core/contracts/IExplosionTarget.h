#pragma once
// A level prop that reacts to an explosion; its object carries the
// "ITargetExplosion" tag so the blast finds it.
namespace Game {

class Explosive;

class IExplosionTarget {
 public:
  virtual ~IExplosionTarget() = default;
  // explosionRadius is what the caller hands over (the explosion manager
  // passes 1000000); the prop reads force, radius and centre from the bomb.
  virtual void Explode(Explosive& bomb, float explosionRadius) = 0;
};

}  // namespace Game
