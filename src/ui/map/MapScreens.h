#pragma once
// The two screens that carry the map widget. Both show the current level's
// stage and place in it (C = the current level, L levels on a stage: stage
// (C − 1) / L + 1, index (C − 1) mod L).
//
// MapMainMenuScreen (level start, from stage 2 on): the level-start show,
// then it closes; covered by another screen, it hides the map and closes at once.
// MapHomeScreen (the home popup): the whole map, a zoom toggle whose first
// tap zooms in; a tap while a zoom plays is refused and keeps the toggle.
#include <functional>

#include "platform/ui/Button.h"
#include "ui/framework/BaseScreen.h"
#include "ui/framework/PopupScreen.h"
#include "ui/map/MapGpsScreen.h"

namespace UI {

struct MapStagePlace {
  int stage = 1;
  int index = 0;
};
// Where the current level lies on the map.
[[nodiscard]] MapStagePlace CurrentMapPlace();

class MapMainMenuScreen final : public BaseScreen {
 public:
  Platform::Handle<MapGpsScreen> _mapGps;
  Platform::Handle<Platform::Animator> _animator;

  void Show() override;
  void Deactivate() override;
  [[nodiscard]] Game::UIScreens GetScreenType() const override { return Game::UIScreens::MapGpsScreen; }
  void OnDestroy() override;

 private:
  void OnMapFinished();
  void StopListening();
  bool _listening = false;
};

class MapHomeScreen final : public PopupScreen {
 public:
  Platform::Handle<MapGpsScreen> _map;
  Platform::Handle<Platform::Button> _zoomButton;
  Platform::Handle<Platform::Button> _closeButton;
  Platform::Handle<Platform::Animator> _animator;

  void Show() override;
  void Close() override;
  [[nodiscard]] Game::UIScreens GetScreenType() const override { return Game::UIScreens::MapHomeScreen; }

  void Zoom();
  [[nodiscard]] bool NextZoomOut() const noexcept { return _nextZoomOut; }

 private:
  std::function<bool()> _zoomInAction;
  std::function<bool()> _zoomOutAction;
  bool _nextZoomOut = false;
};

}  // namespace UI
