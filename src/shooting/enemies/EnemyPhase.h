#pragma once
// One attention-and-shooting phase of an enemy, in progress fractions.
namespace Game {

struct EnemyPhase {
  float _attentionPercent = 0;
  float _startShootPercent = 0;
  float _endShootPercent = 0;
  float _shootDelta = 0;
};

}  // namespace Game
