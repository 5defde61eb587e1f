/*
 * Reads the audio configuration from JSON and finds its mixer. Reading resets everything to
 * defaults and then overlays one field at a time, so a bad entry costs only itself. The object
 * keeps just the mixer's path; each request for the mixer goes to the audio system.
 */
#include "core/audio/AudioConfig.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/audio/AudioSystem.h"
#include "platform/engine/Log.h"

namespace Game {

namespace {

void ReadFloat(const nlohmann::json& doc, const char* key, float& out) {
  auto it = doc.find(key);
  if (it == doc.end()) return;
  // The type is tested first, because converting a text to a number would throw.
  if (!it->is_number() || !std::isfinite(it->get<double>())) {
    Platform::Log::Error("{}: \"{}\" is not a number; default {} kept", AudioConfig::kResourcePath, key, out);
    return;
  }
  out = it->get<float>();
}

// An ignored text stays empty; for the mixer path that means no mixer at all.
void ReadString(const nlohmann::json& doc, const char* key, std::string& out) {
  auto it = doc.find(key);
  if (it == doc.end()) return;
  if (!it->is_string()) {
    Platform::Log::Error("{}: \"{}\" is not a text; ignored", AudioConfig::kResourcePath, key);
    return;
  }
  out = it->get<std::string>();
}

}  // namespace

Platform::AudioMixer* AudioConfig::MasterMixer() const {
  // Null without a path or an engine, so callers must check the result.
  if (_masterMixer.empty() || !Platform::Engine::Exists()) return nullptr;
  return Platform::AudioSystem::Ensure().LoadMixer(_masterMixer);
}

void from_json(const nlohmann::json& doc, AudioConfig& c) {
  // Clears values from an earlier read, so a reused object does not mix two documents.
  c = AudioConfig{};
  if (!doc.is_object()) {
    Platform::Log::Error("{}: not an object; defaults used", AudioConfig::kResourcePath);
    return;
  }
  ReadString(doc, "masterMixer", c._masterMixer);
  ReadString(doc, "musicVolumeTag", c._musicVolumeTag);
  ReadString(doc, "mainThemeTag", c._mainThemeTag);
  ReadString(doc, "soundVolumeTag", c._soundVolumeTag);
  ReadFloat(doc, "muteValue", c._muteValue);
  ReadFloat(doc, "helicopterSoundMenu", c._helicopterSoundMenu);
  ReadFloat(doc, "helicopterSoundGame", c._helicopterSoundGame);
  ReadFloat(doc, "helicopterSoundFly", c._helicopterSoundFly);
  ReadFloat(doc, "helicopterSoundChangeTime", c._helicopterSoundChangeTime);
  ReadFloat(doc, "musicSoundDefault", c._musicSoundDefault);
  ReadFloat(doc, "musicSoundQuiet", c._musicSoundQuiet);
  ReadFloat(doc, "musicDefaultCutoff", c._musicDefaultCutoff);
  ReadFloat(doc, "musicQuietCutoff", c._musicQuietCutoff);
  ReadFloat(doc, "musicSoundChangeTime", c._musicSoundChangeTime);
  if (auto it = doc.find("timescaleToHelicopterPitch"); it != doc.end()) {
    try {
      // The conversion finishes before the assignment, so a throw leaves the default curve in
      // place and the fields read above intact.
      c._timescaleToHelicopterPitch = it->get<Platform::AnimationCurve>();
    } catch (const nlohmann::json::exception& e) {
      Platform::Log::Error("{}: bad \"timescaleToHelicopterPitch\" ({}); no pitch curve", AudioConfig::kResourcePath,
                           e.what());
    }
  }
}

}  // namespace Game
