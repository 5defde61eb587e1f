/*
 * Two level-start steps for a cover level played in a live event. The first puts one cover chunk
 * under the game root, runs the ordinary cover set-up on it as a nested step, then counts
 * level-timer ticks before it finishes. The second opens the level bar and fills it from the
 * event's wave and level and the cover pattern's checkpoints. A step hands control on by calling
 * Finish(); where the first returns from a logged failure without that call, the level start goes
 * no further.
 */
#include "flow/sequence/EventCoverElements.h"

#include <numeric>
#include <string>
#include <utility>

#include "chunks/blocks/ChunkEditor.h"
#include "core/data/Var.h"
#include "core/remote/RemoteConfigWrapper.h"
#include "core/scene/Data.h"
#include "core/services/LevelServices.h"
#include "core/time/Timer.h"
#include "cover/level/CoverLevelConfig.h"
#include "cover/level/CoverPatternController.h"
#include "cover/runners/RunnerController.h"
#include "flow/level/LevelConfigWrapper.h"
#include "flow/sequence/CoverElements.h"
#include "meta/events/EventUtils.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "ui/framework/ScreenManager.h"
#include "ui/hud/LevelBar.h"

namespace Game::LevelSequence {

// The result depends on seed and count alone, so every level that passes the same pair gets the
// same order. Swapping keeps each index exactly once. A negative count gives an empty list. The
// drawn number is used directly as an index, which relies on Range leaving out its upper bound.
std::vector<int> EventCoverChunkOrder(int32_t seed, int count) {
  std::vector<int> order(static_cast<size_t>(std::max(count, 0)));
  std::iota(order.begin(), order.end(), 0);
  // The step through uint32_t keeps a negative seed from being sign-extended: -1 becomes
  // 4294967295 rather than the largest 64-bit value.
  Platform::RandomGenerator random(static_cast<uint64_t>(static_cast<uint32_t>(seed)));
  // Deliberately the biased shuffle: the event's levels have always been
  // dealt this way, and a different deal would move a running event's chunks.
  for (size_t i = 0; i < order.size(); ++i) std::swap(order[i], order[static_cast<size_t>(random.Range(0, count))]);
  return order;
}

EventCoverGenerationElement::EventCoverGenerationElement() = default;
EventCoverGenerationElement::~EventCoverGenerationElement() { StopListening(); }

// True means the cover set-up may run, even if nothing was built here; false means a failure was
// logged and the sequence must stop.
bool EventCoverGenerationElement::InstantiateEventLevel() {
  Platform::Transform* gameRoot = DataStorage::Data::SceneLinks().GameRoot.Get();
  if (!gameRoot) return true;  // the set-up reports the scene's missing parts
  // A root that already has a child is taken to hold the level, so no second chunk is put beside
  // it.
  if (gameRoot->ChildCount() > 0) return true;
  ChunkSaveSystem::TextAssetLink chosen;
  const int32_t debugIndex = DataStorage::Data::Preferences().DebugCoverLevelIndex();
  auto levels = CoverLevelConfig::Load();
  // A debug index inside the list picks from all cover levels and bypasses both the event's chunk
  // type and the shuffle. A negative or too large index falls through to the event's choice.
  if (debugIndex >= 0 && levels && debugIndex < static_cast<int32_t>(levels->Levels.size())) {
    chosen = levels->Levels[static_cast<size_t>(debugIndex)];
  } else {
    const std::vector<std::string> types = Meta::EventUtils::GetCurrentLevelChunksType();
    const auto& config = LevelConfigWrapper::Instance().GetLevelsConfig();
    const std::vector<ChunkSaveSystem::TextAssetLink> links =
        config && !types.empty() ? config->EventLevels.GetPatterns(types.front()) : std::vector<ChunkSaveSystem::TextAssetLink>{};
    if (links.empty()) {
      Platform::Log::Error("Level start: {}: the event level's chunk type \"{}\" names no cover chunk; the sequence stops",
                           Name(), types.empty() ? std::string{} : types.front());
      return false;
    }
    // links is not empty here, so the modulo below never divides by zero.
    const std::vector<int> order = EventCoverChunkOrder(Var::EventRandomSeed(), static_cast<int>(links.size()));
    // The running level number walks through the shuffled order and wraps round. With 5 links and
    // index 7, 7 % 5 = 2 picks links[order[2]]; index 12 picks the same chunk again. A negative
    // index counts as 0.
    const int k = std::max(0, Meta::EventUtils::GetTotalLevelIndex());
    chosen = links[static_cast<size_t>(order[static_cast<size_t>(k) % order.size()])];
  }
  std::shared_ptr<const Platform::BytesAsset> asset = chosen.Load();
  ChunkSaveSystem::ChunkBuildResult built =
      asset ? ChunkSaveSystem::ChunkEditor::InstantiateChunk(*asset, gameRoot) : ChunkSaveSystem::ChunkBuildResult{};
  if (!asset || !built.Ok()) {
    Platform::Log::Error("Level start: {}: the event cover level \"{}\" does not build{}{}; the sequence stops", Name(),
                         chosen.GetName(), asset ? ": " : "", asset ? built.error : std::string{});
    return false;
  }
  return true;
}

void EventCoverGenerationElement::Start(LevelSequenceContext& context) {
  if (!InstantiateEventLevel()) return;
  // With the chunk under the game root, the cover set-up takes it as the level.
  _setUp = std::make_unique<CoverGenerationElement>();
  _setUpDone = false;
  // The handler has to be in place before the nested Start(), because the flag is read as soon as
  // that call returns.
  _setUp->Finished().Add(Handler<>::Bind(*this, [this] { _setUpDone = true; }));
  _setUp->Start(context);
  if (!_setUpDone) return;  // logged by the set-up; the list stops here
  Timer* timer = LevelServices::Timer();
  if (!timer) {
    Platform::Log::Error("Level start: {}: the scene has no level timer; finished without waiting", Name());
    Finish();
    return;
  }
  _currentFrame = 0;
  timer->AddUpdateListener(*this, &EventCoverGenerationElement::OnUpdate);
  _listening = true;
}

void EventCoverGenerationElement::OnUpdate() {
  // With kWaitingFrames at 2, the first tick counts to 1 and returns; the second reaches 2 and
  // finishes.
  if (++_currentFrame < kWaitingFrames) return;
  // The listener goes first, because Finish() can start the following steps inside this call and
  // no later tick may finish this step again.
  StopListening();
  Finish();
}

// Reached from both the last tick and the destructor; the flag turns the second call into a no-op.
void EventCoverGenerationElement::StopListening() {
  if (!_listening) return;
  _listening = false;
  if (Timer* timer = LevelServices::Timer()) timer->RemoveUpdateListener(*this, &EventCoverGenerationElement::OnUpdate);
}

void EventCoverLevelBarElement::Start(LevelSequenceContext&) {
  UI::ScreenManager* screens = UI::ScreenManager::Instance();
  auto* bar = screens ? dynamic_cast<UI::LevelBar*>(screens->Show(UIScreens::LevelBar)) : nullptr;
  if (!bar) {
    Platform::Log::Error("Level start: {}: the level bar did not open; the level plays without it", Name());
    Finish();
    return;
  }
  DataStorage::SceneLinks::CoverModeSceneLinks* cover = DataStorage::Data::SceneLinks().Cover();
  CoverPatternController* pattern = cover ? cover->PatternController() : nullptr;
  bar->SetEventLevel(Meta::EventUtils::GetCurrentWave(), Meta::EventUtils::GetCurrentLevelInWave());
  // Checkpoints divide the level, so 3 of them make 4 floors; without a pattern controller the bar
  // shows a single floor.
  bar->SetFloors(pattern ? static_cast<int>(pattern->Checkpoints().size()) + 1 : 1);
  bar->SetProgress(Var::CurrentCoverCheckpoint());
  bar->ShowLevelLabel();
  if (!Configs::RemoteConfigWrapper::CoverShieldsActive()) bar->TurnOffShieldsIcon();
  Finish();
}

}  // namespace Game::LevelSequence
