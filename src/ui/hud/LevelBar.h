/*
 * Declares a screen driven from two sides: public setters that other code calls directly, and
 * private handlers that take game events such as shield updates, cover checkpoints and boss
 * messages. The progress dots are delegated to a LevelProgress object which the bar owns, while
 * the labels, buttons and icons are scene objects reached through handles that do not own them.
 * State such as the floor count, the last shields count and the delayed progress is kept in plain
 * members, two of which are readable through inline getters.
 */
#pragma once
// The in-level heads-up panel, on the home screen and in play: level label,
// progress dots, shields counter, currency headers, the pause button (a gear
// on the home screen, a pause icon in play) and the shop button.
#include <memory>

#include "core/events/CoverLevelEvents.h"
#include "core/events/HudEvents.h"
#include "meta/events/EventBusEvents.h"
#include "platform/engine/Scenes.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/framework/BaseScreen.h"
#include "ui/hud/LevelProgress.h"

namespace UI {

class LevelBar final : public BaseScreen {
 public:
  Platform::Handle<Platform::Text> levelLabel;
  Platform::Template _progressPointPrefab;
  Platform::Handle<Platform::GameObject> _progressParent;
  Platform::Handle<Platform::GameObject> _moneyParent;
  Platform::Handle<Platform::GameObject> _gearsParent;
  Platform::Handle<Platform::Text> _shieldsCounter;
  Platform::Handle<Platform::Animator> _shieldAnimator;
  Platform::Handle<Platform::GameObject> _shieldGO;
  Platform::Handle<Platform::Button> _shopButton;
  Platform::Handle<Platform::Button> _buttonPause;
  Platform::Handle<Platform::GameObject> _iconSettings;
  Platform::Handle<Platform::GameObject> _iconPause;

  void Show() override;
  void Close() override;
  void OnBack() override;
  void OnDestroy() override;
  [[nodiscard]] std::vector<std::pair<Game::UIComponents, Platform::GameObject*>> GetUsedComponentsDictionary()
      override;
  [[nodiscard]] Game::UIScreens GetScreenType() const override { return Game::UIScreens::LevelBar; }

  void SetLevel(int level);
  void SetEventLevel(int wave, int level);
  void ShowLevelLabel();
  void SetFloors(int count);
  void SetProgress(int count);
  void EnableProgress(bool enable);
  void TurnOffEnergyIcon();
  void TurnOffShieldsIcon();
  void TurnOffGearsIcon();
  void HideShields();
  void ShowPause(bool show);
  void SetSettingsButtonActive(bool active);
  void EnergyGoIn();
  void EnergyGoOutAfterChanged();
  [[nodiscard]] Platform::Vector3 GetTargetEnergyPosition() const;
  [[nodiscard]] Platform::Transform* EnergyTransform() const;
  // Lends a pointer that the bar goes on owning. It is null until a LevelProgress has been made,
  // so callers must test it and must not keep it beyond the bar's life.
  [[nodiscard]] LevelProgress* ProgressComponent() const { return _progress.get(); }
  void OnPauseButton();
  void OnShopClick();
  void AddEnergy() {}

  [[nodiscard]] bool IsShowShieldsLabel() const;
  [[nodiscard]] int FloorsCount() const noexcept { return _countFloors; }
  [[nodiscard]] int DelayedProgress() const noexcept { return _delayedProgress; }

 private:
  void OnStartGameAnimation(const Game::StartGameAnimationTriggeredEvent&);
  // A cover checkpoint counts as one progress step.
  void OnCoverCheckpointTaken(const Game::CoverCheckpointTakenEvent& ev);
  void OnShieldsUpdate(const Game::ShouldUpdateShieldsLabelEvent&);
  void OnBoosterScreenShown(const Game::BoosterScreenShownEvent&);
  void OnBossShown(const Game::BossMessageShownEvent&);
  void OnBossHidden(const Game::BossMessageHiddenEvent&);
  void OnEventStarted(const Game::EventStarted&);
  void OnEventFinished(const Game::EventFinished&);
  void RemoveListeners();
  void SetIcons(bool pause, bool settings);
  void SetEnergyVisible(bool visible);
  [[nodiscard]] Platform::GameObject* EnergyObject() const;

  int _countFloors = 0;
  int _lastShieldsCount = -1;
  // Starts at -1, which cannot be mistaken for a progress of 0 dots. DelayedProgress() hands the
  // value out as it is, so a reader has to allow for -1.
  int _delayedProgress = -1;
  // LevelProgress copies the parent handle and the dot template in its constructor, so
  // _progressParent and _progressPointPrefab must be set before it is made; a later change to them
  // does not reach it.
  std::unique_ptr<LevelProgress> _progress;
  bool _bossMessageShown = false;
  bool _showShields = true;
  bool _listening = false;
  Platform::Handle<Platform::GameObject> _gearsHeader;
  Platform::Handle<Platform::GameObject> _energyObject;
};

}  // namespace UI
