#pragma once
// Sound data: float samples in [-1, 1], interleaved by channel. Clips come
// from WAV files in the assets (Resources::Load<AudioClip>("Audio/Clips/shot")
// reads assets/Audio/Clips/shot.wav once the audio system is up) or are made
// in code (see Synth.h). A file that cannot be decoded gives an empty clip,
// which plays as silence and ends at once.
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Platform {

class AudioClip final {
 public:
  AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);
  // A clip of no length, standing in for one that could not be read.
  static std::shared_ptr<AudioClip> Empty(std::string name);

  [[nodiscard]] const std::string& Name() const noexcept { return _name; }
  [[nodiscard]] int SampleRate() const noexcept { return _sampleRate; }
  [[nodiscard]] int Channels() const noexcept { return _channels; }
  [[nodiscard]] size_t Frames() const noexcept { return _frames; }
  [[nodiscard]] double Length() const noexcept { return static_cast<double>(_frames) / _sampleRate; }
  [[nodiscard]] std::span<const float> Samples() const noexcept { return _samples; }
  [[nodiscard]] bool IsEmpty() const noexcept { return _frames == 0; }

 private:
  std::string _name;
  int _sampleRate;
  int _channels;
  size_t _frames;
  std::vector<float> _samples;
};

}  // namespace Platform
