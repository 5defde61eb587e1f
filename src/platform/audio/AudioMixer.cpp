/*
 * Keeps a tree of mixer groups under one root and a table of named parameters that reach into it.
 * Effective gain and pitch are not cached: each call multiplies the values from a group up to the
 * root, so a change to a parent is heard in the next query. SetFloat and GetFloat go through an
 * exposed name to a group's volume or pitch, or to a free value. FromJson builds all this with the
 * same calls code would use, and returns a complete mixer or null.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"

namespace Platform {

float DecibelsToGain(float db) {
  // The floor gives exactly 0 rather than a tiny gain, so a group set to it is truly mute. Above
  // it, -20 dB gives 10^-1 = 0.1.
  if (!std::isfinite(db) || db <= kSilenceDecibels) return 0;
  return std::pow(10.0f, std::min(db, kMaxDecibels) / 20.0f);
}

float GainToDecibels(float gain) {
  // The logarithm of zero or a negative gain is not finite, so these map to the floor.
  if (!std::isfinite(gain) || gain <= 0) return kSilenceDecibels;
  return std::clamp(20.0f * std::log10(gain), kSilenceDecibels, kMaxDecibels);
}

void AudioMixerGroup::SetVolumeDecibels(float db) {
  if (!std::isfinite(db)) {
    Log::Error("audio mixer {}: volume {} of group {} refused", _mixer.Name(), db, _name);
    return;
  }
  _volumeDb = std::clamp(db, kSilenceDecibels, kMaxDecibels);
}

void AudioMixerGroup::SetPitch(float pitch) {
  if (!std::isfinite(pitch)) {
    Log::Error("audio mixer {}: pitch {} of group {} refused", _mixer.Name(), pitch, _name);
    return;
  }
  // Only the lower end is bounded; a pitch of 0 makes the effective pitch of all groups below it 0
  // as well.
  _pitch = std::max(0.0f, pitch);
}

float AudioMixerGroup::EffectiveGain() const {
  float g = 1;
  // Decibels are converted per level and the gains multiplied, so one group at the silence floor
  // mutes everything under it.
  for (const AudioMixerGroup* x = this; x; x = x->_parent) g *= DecibelsToGain(x->_volumeDb);
  return g;
}

float AudioMixerGroup::EffectivePitch() const {
  float p = 1;
  for (const AudioMixerGroup* x = this; x; x = x->_parent) p *= x->_pitch;
  return p;
}

AudioMixer::AudioMixer(std::string name) : _name(std::move(name)) {
  // The root has no parent, which ends the walks in EffectiveGain and EffectivePitch.
  _groups.push_back(std::make_unique<AudioMixerGroup>(*this, "Master", nullptr));
}

AudioMixerGroup* AudioMixer::AddGroup(const std::string& name, AudioMixerGroup* parent) {
  if (name.empty() || FindGroup(name)) {
    Log::Error("audio mixer {}: group name '{}' refused (empty or in use)", _name, name);
    return nullptr;
  }
  // Groups refer to each other by plain pointer, so a parent owned by another mixer could be
  // destroyed first.
  if (parent && &parent->Mixer() != this) {
    Log::Error("audio mixer {}: parent of group {} belongs to another mixer", _name, name);
    return nullptr;
  }
  // Each group has its own allocation, so pointers handed out earlier survive the growth of the
  // vector.
  _groups.push_back(std::make_unique<AudioMixerGroup>(*this, name, parent ? parent : &Master()));
  return _groups.back().get();
}

AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) const {
  for (const auto& g : _groups)
    if (g->Name() == name) return g.get();
  return nullptr;
}

bool AudioMixer::Expose(const std::string& name, AudioMixerGroup* group, ParameterKind kind) {
  // SetFloat and GetFloat use the group of a volume or pitch parameter without checking it, so a
  // null one must be refused here. A name in use is refused, not replaced.
  if (name.empty() || _parameters.contains(name) || (kind != ParameterKind::Value && !group)) {
    Log::Error("audio mixer {}: parameter '{}' cannot be exposed", _name, name);
    return false;
  }
  _parameters.emplace(name, Parameter{kind, group, 0});
  return true;
}

bool AudioMixer::ExposeValue(const std::string& name, float initial) {
  if (!Expose(name, nullptr, ParameterKind::Value)) return false;
  // A non-finite initial value becomes 0 and still succeeds, whereas SetFloat refuses one.
  _parameters.find(name)->second.value = std::isfinite(initial) ? initial : 0.0f;
  return true;
}

bool AudioMixer::HasParameter(std::string_view name) const { return _parameters.find(name) != _parameters.end(); }

bool AudioMixer::SetFloat(std::string_view name, float value) {
  auto it = _parameters.find(name);
  if (it == _parameters.end()) {
    Log::Error("audio mixer {}: no exposed parameter '{}'", _name, name);
    return false;
  }
  if (!std::isfinite(value)) {
    Log::Error("audio mixer {}: value {} for '{}' refused", _name, value, name);
    return false;
  }
  Parameter& p = it->second;
  switch (p.kind) {
    // The setter clamps, so GetFloat may return a different number from the one set, though the
    // call reports success.
    case ParameterKind::Volume: p.group->SetVolumeDecibels(value); break;
    case ParameterKind::Pitch: p.group->SetPitch(value); break;
    case ParameterKind::Value: p.value = value; break;
  }
  return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& value) const {
  auto it = _parameters.find(name);
  // Unlike SetFloat, an unknown name is not logged, and the caller's value stays as it was.
  if (it == _parameters.end()) return false;
  const Parameter& p = it->second;
  switch (p.kind) {
    case ParameterKind::Volume: value = p.group->VolumeDecibels(); break;
    case ParameterKind::Pitch: value = p.group->Pitch(); break;
    case ParameterKind::Value: value = p.value; break;
  }
  return true;
}

std::unique_ptr<AudioMixer> AudioMixer::FromJson(std::string name, const nlohmann::json& doc, const std::string& source) {
  // Every failure returns through here, and the half-built mixer is freed with its unique_ptr.
  auto fail = [&](const std::string& why) -> std::unique_ptr<AudioMixer> {
    Log::Error("audio mixer {}: {}", source, why);
    return nullptr;
  };
  if (!doc.is_object()) return fail("not a JSON object");
  auto mixer = std::make_unique<AudioMixer>(std::move(name));
  try {
    for (const auto& g : doc.value("groups", nlohmann::json::array())) {
      std::string groupName = g.at("name").get<std::string>();
      std::string parentName = g.value("parent", std::string("Master"));
      // Groups are made in document order, so a parent must be listed before its children. The
      // default parent exists from the constructor on.
      AudioMixerGroup* parent = mixer->FindGroup(parentName);
      if (!parent) return fail("group " + groupName + ": parent " + parentName + " is not defined before it");
      // An entry named Master adjusts the existing root, since AddGroup would refuse the name as
      // taken.
      AudioMixerGroup* group = groupName == "Master" ? &mixer->Master() : mixer->AddGroup(groupName, parent);
      if (!group) return fail("group " + groupName + " is defined twice");
      group->SetVolumeDecibels(g.value("volume", 0.0f));
      group->SetPitch(g.value("pitch", 1.0f));
    }
    // Read after all the groups, so a parameter can name any of them.
    for (const auto& e : doc.value("exposed", nlohmann::json::array())) {
      std::string paramName = e.at("name").get<std::string>();
      std::string kind = e.value("kind", std::string("volume"));
      // A free value needs no group, so it is handled before the required "group" key is read.
      if (kind == "value") {
        if (!mixer->ExposeValue(paramName, e.value("value", 0.0f))) return fail("parameter " + paramName);
        continue;
      }
      AudioMixerGroup* group = mixer->FindGroup(e.at("group").get<std::string>());
      if (!group) return fail("parameter " + paramName + ": unknown group");
      // Anything but "pitch" is taken as volume for the moment; the next check rejects unknown
      // kinds before k is used.
      ParameterKind k = kind == "pitch" ? ParameterKind::Pitch : ParameterKind::Volume;
      if (kind != "pitch" && kind != "volume") return fail("parameter " + paramName + ": unknown kind " + kind);
      if (!mixer->Expose(paramName, group, k)) return fail("parameter " + paramName);
    }
  } catch (const nlohmann::json::exception& ex) {
    // Missing required keys and values of the wrong type end up here and become an ordinary
    // failure.
    return fail(ex.what());
  }
  return mixer;
}

}  // namespace Platform
