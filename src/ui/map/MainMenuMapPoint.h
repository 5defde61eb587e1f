#pragma once
// One level point of the map and of the stage strip: the level's type in one
// of three colours (green passed, gray ahead, yellow the level in question).
// A boss point shows the stage boss's face and, when selected, a halo.
// Every delay, tween and wait of a point dies with it.
#include <string>
#include <vector>

#include "core/types/LevelType.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scenes.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"

namespace UI {

struct MainMenuMapPointInner {
  std::string _simpleSprite;
  std::string _hostageSprite;
  std::string _hardSprite;
};

struct MapPointBossSprite {
  std::string _name;
  std::string _greenSprite;
  std::string _graySprite;
  std::string _yellowSprite;
  std::string _greenRightSprite;
  std::string _grayRightSprite;
  std::string _yellowRightSprite;
};

class MainMenuMapPoint final : public Platform::Component {
 public:
  enum class PointColor { Green = 0, Gray = 1, Yellow = 2 };

  static inline constexpr const char* kComplete = "Complete";
  static inline constexpr const char* kIn = "In";
  static inline constexpr const char* kInBoss = "InBoss";
  static inline constexpr const char* kOut = "Out";
  static inline constexpr const char* kInAlpha = "InAlpha";
  static inline constexpr const char* kOutAlpha = "OutAlpha";
  static inline constexpr const char* kFinished = "Finished";
  // Off the main screen the current point completes this long after Init, in unscaled seconds.
  static inline constexpr float kCompleteDelay = 0.75f;

  MainMenuMapPoint() { SetFrameHooks(0); }

  MainMenuMapPointInner _greenState;
  MainMenuMapPointInner _grayState;
  MainMenuMapPointInner _yellowState;
  std::vector<MapPointBossSprite> _bossSprites;
  Platform::Handle<Platform::GameObject> _iconParent;
  Platform::Handle<Platform::Image> _pointImage;
  Platform::Handle<Platform::Image> _bossImage;
  Platform::Handle<Platform::Image> _selectedImage;
  Platform::Handle<Platform::Animator> _selectedAnimator;
  Platform::Handle<Platform::GameObject> _effectParent;
  Platform::Template _effectPrefab;
  Platform::Handle<Platform::Animator> _animator;

  void Init(Game::LevelType pointType, bool passed, bool isCurrent, bool isMainScreen);
  void SetPointType(Game::LevelType type);
  void SetupPointInner(PointColor color, Game::LevelType pointType);
  void SetupGreen() { SetupPointInner(PointColor::Green, _pointType); }
  void SetupGray() { SetupPointInner(PointColor::Gray, _pointType); }
  void SetupYellow() { SetupPointInner(PointColor::Yellow, _pointType); }
  [[nodiscard]] const MainMenuMapPointInner* GetSpriteByColor(PointColor color) const;

  void Complete();
  void PlayInAnimation();
  void PlayBossInAnimation();
  void PlayInAlpha();
  void PlayOutAlpha();
  void TurnOffWithAnimation();

  void SetBossSkin(const std::string& skinName, int imageIndex, bool isSelected);
  void UpdateBossSprite();
  void ShowEffect();
  void HideEffect();
  void ZoomOut();
  void ZoomIn(float time);

  // Pulses `target` for ever: 1.3, then 0.9 and back every 0.4 s, on unscaled time.
  static Platform::Tween StartYoYo(Platform::GameObject& target);

  // Both point animators name the states the waits expect; false logs what is missing.
  [[nodiscard]] bool CheckAnimators() const;

  [[nodiscard]] Game::LevelType PointType() const noexcept { return _pointType; }
  [[nodiscard]] PointColor Color() const noexcept { return _color; }
  [[nodiscard]] bool IsSelected() const noexcept { return _isSelected; }

  // Set by the map before UpdateBossSprite.
  std::string _skinName;
  int _skinIndex = 0;
  bool _isSelected = false;

  void OnDestroy() override;

 private:
  void Trigger(const char* name);
  Platform::Routine OffAfter(const char* trigger);

  Game::LevelType _pointType = Game::LevelType::Simple;
  PointColor _color = PointColor::Gray;
  Platform::Tween _completeDelay;
  Platform::Tween _yoyo;
};

}  // namespace UI
