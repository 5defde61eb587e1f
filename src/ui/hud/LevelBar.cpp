/*
 * Runs the bar with the level label, progress row, currency and shield counters, and the pause and
 * shop buttons. Show looks up the widgets, builds the progress row, sets the first visibility and
 * then subscribes to the game events that update the bar from there on. Close and OnDestroy both
 * end the subscriptions through RemoveListeners. _bossMessageShown is shared state: while it is
 * set, the buttons ignore clicks and the start event does not bring the pause icon back.
 */
#include "ui/hud/LevelBar.h"

#include "core/data/Var.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/remote/RemoteConfigWrapper.h"
#include "core/scene/Data.h"
#include "meta/events/EnergyHeader.h"
#include "meta/events/EventUtils.h"
#include "platform/engine/Transform.h"
#include "ui/framework/HandleActive.h"
#include "ui/framework/LevelFlowLink.h"
#include "ui/framework/ScreenManager.h"
#include "ui/framework/ScreenServices.h"
#include "ui/hud/IngameCoinsHeader.h"
#include "ui/menus/MenuTargets.h"

namespace UI {

using Game::Var;
using Game::Configs::RemoteConfigWrapper;

std::vector<std::pair<Game::UIComponents, Platform::GameObject*>> LevelBar::GetUsedComponentsDictionary() {
  std::vector<std::pair<Game::UIComponents, Platform::GameObject*>> out;
  out.emplace_back(Game::UIComponents::Money, _moneyParent.GetAlive());
  out.emplace_back(Game::UIComponents::Energy, _gearsParent.GetAlive());
  if (Var::CanShowGearsHeader()) out.emplace_back(Game::UIComponents::Gears, _gearsParent.GetAlive());
  return out;
}

void LevelBar::Show() {
  BaseScreen::Show();
  // The row starts hidden; progress reported before it is enabled is held in _delayedProgress.
  EnableProgress(false);
  if (Platform::GameObject* money = GetUIComponent(Game::UIComponents::Money))
    if (auto* coins = money->GetComponent<Elements::IngameCoinsHeader>()) coins->Init();
  _gearsHeader = GetUIComponent(Game::UIComponents::Gears);
  if (Platform::GameObject* gears = _gearsHeader.GetAlive()) gears->GetTransform().SetAsFirstSibling();
  // Has to be stored before SetEnergyVisible below, which acts on this handle and does nothing
  // while it is empty.
  _energyObject = GetUIComponent(Game::UIComponents::Energy);
  _progress = std::make_unique<LevelProgress>(_progressParent, _progressPointPrefab);
  if (auto* t = _shieldsCounter.GetAlive()) t->GetGameObject().SetActive(IsShowShieldsLabel());
  SetEnergyVisible(Game::Meta::EventUtils::IsRunningEvent());

  const auto& state = Game::DataStorage::Data::LevelState();
  const bool inPlay = state.LevelStarted && state.LevelStartAnimation;
  // The icons are set from stored state because a start event sent before the listeners are added
  // would not be heard here.
  SetIcons(inPlay, !inPlay);
  if (auto* t = levelLabel.GetAlive()) t->GetGameObject().SetActive(state.LevelStarted);

  if (auto* b = _shopButton.GetAlive()) b->onClick.AddListener([this] { OnShopClick(); });
  if (auto* b = _buttonPause.GetAlive()) b->onClick.AddListener([this] { OnPauseButton(); });

  auto& bus = Game::GlobalEventDispatcher::Instance();
  bus.AddListener(*this, &LevelBar::OnStartGameAnimation);
  bus.AddListener(*this, &LevelBar::OnShieldsUpdate);
  bus.AddListener(*this, &LevelBar::OnBoosterScreenShown);
  bus.AddListener(*this, &LevelBar::OnBossShown);
  bus.AddListener(*this, &LevelBar::OnBossHidden);
  bus.AddListener(*this, &LevelBar::OnEventStarted);
  bus.AddListener(*this, &LevelBar::OnEventFinished);
  bus.AddListener(*this, &LevelBar::OnCoverCheckpointTaken);
  _listening = true;
  // Sent after subscribing, so that this bar's own OnShieldsUpdate runs and fills in the count.
  // The bar has no handler for the energy event; that one is for other listeners.
  bus.Dispatch(Game::ShouldUpdateShieldsLabelEvent{});
  bus.Dispatch(Game::Events::ShouldUpdateEnergyLabelEvent{});
}

void LevelBar::RemoveListeners() {
  // The flag makes the call repeatable: after Close has removed the listeners, the call from
  // OnDestroy returns here.
  if (!_listening) return;
  _listening = false;
  auto& bus = Game::GlobalEventDispatcher::Instance();
  bus.RemoveListener(*this, &LevelBar::OnStartGameAnimation);
  bus.RemoveListener(*this, &LevelBar::OnShieldsUpdate);
  bus.RemoveListener(*this, &LevelBar::OnBoosterScreenShown);
  bus.RemoveListener(*this, &LevelBar::OnBossShown);
  bus.RemoveListener(*this, &LevelBar::OnBossHidden);
  bus.RemoveListener(*this, &LevelBar::OnEventStarted);
  bus.RemoveListener(*this, &LevelBar::OnEventFinished);
  bus.RemoveListener(*this, &LevelBar::OnCoverCheckpointTaken);
}

void LevelBar::Close() {
  // A second Close while the first is under way must not start the base class's closing again.
  if (IsClosing()) return;
  RemoveListeners();
  BaseScreen::Close();
}

void LevelBar::OnDestroy() {
  RemoveListeners();
  BaseScreen::OnDestroy();
}

void LevelBar::SetLevel(int level) {
  if (auto* t = levelLabel.GetAlive()) t->SetText(ScreenServices::Localised("levelbar_level", std::to_string(level)));
}

void LevelBar::SetEventLevel(int wave, int level) {
  if (auto* t = levelLabel.GetAlive())
    t->SetText(ScreenServices::Localised("event_level_name", std::to_string(wave), std::to_string(level)));
}

void LevelBar::ShowLevelLabel() {
  if (auto* t = levelLabel.GetAlive()) t->GetGameObject().SetActive(true);
}

void LevelBar::SetFloors(int count) {
  _countFloors = count;
  // The row exists only once Show has built it; before that just the count is kept.
  if (_progress) _progress->Setup(count);
}

void LevelBar::OnCoverCheckpointTaken(const Game::CoverCheckpointTakenEvent& ev) { SetProgress(ev.Number); }

void LevelBar::SetProgress(int count) {
  Platform::GameObject* row = _progressParent.GetAlive();
  // Tests the row's own active flag, not that of its parents. While the row is off only the latest
  // value is kept: if 1 and then 2 arrive, enabling the row shows 2.
  if (row && row->ActiveSelf()) {
    if (_progress) _progress->SetProgress(count);
  } else {
    _delayedProgress = count;
  }
}

void LevelBar::EnableProgress(bool enable) {
  SetActive(_progressParent, enable);
  // Applied after the row is switched on; a negative value means there is nothing to show.
  if (enable && _delayedProgress >= 0 && _progress) _progress->SetProgress(_delayedProgress);
}

void LevelBar::TurnOffEnergyIcon() { SetEnergyVisible(false); }

void LevelBar::TurnOffShieldsIcon() { SetActive(_shieldGO, false); }

void LevelBar::TurnOffGearsIcon() { SetActive(_gearsHeader, false); }

void LevelBar::HideShields() {
  // Clearing the flag as well as hiding the label keeps later shield updates from showing it
  // again, since they go through IsShowShieldsLabel.
  _showShields = false;
  if (auto* t = _shieldsCounter.GetAlive()) t->GetGameObject().SetActive(false);
}

void LevelBar::ShowPause(bool show) {
  if (auto* b = _buttonPause.GetAlive()) b->GetGameObject().SetActive(show);
}

void LevelBar::SetSettingsButtonActive(bool active) { SetActive(_iconSettings, active); }

bool LevelBar::IsShowShieldsLabel() const {
  // HideShields and an offer not yet shown both rule the label out, whatever the mode; only after
  // that does event play let the remote config decide.
  if (!_showShields || !Var::ShieldBoosterOfferShown()) return false;
  if (Var::IsEventPlayActive) return RemoteConfigWrapper::EventShieldsActive();
  return true;
}

void LevelBar::OnShieldsUpdate(const Game::ShouldUpdateShieldsLabelEvent&) {
  auto* counter = _shieldsCounter.GetAlive();
  // Visibility is refreshed before the early return below, because it can change while the count
  // stays the same.
  if (counter) counter->GetGameObject().SetActive(IsShowShieldsLabel());
  const int count = Var::ShieldBoosterCount();
  if (count == _lastShieldsCount) return;
  // _lastShieldsCount starts at -1, so the first update fires even at 0.
  if (auto* a = _shieldAnimator.GetAlive()) a->SetTrigger("Changed");
  _lastShieldsCount = count;
  if (counter) counter->SetText(std::to_string(count));
}

void LevelBar::SetIcons(bool pause, bool settings) {
  SetActive(_iconPause, pause);
  SetActive(_iconSettings, settings);
}

void LevelBar::OnStartGameAnimation(const Game::StartGameAnimationTriggeredEvent&) {
  // A boss message hides both icons, and a start event that arrives meanwhile must not undo that.
  if (!_bossMessageShown) SetIcons(true, false);
}

void LevelBar::OnBoosterScreenShown(const Game::BoosterScreenShownEvent&) { SetIcons(false, false); }

void LevelBar::OnBossShown(const Game::BossMessageShownEvent&) {
  // Besides keeping the icons hidden, this makes OnPauseButton and OnShopClick return early until
  // OnBossHidden clears it.
  _bossMessageShown = true;
  SetIcons(false, false);
}

void LevelBar::OnBossHidden(const Game::BossMessageHiddenEvent&) {
  _bossMessageShown = false;
  SetIcons(true, false);
}

void LevelBar::OnEventStarted(const Game::EventStarted&) { SetEnergyVisible(true); }

void LevelBar::OnEventFinished(const Game::EventFinished&) { SetEnergyVisible(false); }

Platform::GameObject* LevelBar::EnergyObject() const { return _energyObject.GetAlive(); }

void LevelBar::EnergyGoIn() {
  Platform::GameObject* e = EnergyObject();
  if (!e) return;
  // Switched on first, so that the header's entrance can be seen.
  e->SetActive(true);
  if (auto* header = e->GetComponent<Game::Meta::EnergyHeader>()) header->EnergyGoIn();
}

void LevelBar::EnergyGoOutAfterChanged() {
  Platform::GameObject* e = EnergyObject();
  auto* header = e ? e->GetComponent<Game::Meta::EnergyHeader>() : nullptr;
  if (!header) return;
  header->EnergyGoOutAfterChanged();
  // Drops handlers left by an earlier call, so repeated calls leave just the one added below.
  header->OutAnimationFinished.RemoveAll();
  // The bar may be gone by the time the animation ends, so the callback looks it up again through
  // a handle.
  Platform::Handle<LevelBar> self(this);
  header->OutAnimationFinished.Add(Game::Handler<>::Bind(*this, [self] {
    LevelBar* bar = self.GetAlive();
    Platform::GameObject* energy = bar ? bar->EnergyObject() : nullptr;
    if (!energy) return;
    if (auto* h = energy->GetComponent<Game::Meta::EnergyHeader>()) h->OutAnimationFinished.RemoveAll();
    // The object is switched off only here, once the header reports that its exit has finished.
    energy->SetActive(false);
  }));
}

void LevelBar::SetEnergyVisible(bool visible) {
  if (Platform::GameObject* e = EnergyObject()) e->SetActive(visible);
}

Platform::Vector3 LevelBar::GetTargetEnergyPosition() const {
  Platform::GameObject* e = EnergyObject();
  return e ? e->GetTransform().Position() : Platform::Vector3{0, 0, 0};
}

// Gives null when there is no energy object, so a caller can tell that case from an object at the
// origin, which GetTargetEnergyPosition cannot express.
Platform::Transform* LevelBar::EnergyTransform() const {
  Platform::GameObject* e = EnergyObject();
  return e ? &e->GetTransform() : nullptr;
}

void LevelBar::OnPauseButton() {
  if (_bossMessageShown) return;
  ScreenManager* manager = ScreenManager::Instance();
  if (!manager) return;
  // One button serves two places: with the main menu shown it opens the settings, otherwise it
  // pauses the level.
  if (!manager->IsScreenShown(Game::UIScreens::MainMenu)) {
    ScreenServices::LogClick("Ingame", "Settings");
    LevelFlowLink::PauseGame();
    // Without a pause screen nothing could resume the game.
    if (!manager->Show(Game::UIScreens::PauseScreen)) LevelFlowLink::ResumeGame();
    return;
  }
  ScreenServices::LogClick("MainMenu", "Settings");
  manager->Show(Game::UIScreens::SettingsScreen);
}

void LevelBar::OnBack() {
  auto* b = _buttonPause.GetAlive();
  // Back acts as the pause button only while that button is active along with its parents, so
  // ShowPause(false) turns off both.
  if (b && b->GetGameObject().ActiveInHierarchy()) OnPauseButton();
}

void LevelBar::OnShopClick() {
  if (_bossMessageShown) return;
  ScreenManager* manager = ScreenManager::Instance();
  // The shop opens only while the main menu is shown; a click at other times does nothing.
  if (!manager || !manager->IsScreenShown(Game::UIScreens::MainMenu)) return;
  MenuTargets::OpenBank();
}

}  // namespace UI
