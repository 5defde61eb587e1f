#pragma once
// A mixer: a tree of groups under "Master", each with a volume in decibels
// and a pitch multiplier that apply to every source routed to it or to a
// group below it. Exposed parameters give a group's volume (decibels) or
// pitch, or hold a free value, under a name callers set and read.
//
// JSON description (Resources path, see AudioSystem::LoadMixer):
//   {"groups": [{"name": "Music", "parent": "Master", "volume": 0}, ...],
//    "exposed": [{"name": "MusicVolume", "group": "Music", "kind": "volume"},
//                {"name": "HelicopterPitch", "group": "Helicopter", "kind": "pitch"},
//                {"name": "Cutoff", "kind": "value", "value": 10}]}
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace Platform {

inline constexpr float kSilenceDecibels = -80.0f;  // at or below: no sound
inline constexpr float kMaxDecibels = 20.0f;

[[nodiscard]] float DecibelsToGain(float db);
[[nodiscard]] float GainToDecibels(float gain);

class AudioMixer;

class AudioMixerGroup final {
 public:
  AudioMixerGroup(AudioMixer& mixer, std::string name, AudioMixerGroup* parent)
      : _mixer(mixer), _name(std::move(name)), _parent(parent) {}
  AudioMixerGroup(const AudioMixerGroup&) = delete;
  AudioMixerGroup& operator=(const AudioMixerGroup&) = delete;

  [[nodiscard]] const std::string& Name() const noexcept { return _name; }
  [[nodiscard]] AudioMixerGroup* Parent() const noexcept { return _parent; }
  [[nodiscard]] AudioMixer& Mixer() const noexcept { return _mixer; }

  // Clamped to [kSilenceDecibels, kMaxDecibels]; non-finite values are refused.
  void SetVolumeDecibels(float db);
  [[nodiscard]] float VolumeDecibels() const noexcept { return _volumeDb; }
  // At least 0; non-finite values are refused.
  void SetPitch(float pitch);
  [[nodiscard]] float Pitch() const noexcept { return _pitch; }

  // Products over this group and the groups above it.
  [[nodiscard]] float EffectiveGain() const;
  [[nodiscard]] float EffectivePitch() const;

 private:
  AudioMixer& _mixer;
  std::string _name;
  AudioMixerGroup* _parent;
  float _volumeDb = 0;
  float _pitch = 1;
};

class AudioMixer final {
 public:
  enum class ParameterKind { Volume, Pitch, Value };

  explicit AudioMixer(std::string name);
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;
  // Null, with a log line naming the source, for a bad description.
  static std::unique_ptr<AudioMixer> FromJson(std::string name, const nlohmann::json& doc, const std::string& source);

  [[nodiscard]] const std::string& Name() const noexcept { return _name; }
  [[nodiscard]] AudioMixerGroup& Master() noexcept { return *_groups.front(); }
  // Under Master when no parent is given; null (and a log line) for a name in use.
  AudioMixerGroup* AddGroup(const std::string& name, AudioMixerGroup* parent = nullptr);
  [[nodiscard]] AudioMixerGroup* FindGroup(std::string_view name) const;
  [[nodiscard]] const std::vector<std::unique_ptr<AudioMixerGroup>>& Groups() const noexcept { return _groups; }

  // False (and a log line) for a name in use or a missing group.
  bool Expose(const std::string& name, AudioMixerGroup* group, ParameterKind kind);
  bool ExposeValue(const std::string& name, float initial);
  // False, with a log line, for an unknown name or a non-finite value.
  bool SetFloat(std::string_view name, float value);
  bool GetFloat(std::string_view name, float& value) const;
  [[nodiscard]] bool HasParameter(std::string_view name) const;

 private:
  struct Parameter {
    ParameterKind kind = ParameterKind::Value;
    AudioMixerGroup* group = nullptr;
    float value = 0;
  };
  std::string _name;
  std::vector<std::unique_ptr<AudioMixerGroup>> _groups;
  std::map<std::string, Parameter, std::less<>> _parameters;
};

}  // namespace Platform
