#pragma once
// Switch between the normal and the quiet music mix. Kept for callers that
// name the mix; the quiet mix is reached by easing the main theme's level,
// so choosing a type changes nothing here.
#include <memory>

#include "core/audio/AudioConfig.h"

namespace Game {

class MusicController final {
 public:
  enum class SoundType { Normal = 1, Quiet = 2 };
  void SetSoundType(SoundType /*type*/) {}
};

}  // namespace Game
