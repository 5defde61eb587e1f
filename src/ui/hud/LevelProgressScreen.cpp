/*
 * Works out which levels share a stage with a given level and lays them out as a centred row of
 * map points. A request goes through ShowProgress, which stores where it came from and asks the
 * screen manager to show the screen; Show then computes the layout, subscribes to the closing
 * events and creates points if the stage has a boss. Close undoes the subscriptions, so the two
 * must stay paired. The origin flag and IsShowed are static, shared by the class and not held per
 * screen.
 */
#include "ui/hud/LevelProgressScreen.h"

#include <algorithm>

#include "core/levels/StagePosition.h"
#include "core/data/Var.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/events/HudEvents.h"
#include "core/remote/RemoteConfigWrapper.h"
#include "ui/framework/LevelFlowLink.h"
#include "ui/framework/ScreenManager.h"
#include "ui/map/MainMenuMapPoint.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/ui/RectTransform.h"

namespace UI {

using Game::Configs::RemoteConfigWrapper;

bool StripLayout::HasBoss() const {
  return std::any_of(levels.begin(), levels.end(), [](const StripLevel& l) { return l.type == Game::LevelType::Boss; });
}

StripLayout LevelProgressScreen::StripLevels(int currentLevel, int levelsOnStage,
                                             const std::function<Game::LevelType(int)>& typeOf) {
  StripLayout out;
  // An empty layout has no boss, so Show creates no points for it; the test also keeps the
  // remainder below from dividing by zero.
  if (levelsOnStage <= 0) return out;
  // Truncating remainder: the index keeps the sign of L - 1.
  const int p = (currentLevel - 1) % levelsOnStage;
  // With 5 levels per stage, level 7 gives p = 1, so the strip runs from 6 to 10 with index 1
  // current and 6 passed. Level 0 gives p = -1: the strip runs from 1 to 5, the index is raised to
  // 0 and nothing is passed.
  out.currentIndex = std::max(p, 0);
  for (int i = 0; i < levelsOnStage; ++i) {
    const int level = currentLevel - p + i;
    out.levels.push_back({level, typeOf(level), level < currentLevel});
  }
  return out;
}

void LevelProgressScreen::ShowProgress(bool fromMainScreen) {
  if (!RemoteConfigWrapper::BossLevelsEnabled()) return;
  // The manager's Show takes just a screen id, so the origin travels in this static and must be
  // set before that call.
  isMainScreen = fromMainScreen;
  if (ScreenManager* manager = ScreenManager::Instance()) manager->Show(Game::UIScreens::LevelProgress);
}

void LevelProgressScreen::HideProgress() {
  if (ScreenManager* manager = ScreenManager::Instance()) manager->Hide(Game::UIScreens::LevelProgress);
}

void LevelProgressScreen::Show() {
  BaseScreen::Show();
  RegisterScreenAnimator(_animator.GetAlive());
  const int levelsOnStage = Game::Stage::LevelsOnStage();
  int level = Game::Var::CurrentLevel();
  if (isMainScreen) {
    if (auto* a = _animator.GetAlive()) a->SetTrigger("ForceIdle");
  } else {
    // Away from the main screen the strip is about the level before the current one, which
    // CreatePoints then shows as the current point.
    level -= 1;
  }
  _layout = StripLevels(level, levelsOnStage, [](int l) { return LevelFlowLink::GetLevelType(l, false); });
  auto& bus = Game::GlobalEventDispatcher::Instance();
  bus.AddListener(*this, &LevelProgressScreen::OnBoosterShown);
  bus.AddListener(*this, &LevelProgressScreen::OnBonusShown);
  bus.AddListener(*this, &LevelProgressScreen::OnCameraEvent);
  // A stage without a boss hides the line and leaves IsShowed false. The listeners are already in
  // place by then, so a later event still closes the screen.
  if (!_layout.HasBoss()) {
    if (auto* g = _lineObject.GetAlive()) g->SetActive(false);
    return;
  }
  IsShowed = true;
  CreatePoints(isMainScreen);
}

void LevelProgressScreen::CreatePoints(bool mainScreen) {
  Platform::GameObject* parent = _progressParent.GetAlive();
  if (!parent || !_progressPointPrefab.Valid()) {
    Platform::Log::Error("LevelProgressScreen: no point template or parent; the strip shows no points");
    return;
  }
  const auto count = static_cast<float>(_layout.levels.size());
  for (size_t i = 0; i < _layout.levels.size(); ++i) {
    const StripLevel& level = _layout.levels[i];
    Platform::GameObject* go = Platform::Instantiate(_progressPointPrefab, &parent->GetTransform());
    auto* point = go ? go->GetComponent<MainMenuMapPoint>() : nullptr;
    if (!point) {
      Platform::Log::Error("LevelProgressScreen: the point template carries no map point");
      return;
    }
    // Centres the row on the parent: 5 levels stand at -184, -92, 0, 92 and 184, and 4 levels at
    // -138, -46, 46 and 138.
    if (auto* rect = Platform::RectTransform::Of(*go))
      rect->anchoredPosition = {(static_cast<float>(i) - (count - 1) / 2) * kPointSpacing, 0};
    point->Init(level.type, level.passed, static_cast<int>(i) == _layout.currentIndex, mainScreen);
    _points.emplace_back(go);
  }
}

void LevelProgressScreen::OnCameraEvent(const Game::CameraAnimationListener::Event& e) {
  if (e.Type == Game::CameraAnimationListener::EventType::ShowShield) Close();
}

void LevelProgressScreen::Unsubscribe() {
  auto& bus = Game::GlobalEventDispatcher::Instance();
  bus.RemoveListener(*this, &LevelProgressScreen::OnBoosterShown);
  bus.RemoveListener(*this, &LevelProgressScreen::OnBonusShown);
  bus.RemoveListener(*this, &LevelProgressScreen::OnCameraEvent);
}

void LevelProgressScreen::Close() {
  // Several events can each ask for a close, so a repeat during closing must not unsubscribe and
  // run the base close again.
  if (IsClosing()) return;
  IsShowed = false;
  Unsubscribe();
  BaseScreen::Close();
}

}  // namespace UI
