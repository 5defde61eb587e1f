/*
 * Renders sound effects into mono clips by summing layers of oscillators. ParseRecipe turns JSON
 * into a checked Recipe, and Render turns a Recipe into samples. Tone builds a one-layer recipe in
 * code and goes straight to Render, which therefore clamps the layer values itself; Silence makes
 * its clip directly. One noise state runs through all layers of a render, so their order affects
 * the noise they get.
 */
#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/Log.h"

namespace Platform::Synth {

namespace {

inline constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// Expects phase in [0, 1), one full cycle, and answers within [-1, 1]. The triangle starts at its
// top: phase 0 gives 1, 0.5 gives -1. Only the noise wave changes the noise state.
float Oscillator(Wave wave, float phase, uint64_t& noise) {
  switch (wave) {
    case Wave::Sine: return std::sin(kTwoPi * phase);
    case Wave::Square: return phase < 0.5f ? 1.0f : -1.0f;
    case Wave::Triangle: return 4.0f * std::fabs(phase - 0.5f) - 1.0f;
    case Wave::Saw: return 2.0f * phase - 1.0f;
    case Wave::Noise: {
      noise ^= noise << 13;  // xorshift64
      noise ^= noise >> 7;
      noise ^= noise << 17;
      // The top 24 bits divided by 2^23 lie in [0, 2), so the result lies in [-1, 1).
      return static_cast<float>(noise >> 40) / static_cast<float>(1 << 23) - 1.0f;
    }
  }
  return 0;
}

bool ParseWave(const std::string& s, Wave& out) {
  static const std::pair<const char*, Wave> kWaves[] = {
      {"sine", Wave::Sine}, {"square", Wave::Square}, {"triangle", Wave::Triangle}, {"saw", Wave::Saw}, {"noise", Wave::Noise}};
  for (auto& [name, w] : kWaves)
    if (s == name) {
      out = w;
      return true;
    }
  return false;
}

}  // namespace

std::shared_ptr<AudioClip> Render(const Recipe& recipe, const std::string& name) {
  const int rate = recipe.sampleRate > 0 ? recipe.sampleRate : kDefaultSampleRate;
  float total = 0;
  // The clip lasts until the latest layer end: one of 0.15 s and one of 0.12 s delayed by 0.01 s
  // need 0.15 s.
  for (const Layer& l : recipe.layers) total = std::max(total, std::max(0.0f, l.delay) + std::clamp(l.duration, 0.0f, kMaxDuration));
  std::vector<float> out(static_cast<size_t>(std::ceil(total * static_cast<float>(rate))), 0.0f);
  // Xorshift never leaves a state of 0, so a zero seed would give constant noise.
  uint64_t noise = recipe.seed ? recipe.seed : 1;
  for (const Layer& l : recipe.layers) {
    const float duration = std::clamp(l.duration, 0.0f, kMaxDuration);
    if (duration <= 0) continue;
    const size_t start = static_cast<size_t>(std::max(0.0f, l.delay) * static_cast<float>(rate));
    const size_t count = static_cast<size_t>(duration * static_cast<float>(rate));
    const float attack = std::clamp(l.attack, 0.0f, duration);
    // At least 1 Hz, which keeps the ratio and the power below defined.
    const float from = std::max(1.0f, l.fromHz), to = std::max(1.0f, l.toHz);
    float phase = 0;
    // The second test guards the buffer's end, since start, count and total are rounded
    // separately.
    for (size_t i = 0; i < count && start + i < out.size(); ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(rate);
      // Equal times give equal ratios: from 900 to 120 Hz the midpoint is about 329 Hz, not 510.
      const float hz = from * std::pow(to / from, t / duration);
      float env = attack > 0 && t < attack ? t / attack : 1.0f;
      // The floor on the divisor covers an attack that fills the whole duration.
      const float rest = 1.0f - (t - attack) / std::max(duration - attack, 1e-6f);
      // The fall is squared: halfway through it the level is 0.25. With no attack the layer starts
      // at full level.
      if (t >= attack) env = std::clamp(rest, 0.0f, 1.0f) * std::clamp(rest, 0.0f, 1.0f);
      out[start + i] += Oscillator(l.wave, phase, noise) * env * std::clamp(l.volume, 0.0f, 1.0f);
      // Adding up the phase step by step keeps the wave continuous while the frequency sweeps.
      phase += hz / static_cast<float>(rate);
      phase -= std::floor(phase);
    }
  }
  float peak = 0;
  for (float s : out) peak = std::max(peak, std::fabs(s));
  // Only loud sums are scaled, which keeps the balance between layers: at a peak of 1.6, a sample
  // of 0.8 becomes 0.5. Quieter clips keep their level.
  if (peak > 1.0f)
    for (float& s : out) s /= peak;
  return std::make_shared<AudioClip>(name, rate, 1, std::move(out));
}

std::optional<Recipe> ParseRecipe(const nlohmann::json& doc, const std::string& source) {
  auto fail = [&](const std::string& why) -> std::optional<Recipe> {
    Log::Error("sound recipe {}: {}", source, why);
    return std::nullopt;
  };
  if (!doc.is_object()) return fail("not a JSON object");
  Recipe r;
  try {
    // A missing key takes its default, but a value of the wrong type throws, as does a missing
    // "layers" below; the catch turns both into a logged failure.
    r.sampleRate = doc.value("sampleRate", kDefaultSampleRate);
    r.seed = doc.value("seed", uint64_t{1});
    if (r.sampleRate < 8000 || r.sampleRate > 192000) return fail("sampleRate out of range");
    const auto& layers = doc.at("layers");
    if (!layers.is_array() || layers.empty()) return fail("\"layers\" must be a non-empty list");
    for (const auto& j : layers) {
      Layer l;
      if (!ParseWave(j.value("wave", std::string("sine")), l.wave)) return fail("unknown wave " + j.value("wave", std::string()));
      l.fromHz = j.value("from", 440.0f);
      l.toHz = j.value("to", l.fromHz);
      l.duration = j.value("duration", 0.2f);
      l.delay = j.value("delay", 0.0f);
      l.volume = j.value("volume", 0.5f);
      l.attack = j.value("attack", 0.005f);
      for (float v : {l.fromHz, l.toHz, l.duration, l.delay, l.volume, l.attack})
        if (!std::isfinite(v) || v < 0) return fail("layer values must be finite and not negative");
      // Zero passes the check above, yet Render would skip such a layer without a word.
      if (l.duration <= 0) return fail("layer duration must be above 0");
      r.layers.push_back(l);
    }
  } catch (const nlohmann::json::exception& e) {
    return fail(e.what());
  }
  return r;
}

std::shared_ptr<AudioClip> Tone(float hz, float seconds, float volume, int sampleRate) {
  Recipe r;
  r.sampleRate = sampleRate;
  r.layers.push_back(Layer{Wave::Sine, hz, hz, seconds, 0, volume, 0.005f});
  return Render(r, fmt::format("tone {} Hz", hz));
}

std::shared_ptr<AudioClip> Silence(float seconds, int sampleRate) {
  size_t n = static_cast<size_t>(std::max(0.0f, seconds) * static_cast<float>(sampleRate));
  return std::make_shared<AudioClip>("silence", sampleRate, 1, std::vector<float>(n, 0.0f));
}

}  // namespace Platform::Synth
