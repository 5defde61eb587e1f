#pragma once
// Layer numbers, layer masks and tag names the game's code relies on. Chunk
// files, templates and physics queries all use these values, so they are
// written once here.
#include <cstdint>

namespace Game {

// Engine layer numbers.
enum class Layers : int {
  Default = 0,
  IgnoreRaycast = 2,
  Ui = 5,
  UIAlwaysOn = 11,
  Enemy = 12,
  Hostage = 14,
  Player = 15,
  Explosive = 16,
  Hard = 18,
  Soft = 19,
  HardCustomInteraction = 20,
  SoftCustomInteraction = 21,
  Shield = 22,
};

[[nodiscard]] constexpr int LayerIndex(Layers layer) noexcept { return static_cast<int>(layer); }

// Layer masks (bit n set for layer n).
struct LayerMaskCustom final {
  LayerMaskCustom() = delete;
  static constexpr int32_t Default = 1;
  static constexpr int32_t Ui = 32;
  static constexpr int32_t UIAlwaysOn = 2048;
  static constexpr int32_t Enemy = 4096;
  static constexpr int32_t Hostage = 16384;
  static constexpr int32_t Character = 20480;  // Enemy | Hostage
  static constexpr int32_t Player = 32768;
  static constexpr int32_t Explosive = 65536;
  static constexpr int32_t Hard = 262144;
  static constexpr int32_t Soft = 524288;
  static constexpr int32_t HardCustomInteraction = 1048576;
  static constexpr int32_t SoftCustomInteraction = 2097152;
  static constexpr int32_t HardAll = 1310720;  // Hard | HardCustomInteraction
  static constexpr int32_t Shield = 4194304;
  static constexpr int32_t Support = 3932161;
  static constexpr int32_t CoverModeFloor = 3407872;
};

static_assert(LayerMaskCustom::Character == (LayerMaskCustom::Enemy | LayerMaskCustom::Hostage));
static_assert(LayerMaskCustom::HardAll == (LayerMaskCustom::Hard | LayerMaskCustom::HardCustomInteraction));
static_assert(LayerMaskCustom::Enemy == (1 << LayerIndex(Layers::Enemy)));
static_assert(LayerMaskCustom::Shield == (1 << LayerIndex(Layers::Shield)));

// Tag names used by code.
struct Tags final {
  Tags() = delete;
  static constexpr const char* ITargetExplosion = "ITargetExplosion";
  static constexpr const char* KillableRagdoll = "KillableRagdoll";
  static constexpr const char* RunningAgent = "RunningAgent";
  static constexpr const char* Floor = "Floor";
};

}  // namespace Game
