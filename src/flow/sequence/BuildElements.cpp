/*
 * Level-start steps that do their work in Start and call Finish, at once or from a callback, to
 * let the sequence go on; a return without Finish halts it. DefaultPatternsElement needs the
 * context's current level, which CoverInitElement sets, and leaves the pattern configuration and
 * random pattern level there for later steps. The other steps write to Var, the switches or the
 * render settings.
 */
#include "flow/sequence/BuildElements.h"

#include <algorithm>

#include "core/data/Var.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/scene/Data.h"
#include "core/settings/GlobalSettings.h"
#include "flow/backdrop/BackgroundSwitcher.h"
#include "flow/level/LevelConfigWrapper.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/tween/Tweens.h"

namespace Game::LevelSequence {

void DefaultClearReviveElement::Start(LevelSequenceContext&) {
  Var::SetLastBossHealth(0);
  Var::SetHealthList(std::vector<PersistentHealth>{});
  Finish();
}

void DefaultPatternsElement::Start(LevelSequenceContext& context) {
  const int32_t* level = context.CurrentLevel.Get(Name());
  if (!level) return;
  LevelConfigWrapper& levels = LevelConfigWrapper::Instance();
  std::optional<LevelPatterns> patterns = levels.GetPatterns(*level);
  if (!patterns) {
    Platform::Log::Error("Level start: level {} has no pattern configuration (levels configuration missing); "
                         "the sequence stops",
                         *level);
    return;
  }
  // Sent after GetPatterns, since that call may switch the world the backdrop belongs to.
  GlobalEventDispatcher::Instance().Dispatch(BackgroundSwitcher::UpdateWorldBackgroundEvent{});
  context.PatternsConfig.Set(std::move(*patterns));
  // Counts from the end of the tutorial patterns: with 10 of them, level 12 gives 2 and level 7
  // gives 0.
  context.RandomPatternLevel.Set(std::max(0, *level - levels.GetTutorialPatternsCount()));
  Finish();
}

void DefaultSkyboxElement::Start(LevelSequenceContext&) {
  const auto& world = DataStorage::Data::LevelState().World();
  if (!world) {
    Platform::Log::Error("Level start: no current world; the scene keeps its sky and fog");
  } else {
    Platform::RenderSettings& settings = Platform::Engine::Current().Rendering().settings;
    settings.skyboxMaterial = world->SkyboxLink.ResourcePath();
    settings.fogColor = world->FogColor;
    settings.fogStart = world->FogStart;
    settings.fogEnd = world->FogEnd;
  }
  Finish();
}

void StartImmediatelyPostGenerationElement::Start(LevelSequenceContext&) {
  GlobalSettings::Switches.StartImmediately = false;
  Finish();
}

void CoverInitElement::Start(LevelSequenceContext& context) {
  Var::SetIsRevived(false);
  context.CurrentLevel.Set(Var::CurrentLevel());
  Finish();
}

// The pending callback holds this, so the wait must be killed before the step is freed.
CoverDelayElement::~CoverDelayElement() { _wait.Kill(); }

void CoverDelayElement::Start(LevelSequenceContext&) {
  _wait = Platform::Tweens::CreateSequence();
  _wait.AppendInterval(_delay).AppendCallback([this] { Finish(); });
}

}  // namespace Game::LevelSequence
