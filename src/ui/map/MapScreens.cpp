/*
 * Turns the current level into a stage and index, then drives the map widget from two screens. The
 * level-start screen subscribes to the widget's Finished event, starts the show and closes once it
 * ends or the screen is covered. The home popup passes its two zoom actions to the widget, and its
 * zoom button then calls them in turn.
 */
#include "ui/map/MapScreens.h"

#include "core/data/Var.h"
#include "core/levels/StagePosition.h"

namespace UI {

MapStagePlace CurrentMapPlace() {
  const int l = Game::Stage::LevelsOnStage();
  const int c = Game::Var::CurrentLevel();
  // Levels count from 1. With 5 levels on a stage, level 5 gives stage 1, index 4, and level 6
  // gives stage 2, index 0; without the subtraction level 5 would already land on stage 2.
  return {(c - 1) / l + 1, (c - 1) % l};
}

void MapMainMenuScreen::Show() {
  BaseScreen::Show();
  MapGpsScreen* map = _mapGps.GetAlive();
  if (!map) {
    Close();
    return;
  }
  map->GetGameObject().SetActive(true);
  // Listening first: a show the map cannot play finishes on the next frame.
  map->Finished.Add(Game::Handler<>::Bind(*this, &MapMainMenuScreen::OnMapFinished));
  _listening = true;
  const MapStagePlace place = CurrentMapPlace();
  map->InitForMainMenu(place.stage, place.index);
}

void MapMainMenuScreen::StopListening() {
  if (!_listening) return;
  _listening = false;
  if (MapGpsScreen* map = _mapGps.GetAlive())
    map->Finished.RemoveLast(Game::Handler<>::Bind(*this, &MapMainMenuScreen::OnMapFinished));
}

void MapMainMenuScreen::OnMapFinished() {
  StopListening();
  if (MapGpsScreen* map = _mapGps.GetAlive()) map->GetGameObject().SetActive(false);
  Close();
}

void MapMainMenuScreen::Deactivate() {
  BaseScreen::Deactivate();
  OnMapFinished();
}

void MapMainMenuScreen::OnDestroy() {
  StopListening();
  BaseScreen::OnDestroy();
}

void MapHomeScreen::Show() {
  PopupScreen::Show();
  RegisterScreenAnimator(_animator.GetAlive());
  const MapStagePlace place = CurrentMapPlace();
  if (MapGpsScreen* map = _map.GetAlive())
    map->InitForHomeScreen(place.stage, place.index, _zoomInAction, _zoomOutAction);
  Platform::Handle<MapHomeScreen> self(this);
  if (auto* b = _zoomButton.GetAlive())
    b->onClick.AddListener([self] {
      if (MapHomeScreen* s = self.GetAlive()) s->Zoom();
    });
  if (auto* b = _closeButton.GetAlive())
    b->onClick.AddListener([self] {
      if (MapHomeScreen* s = self.GetAlive()) s->Close();
    });
}

void MapHomeScreen::Zoom() {
  const std::function<bool()>& action = _nextZoomOut ? _zoomOutAction : _zoomInAction;
  // An empty action counts as a refusal. After a zoom in that returns true, the flag is true and
  // the next tap picks the zoom out.
  if (action && action()) _nextZoomOut = !_nextZoomOut;
}

void MapHomeScreen::Close() {
  // Show adds listeners on every call, so leftovers would make one tap run Zoom twice.
  for (Platform::Button* b : {_zoomButton.GetAlive(), _closeButton.GetAlive()})
    if (b) b->onClick.RemoveAllListeners();
  BaseScreen::Close();
}

}  // namespace UI
