/*
 * Counts frames over windows of unscaled time and writes the rate to a text label on the same
 * object. While a game is started, each window also adds one sample to a band, and the label shows
 * the bands as percentages before the rate.
 */
#include "flow/loading/FpsCounterUi.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <iterator>

#include "core/scene/Data.h"
#include "core/scene/LevelState.h"
#include "core/settings/GlobalSettings.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace Game {

void FpsCounterUi::Awake() {
  _fpsLabel = GetGameObject().GetComponent<Platform::Text>();
  _stringBuilder.reserve(64);
}

void FpsCounterUi::Update() {
  Platform::Text* label = _fpsLabel.GetAlive();
  if (!label) return;
  if (!GlobalSettings::Switches.FpsEnabled) {
    label->SetEnabled(false);
    return;
  }
  label->SetEnabled(true);
  ++_countFrames;
  _updateTextTimer += Platform::Time::UnscaledDeltaTime();
  if (_updateTextTimer <= _updateTextTimeout) return;
  // Divides by the real window length, which runs slightly over the timeout: 60 frames in 1.02 s
  // give 58.8.
  const float fps = static_cast<float>(_countFrames) / _updateTextTimer;
  if (DataStorage::Data::LevelState().GameStarted) {
    // The clamp keeps the index within the six bands: 47.3 falls in band 4, and 75 becomes 59.9
    // and falls in band 5.
    ++_samples[static_cast<size_t>(std::floor(std::clamp(fps, 0.0f, 59.9f) * 0.1f))];
    ++_totalSamples;
  }
  // Skipped until a sample exists, which avoids dividing by zero. Integer division rounds down, so
  // 1 of 3 shows as 33.
  if (_totalSamples > 0)
    for (int s : _samples) fmt::format_to(std::back_inserter(_stringBuilder), "{} ", s * 100 / _totalSamples);
  fmt::format_to(std::back_inserter(_stringBuilder), "{:.1f}", fps);
  label->SetText(_stringBuilder);
  _stringBuilder.clear();
  _countFrames = 0;
  _updateTextTimer = 0;
}

}  // namespace Game
