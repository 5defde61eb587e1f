#pragma once
// Sound effects made from simple synthesis, for clips built in code and for
// the sfxgen tool: layers of tones, frequency sweeps and noise bursts, each
// with a delay, an attack and a fall-off to silence, summed into one clip.
// JSON recipe (one effect):
//   {"sampleRate": 44100,
//    "layers": [{"wave": "noise", "duration": 0.15, "volume": 0.8, "attack": 0.002},
//               {"wave": "square", "from": 900, "to": 120, "duration": 0.12, "delay": 0.01}]}
// waves: sine, square, triangle, saw, noise; "from"/"to" in Hz ("to" defaults
// to "from": a steady tone); times in seconds.
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace Platform::Synth {

enum class Wave { Sine, Square, Triangle, Saw, Noise };

inline constexpr int kDefaultSampleRate = 44100;
inline constexpr float kMaxDuration = 10.0f;  // seconds per layer; longer is cut

struct Layer {
  Wave wave = Wave::Sine;
  float fromHz = 440;
  float toHz = 440;  // sweeps move exponentially from fromHz to toHz
  float duration = 0.2f;
  float delay = 0;
  float volume = 0.5f;
  float attack = 0.005f;
};

struct Recipe {
  int sampleRate = kDefaultSampleRate;
  std::vector<Layer> layers;
  uint64_t seed = 1;  // noise is deterministic per seed
};

// Mono clip; the sum is scaled down if it would clip.
std::shared_ptr<AudioClip> Render(const Recipe& recipe, const std::string& name);
// Null, with a log line naming `source`, for a bad recipe.
std::optional<Recipe> ParseRecipe(const nlohmann::json& doc, const std::string& source);

// Shorthands for clips made in code.
std::shared_ptr<AudioClip> Tone(float hz, float seconds, float volume = 0.5f, int sampleRate = kDefaultSampleRate);
std::shared_ptr<AudioClip> Silence(float seconds, int sampleRate = kDefaultSampleRate);

}  // namespace Platform::Synth
