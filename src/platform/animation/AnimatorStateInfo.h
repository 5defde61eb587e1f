#pragma once
// What an animator layer is playing, as answered by the animator's queries.
// A copy: it stays valid after the animator changes state or controller.
#include <cstdint>
#include <string_view>

#include "platform/animation/AnimatorHash.h"

namespace Platform {

struct AnimatorStateInfo {
  int32_t shortNameHash = 0;  // StringToHash("Idle")
  int32_t fullPathHash = 0;   // StringToHash("Base Layer.Idle")
  int32_t tagHash = 0;
  // 0 at the start of the state, 1 at its end; keeps growing past 1 (a loop
  // state's whole part counts its loops, a one-shot state holds its last pose).
  float normalizedTime = 0;
  float length = 0;  // seconds of one pass at speed 1
  float speed = 0;   // the state's speed times its speed parameter
  bool loop = false;
  bool valid = false;  // false when the layer plays nothing

  // True for the state's own name or "<layer>.<state>".
  [[nodiscard]] bool IsName(std::string_view name) const noexcept {
    if (!valid) return false;
    const int32_t h = StringToHash(name);
    return h == shortNameHash || h == fullPathHash;
  }
  [[nodiscard]] bool IsTag(std::string_view tag) const noexcept { return valid && StringToHash(tag) == tagHash; }
};

}  // namespace Platform
