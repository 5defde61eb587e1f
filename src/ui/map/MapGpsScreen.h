#pragma once
// The world map widget: one map template in a viewport, shown whole or
// zoomed onto one district (one stage of the classic levels). Its hosts are
// the win screen (Init: the progress just made), the level-start map screen
// (InitForMainMenu: the next level for 2.5 s) and the home map popup
// (InitForHomeScreen: the whole map and two zoom operations).
//
// Everything runs on unscaled time. Init and InitForMainMenu end with
// Finished once the map has disappeared; a template list, template or
// animator the show cannot play is logged and Finished comes on the next
// frame. Every sequence, delay and wait belongs to the widget and dies with it.
#include <functional>
#include <vector>

#include "core/events/HandlerList.h"
#include "core/links/ObjectLink.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/map/MapDistrict.h"
#include "ui/map/MapText.h"

namespace UI {

class MapGpsScreen final : public Platform::Component {
 public:
  static inline constexpr const char* kDisappear = "Disappear";
  static inline constexpr const char* kForceIn = "ForceIn";
  static inline constexpr const char* kIn = "In";
  static inline constexpr const char* kOut = "Out";
  static inline constexpr const char* kHide = "Hide";
  static inline constexpr const char* kShow = "Show";
  static inline constexpr const char* kFinishedState = "Finished";
  static inline constexpr const char* kIdleState = "Idle";
  static inline constexpr int kDistrictsPerTemplate = 12;
  // How long the level-start show holds the district, in seconds.
  static inline constexpr float kMainMenuHold = 2.5f;

  MapGpsScreen() { SetFrameHooks(0); }

  Platform::Handle<Platform::Animator> _animator;
  Platform::Handle<Platform::Button> _tapToContinueButton;
  Platform::Handle<Platform::RectTransform> _mapContainer;
  Platform::Handle<MapText> _mapText;
  Platform::Handle<Platform::Text> _worldText;
  Platform::Handle<Platform::GameObject> _confettiParticles;
  Platform::Handle<Platform::GameObject> _mapParent;
  std::vector<ChunkSaveSystem::GameObjectLink> _mapsPrefabs;
  Platform::Handle<Platform::Animator> _loadingAnimator;

  Game::HandlerList<> Finished;

  void Init(int stageNumber, int levelOnStageIndex, bool isVeryFirstShow);
  void InitForMainMenu(int stageNumber, int levelOnStageIndex);
  void InitForHomeScreen(int stageNumber, int levelOnStageIndex, std::function<bool()>& zoomInAction,
                         std::function<bool()>& zoomOutAction);

  void OnDestroy() override;

  // What the show set up, for the hosts' checks.
  [[nodiscard]] Platform::RectTransform* MapRect() const { return _map.GetAlive(); }
  [[nodiscard]] const std::vector<Platform::Handle<MapDistrict>>& Districts() const noexcept { return _districts; }
  [[nodiscard]] int TemplateIndex() const noexcept { return _templateIndex; }
  [[nodiscard]] int NextMapStage() const noexcept { return _nextMapStage; }
  [[nodiscard]] bool IsMainMenuShowRunning() const { return _mainMenuSequence.IsActive(); }

 private:
  // A timeline built at once: calls and tweens placed at a running time.
  struct Timeline;
  struct Zoom {
    float k = 1;
    Platform::Vector2 position{0, 0};
  };

  // Template of district number `districtNumber`, its boss markers and the
  // world caption for `level`.
  bool SetUpTemplate(int districtNumber, int level);
  void DestroyTemplate();
  void SetWorldText(int level);
  [[nodiscard]] MapDistrict* District(int index) const;
  [[nodiscard]] int DistrictCount() const noexcept { return static_cast<int>(_districts.size()); }
  void TypePoints(int districtIndex, int stage);
  void HideBossMarkersExcept(int district);
  void CompleteBefore(int district);
  void ColourByProgress(int district, int index);
  void CompletePoint(int district, int index);
  void GrayPoints(int district);
  void ShowPointsAtOnce(int district);
  void ZoomTo(Timeline& t, int district, float duration);
  void ZoomOut(Timeline& t, float duration, bool withBossSelection);
  void ZoomBy(Timeline& t, const Zoom& z, float duration);
  [[nodiscard]] Zoom WholeMap() const;
  void BossesZoomOut();
  void Play(Timeline& t);
  void FadeBossMarkers(Timeline& t, int district, bool in, float delay);
  void ShowPointsOneByOne(Timeline& t, int district);
  void ShowPointsTogether(Timeline& t, int district);
  void HidePointsOneByOne(Timeline& t, int district);
  void HidePointsTogether(Timeline& t, int district);
  void TapToContinue(Timeline& t, std::function<void()> afterPause);
  void OnTapToContinue();
  void EndShow(Timeline& t, float after);
  Platform::Routine DisappearAndFinish();
  Platform::Routine MapChange();
  void FinishSoon();
  [[nodiscard]] bool CheckWidget() const;
  void KillAll();

  std::vector<Platform::Handle<MapDistrict>> _districts;
  Platform::Handle<Platform::RectTransform> _map;
  Platform::Handle<Platform::GameObject> _mapInstance;
  std::function<void()> _afterPauseSequence;
  int _nextMapStage = -1;
  int _templateIndex = -1;
  Platform::Sequence _mainMenuSequence;
  Platform::Sequence _zoomSequence;
  std::vector<Platform::Sequence> _sequences;
  Platform::Tween _finishSoon;
  bool _tapHooked = false;
  bool _loggedIndex = false;
};

}  // namespace UI
