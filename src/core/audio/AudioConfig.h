#pragma once
// The audio configuration asset ("Configs/AudioConfig"): the master mixer
// (a mixer description's resource path) with the names of its exposed
// parameters, and the levels (decibels) and timings of music and helicopter.
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/animation/AnimationCurve.h"

namespace Platform {
class AudioMixer;
}

namespace Game {

class AudioConfig final {
 public:
  static inline constexpr const char* kResourcePath = "Configs/AudioConfig";

  // The mixer, loaded on first need; null (logged by the loader) when missing.
  [[nodiscard]] Platform::AudioMixer* MasterMixer() const;
  [[nodiscard]] const std::string& MasterMixerPath() const noexcept { return _masterMixer; }
  [[nodiscard]] const std::string& MusicVolumeTag() const noexcept { return _musicVolumeTag; }
  [[nodiscard]] const std::string& MainThemeTag() const noexcept { return _mainThemeTag; }
  [[nodiscard]] const std::string& SoundVolumeTag() const noexcept { return _soundVolumeTag; }
  [[nodiscard]] float MuteValue() const noexcept { return _muteValue; }
  [[nodiscard]] float HelicopterSoundMenu() const noexcept { return _helicopterSoundMenu; }
  [[nodiscard]] float HelicopterSoundGame() const noexcept { return _helicopterSoundGame; }
  [[nodiscard]] float HelicopterSoundFly() const noexcept { return _helicopterSoundFly; }
  [[nodiscard]] float HelicopterSoundChangeTime() const noexcept { return _helicopterSoundChangeTime; }
  [[nodiscard]] const Platform::AnimationCurve& TimescaleToHelicopterPitch() const noexcept {
    return _timescaleToHelicopterPitch;
  }
  [[nodiscard]] float MusicSoundDefault() const noexcept { return _musicSoundDefault; }
  [[nodiscard]] float MusicSoundQuiet() const noexcept { return _musicSoundQuiet; }
  [[nodiscard]] float MusicDefaultCutoff() const noexcept { return _musicDefaultCutoff; }
  [[nodiscard]] float MusicQuietCutoff() const noexcept { return _musicQuietCutoff; }
  [[nodiscard]] float MusicSoundChangeTime() const noexcept { return _musicSoundChangeTime; }

 private:
  friend void from_json(const nlohmann::json& doc, AudioConfig& config);
  std::string _masterMixer;
  std::string _musicVolumeTag;
  std::string _mainThemeTag;
  std::string _soundVolumeTag;
  float _muteValue = 0;
  float _helicopterSoundMenu = 0;
  float _helicopterSoundGame = 0;
  float _helicopterSoundFly = 0;
  float _helicopterSoundChangeTime = 0.3f;
  Platform::AnimationCurve _timescaleToHelicopterPitch;
  float _musicSoundDefault = 0;
  float _musicSoundQuiet = 0;
  float _musicDefaultCutoff = 10;
  float _musicQuietCutoff = 8500;
  float _musicSoundChangeTime = 0.3f;
};

// Missing fields keep the defaults above; a field of the wrong kind is logged
// and keeps its default.
void from_json(const nlohmann::json& doc, AudioConfig& config);

}  // namespace Game
