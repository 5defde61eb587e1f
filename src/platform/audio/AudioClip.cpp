/*
 * Brings raw samples into a form players can index without checks: a positive rate and channel
 * count, whole frames and finite values in range.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"

namespace Platform {

namespace {
inline constexpr int kFallbackSampleRate = 44100;
}

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : _name(std::move(name)), _sampleRate(sampleRate), _channels(channels), _samples(std::move(samples)) {
  // Must come first, as the channel count divides below.
  if (_sampleRate <= 0 || _channels <= 0) {
    Log::Error("audio clip {}: {} Hz, {} channels refused; it stays silent", _name, _sampleRate, _channels);
    _sampleRate = kFallbackSampleRate;
    _channels = 1;
    _samples.clear();
  }
  // Cuts an incomplete last frame: 7 stereo samples become 6, giving 3 frames.
  _samples.resize(_samples.size() - _samples.size() % static_cast<size_t>(_channels));
  for (float& s : _samples) s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
  _frames = _samples.size() / static_cast<size_t>(_channels);
}

std::shared_ptr<AudioClip> AudioClip::Empty(std::string name) {
  return std::make_shared<AudioClip>(std::move(name), kFallbackSampleRate, 1, std::vector<float>{});
}

}  // namespace Platform
