/*
 * Turns a stage and a level index into a map show. A show first instantiates a map template and
 * fills `_districts`; helpers then place calls and tweens on a Timeline, whose clock `at` moves on
 * as steps are added. The resulting sequence is kept in a member so that KillAll can stop it. A
 * pause for a tap ends one timeline, and the tap builds the next. District numbers run from 0 and
 * equal the stage minus 2, so stage 1 has no district; the index inside a template is that number
 * modulo the district count.
 */
#include "ui/map/MapGpsScreen.h"

#include <algorithm>

#include "core/data/Var.h"
#include "core/levels/StagePosition.h"
#include "core/settings/GlobalSettings.h"
#include "platform/animation/AnimatorWaits.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/tween/Tweens.h"
#include "ui/framework/LevelFlowLink.h"
#include "ui/framework/ScreenServices.h"
#include "ui/map/MapAnimatorCheck.h"
#include "ui/map/MapContainer.h"

namespace UI {

using Game::LevelType;

// Calls and tweens placed at a running time on one unscaled sequence that
// belongs to the widget.
struct MapGpsScreen::Timeline {
  // The sequence targets the widget's game object and runs on unscaled time, so a paused game does
  // not hold the map still.
  explicit Timeline(MapGpsScreen& owner) : self(&owner) {
    seq = Platform::Tweens::CreateSequence();
    seq.SetUpdate(true).SetTarget(&owner.GetGameObject());
  }
  // Places f at the current clock without moving it, so consecutive calls share one moment until
  // Wait is used. f gets the widget through a handle and is skipped once the widget is gone.
  template <typename F>
  void Call(F f) {
    Platform::Handle<MapGpsScreen> me = self;
    seq.InsertCallback(at, [me, f] {
      if (MapGpsScreen* s = me.GetAlive()) f(*s);
    });
  }
  // Places f at an offset from the clock and then restores the clock. With `at` at 2 and an offset
  // of 0.5, f runs at 2.5 while the next step still starts at 2.
  template <typename F>
  void CallAt(float offset, F f) {
    const float keep = at;
    at += offset;
    Call(std::move(f));
    at = keep;
  }
  void Wait(float seconds) { at += seconds; }
  // Leaves the clock where it is, so tweens put one after another run side by side; the caller
  // adds the Wait for their length.
  void Put(const Platform::Tween& t) { seq.Insert(at, t); }

  Platform::Handle<MapGpsScreen> self;
  Platform::Sequence seq;
  float at = 0;
};

namespace {

int Levels() {
  return Game::Stage::LevelsOnStage();
}

// The largest scale at which the whole box still fits the viewport. A 1000 by 600 viewport and a
// 200 by 300 box give min(5, 2) = 2. A box without a positive size gives 1, which avoids a
// division by zero.
float Fit(const Platform::Rect& viewport, const Platform::Rect& box) {
  if (!(box.width > 0) || !(box.height > 0)) return 1;
  return std::min(viewport.width / box.width, viewport.height / box.height);
}

// A template because Zoom is a private type of the widget: this free function cannot name it but
// can have it deduced.
template <typename Z>
void Apply(Platform::RectTransform& map, const Z& z) {
  map.GetGameObject().GetTransform().SetLocalScale({z.k, z.k, z.k});
  map.anchoredPosition = z.position;
}

}  // namespace

// Checked before any show is built, because the coroutines later wait for exactly these animator
// states. The map text is optional, but if present its animators must pass too.
bool MapGpsScreen::CheckWidget() const {
  if (!MapAnimatorCheck::Leads(_animator.GetAlive(), kDisappear, kFinishedState, "the map") ||
      !MapAnimatorCheck::Leads(_animator.GetAlive(), kForceIn, kIdleState, "the map"))
    return false;
  if (const MapText* text = _mapText.GetAlive(); text && !text->CheckAnimators()) return false;
  if (!_mapContainer.GetAlive() || !_mapParent.GetAlive()) {
    Platform::Log::Error("Map: the widget has no viewport or map parent");
    return false;
  }
  if (_mapsPrefabs.empty()) {
    Platform::Log::Error("Map: the widget has no map templates");
    return false;
  }
  return true;
}

// The way out when a show cannot be played: whatever was running is stopped and Finished comes
// from a delayed call, not from inside Init, so a host that subscribes right after Init still
// hears it.
void MapGpsScreen::FinishSoon() {
  KillAll();
  Platform::Handle<MapGpsScreen> self(this);
  _finishSoon.Kill();
  _finishSoon = Platform::Tweens::DelayedCall(
                    0,
                    [self] {
                      if (MapGpsScreen* s = self.GetAlive()) s->Finished.Invoke();
                    },
                    true)
                    .SetTarget(&GetGameObject());
}

void MapGpsScreen::SetWorldText(int level) {
  const int l = Levels();
  const int n = std::max(DistrictCount(), 1);
  // Levels of stage 1 lie before the first district, hence the subtraction of l. With 5 levels a
  // stage and 12 districts, levels 6 to 65 give world 1 and level 66 gives (66 - 6) / 60 + 1 = 2.
  // Levels 1 to 5 also give 1, as the negative quotient truncates to 0.
  const int world = (level - l - 1) / (l * n) + 1;
  if (auto* t = _worldText.GetAlive()) t->SetText(ScreenServices::Localised("map_world_number", std::to_string(world)));
}

// Must succeed before the other steps run: it fills `_districts` and `_map`, and a true answer
// means that the district count is above zero, that the districts are alive and that the shown one
// has its points. Callers rely on this when they take a remainder by DistrictCount().
bool MapGpsScreen::SetUpTemplate(int districtNumber, int level) {
  if (districtNumber < 0) {
    Platform::Log::Error("Map: stage {} has no district", districtNumber + 2);
    return false;
  }
  const int templates = static_cast<int>(_mapsPrefabs.size());
  // Templates repeat once they run out. District number 27 with two templates gives 27 / 12 = 2,
  // and 2 % 2 = 0, so the first template is used again.
  const int t = (districtNumber / kDistrictsPerTemplate) % templates;
  const Platform::Template tpl = _mapsPrefabs[static_cast<size_t>(t)].Load();
  Platform::GameObject* instance = tpl.Valid() ? Platform::Instantiate(tpl, &_mapParent->GetTransform()) : nullptr;
  MapContainer* container = instance ? instance->GetComponent<MapContainer>() : nullptr;
  // Stored before the checks below, so DestroyTemplate can still remove an instance that turns out
  // to be unusable.
  _mapInstance = instance;
  _templateIndex = t;
  if (!container || container->Districts().empty()) {
    Platform::Log::Error("Map: template {} (\"{}\") has no districts", t,
                         _mapsPrefabs[static_cast<size_t>(t)].GetName());
    return false;
  }
  _districts = container->Districts();
  _map = Platform::RectTransform::Of(*instance);
  for (int i = 0; i < DistrictCount(); ++i) {
    MapDistrict* d = District(i);
    if (!d) {
      Platform::Log::Error("Map: template {} lists a district that is not there", t);
      return false;
    }
    if (!d->Check(i)) return false;
  }
  if (DistrictCount() != kDistrictsPerTemplate)
    Platform::Log::Warning("Map: template {} has {} districts; stages and worlds count {} a template", t,
                           DistrictCount(), kDistrictsPerTemplate);
  const int l = Levels();
  const int h = districtNumber % DistrictCount();
  // Only the shown district's points are made now; the others' come when a show reaches them.
  if (!District(h)->CheckPoints(h)) return false;
  // The stage of the template's district 0. For district number 27 of a 12-district template h is
  // 3, so first is 26 and the markers carry stages 26 to 37. The skin is looked up by the last
  // level of each stage, (first + i) * l.
  const int first = districtNumber - h + 2;
  for (int i = 0; i < DistrictCount(); ++i) {
    // Used without a null test because Check has already required a boss point in every district
    // of the loop above.
    MainMenuMapPoint* boss = District(i)->BossPoint();
    boss->_skinName = Game::GlobalSettings::GetHeroicSkin((first + i) * l);
    boss->_skinIndex = first + i;
    boss->_isSelected = i == h;
    boss->UpdateBossSprite();
  }
  SetWorldText(level);
  return true;
}

// Clears the handles along with the instance, so District() answers null and steps that still
// refer to the old template do nothing until SetUpTemplate runs again.
void MapGpsScreen::DestroyTemplate() {
  if (Platform::GameObject* go = _mapInstance.GetAlive()) {
    go->SetActive(false);
    Platform::Engine::Current().Destroy(go);
  }
  _mapInstance = {};
  _map = {};
  _districts.clear();
}

MapDistrict* MapGpsScreen::District(int index) const {
  if (index < 0 || index >= DistrictCount()) return nullptr;
  return _districts[static_cast<size_t>(index)].GetAlive();
}

// Levels are numbered from 1 across all stages: with 5 levels a stage, the first point of stage 3
// is level 2 * 5 + 0 + 1 = 11. The boss point is left out, as it comes after the normal ones.
void MapGpsScreen::TypePoints(int districtIndex, int stage) {
  MapDistrict* d = District(districtIndex);
  if (!d) return;
  const auto& points = d->GetMapPoints();
  const int l = Levels();
  for (int c = 0; c < d->NormalPointCount(); ++c) {
    LevelType type = LevelFlowLink::GetLevelType((stage - 1) * l + c + 1, false);
    // Cover levels are drawn with the hostage marker.
    if (type == LevelType::CoverMode) type = LevelType::Hostage;
    if (auto* p = points[static_cast<size_t>(c)].GetAlive()) p->SetPointType(type);
  }
}

void MapGpsScreen::HideBossMarkersExcept(int district) {
  for (int i = 0; i < DistrictCount(); ++i)
    if (i != district)
      if (MapDistrict* d = District(i))
        if (auto* boss = d->BossPoint()) boss->GetGameObject().SetActive(false);
}

// Stops short of `district` itself, which the show colours point by point.
void MapGpsScreen::CompleteBefore(int district) {
  for (int i = 0; i < district && i < DistrictCount(); ++i)
    if (MapDistrict* d = District(i)) {
      d->Complete();
      if (auto* boss = d->BossPoint()) boss->SetupGreen();
    }
}

// The boss point is the last entry and is coloured too. With four normal points and index 2,
// points 0 and 1 turn green, 2 yellow, and 3 and the boss gray; index 4 makes the boss yellow.
void MapGpsScreen::ColourByProgress(int district, int index) {
  MapDistrict* d = District(district);
  if (!d) return;
  const auto& points = d->GetMapPoints();
  for (int j = 0; j < static_cast<int>(points.size()); ++j) {
    MainMenuMapPoint* p = points[static_cast<size_t>(j)].GetAlive();
    if (!p) continue;
    if (j < index)
      p->SetupGreen();
    else if (j == index)
      p->SetupYellow();
    else
      p->SetupGray();
  }
}

void MapGpsScreen::CompletePoint(int district, int index) {
  MapDistrict* d = District(district);
  if (!d) return;
  // Normal points only; the boss has its own path in Init. The warning is logged once per widget.
  if (index < 0 || index >= d->NormalPointCount()) {
    if (!_loggedIndex)
      Platform::Log::Warning("Map: level index {} is past the {} points of district {}; nothing completes", index,
                             d->NormalPointCount(), district);
    _loggedIndex = true;
    return;
  }
  if (auto* p = d->GetMapPoints()[static_cast<size_t>(index)].GetAlive()) p->Complete();
}

void MapGpsScreen::GrayPoints(int district) {
  if (MapDistrict* d = District(district))
    for (const auto& p : d->GetMapPoints())
      if (auto* point = p.GetAlive()) point->SetupGray();
}

// Points are created inactive, so they must be switched on before a district can be seen. Road i
// leads on from point i, the last one to the boss.
void MapGpsScreen::ShowPointsAtOnce(int district) {
  MapDistrict* d = District(district);
  if (!d) return;
  const auto& points = d->GetMapPoints();
  for (int i = 0; i < d->NormalPointCount(); ++i) {
    if (auto* p = points[static_cast<size_t>(i)].GetAlive()) p->GetGameObject().SetActive(true);
    d->ShowRoad(i, false);
  }
}

// If the district, map, viewport or box is missing, nothing is placed and the clock stays put.
void MapGpsScreen::ZoomTo(Timeline& t, int district, float duration) {
  MapDistrict* d = District(district);
  Platform::RectTransform* map = _map.GetAlive();
  Platform::RectTransform* viewport = _mapContainer.GetAlive();
  if (!d || !map || !viewport || !d->BoundingBox()) return;
  const float k = Fit(viewport->GetRect(), d->BoundingBox()->GetRect());
  const Platform::Vector2 p = d->RelativePosition();
  // After scaling, the box sits at k * p from the map's origin, so moving the map by the opposite
  // amount brings it to the centre. With k = 2 and p = (100, -50) the map goes to (-200, 100).
  const Zoom z{k, {-k * p.x, -k * p.y}};
  if (auto* boss = d->BossPoint()) boss->ZoomIn(duration);
  ZoomBy(t, z, duration);
}

void MapGpsScreen::ZoomBy(Timeline& t, const Zoom& z, float duration) {
  Platform::Handle<Platform::RectTransform> map = _map;
  // An instant zoom is still a call on the timeline, so it keeps its place among the steps around
  // it and takes no time.
  if (duration <= 0) {
    t.Call([map, z](MapGpsScreen&) {
      if (auto* m = map.GetAlive()) Apply(*m, z);
    });
    return;
  }
  Platform::RectTransform* m = map.GetAlive();
  if (!m) return;
  // Scale and position start at the same moment with the same length; the clock moves past both
  // only at the end.
  t.Put(Platform::Tweens::Scale(m->GetGameObject().GetTransform(), Platform::Vector3{z.k, z.k, z.k}, duration)
            .SetTarget(&m->GetGameObject()));
  t.Put(Platform::Tweens::To<Platform::Vector2>(
            [map] {
              auto* r = map.GetAlive();
              return r ? r->anchoredPosition : Platform::Vector2{0, 0};
            },
            [map](const Platform::Vector2& v) {
              if (auto* r = map.GetAlive()) r->anchoredPosition = v;
            },
            z.position, duration)
            .SetTarget(&m->GetGameObject()));
  t.Wait(duration);
}

MapGpsScreen::Zoom MapGpsScreen::WholeMap() const {
  Platform::RectTransform* map = _map.GetAlive();
  Platform::RectTransform* viewport = _mapContainer.GetAlive();
  if (!map || !viewport) return {};
  return {Fit(viewport->GetRect(), map->GetRect()), {0, 0}};
}

void MapGpsScreen::BossesZoomOut() {
  for (int i = 0; i < DistrictCount(); ++i)
    if (MapDistrict* d = District(i))
      if (auto* boss = d->BossPoint()) boss->ZoomOut();
}

void MapGpsScreen::ZoomOut(Timeline& t, float duration, bool withBossSelection) {
  if (withBossSelection) t.Call([](MapGpsScreen& s) { s.BossesZoomOut(); });
  ZoomBy(t, WholeMap(), duration);
}

// Leaves the clock alone, so a zoom added next starts together with the delay. The district given
// is skipped, as its own marker stays in view.
void MapGpsScreen::FadeBossMarkers(Timeline& t, int district, bool in, float delay) {
  t.CallAt(delay, [district, in](MapGpsScreen& s) {
    for (int i = 0; i < s.DistrictCount(); ++i) {
      if (i == district) continue;
      MapDistrict* d = s.District(i);
      MainMenuMapPoint* boss = d ? d->BossPoint() : nullptr;
      if (!boss) continue;
      if (in)
        boss->PlayInAlpha();
      else
        boss->PlayOutAlpha();
    }
  });
}

// Point i appears at i * 0.05 s together with the road behind it, and the road to the boss follows
// last. With four points they come at 0, 0.05, 0.10 and 0.15, the last road at 0.20, and the clock
// ends at 0.25.
void MapGpsScreen::ShowPointsOneByOne(Timeline& t, int district) {
  constexpr float kStep = 0.05f;
  MapDistrict* d = District(district);
  if (!d) return;
  const int p = d->NormalPointCount();
  for (int i = 0; i < p; ++i) {
    t.Call([district, i](MapGpsScreen& s) {
      // Looked up again when the call runs, since the template may have been replaced after the
      // timeline was built.
      MapDistrict* dd = s.District(district);
      if (!dd) return;
      if (auto* point = dd->GetMapPoints()[static_cast<size_t>(i)].GetAlive()) {
        point->GetGameObject().SetActive(true);
        point->PlayInAnimation();
      }
      if (i > 0) dd->ShowRoad(i - 1, true);
    });
    t.Wait(kStep);
  }
  t.Call([district, p](MapGpsScreen& s) {
    if (MapDistrict* dd = s.District(district)) dd->ShowRoad(p - 1, true);
  });
  t.Wait(kStep);
}

// Moves the clock by just 0.05 s, the gap between the points and their roads.
void MapGpsScreen::ShowPointsTogether(Timeline& t, int district) {
  t.Call([district](MapGpsScreen& s) {
    MapDistrict* d = s.District(district);
    if (!d) return;
    const auto& points = d->GetMapPoints();
    for (int i = 0; i < d->NormalPointCount(); ++i)
      if (auto* point = points[static_cast<size_t>(i)].GetAlive()) {
        point->GetGameObject().SetActive(true);
        point->PlayInAnimation();
      }
  });
  t.Wait(0.05f);
  t.Call([district](MapGpsScreen& s) {
    MapDistrict* d = s.District(district);
    if (!d) return;
    for (int i = 0; i < static_cast<int>(d->GetRoads().size()); ++i) d->ShowRoad(i, true);
  });
}

// Each road goes before its point, 0.03 s apart, so four points take 0.24 s on the clock. The boss
// point stays.
void MapGpsScreen::HidePointsOneByOne(Timeline& t, int district) {
  constexpr float kStep = 0.03f;
  MapDistrict* d = District(district);
  if (!d) return;
  for (int i = 0; i < d->NormalPointCount(); ++i) {
    t.Call([district, i](MapGpsScreen& s) {
      if (MapDistrict* dd = s.District(district)) dd->TurnOffRoad(i);
    });
    t.Wait(kStep);
    t.Call([district, i](MapGpsScreen& s) {
      if (MapDistrict* dd = s.District(district))
        if (auto* point = dd->GetMapPoints()[static_cast<size_t>(i)].GetAlive()) point->TurnOffWithAnimation();
    });
    t.Wait(kStep);
  }
}

void MapGpsScreen::HidePointsTogether(Timeline& t, int district) {
  t.Call([district](MapGpsScreen& s) {
    MapDistrict* d = s.District(district);
    if (!d) return;
    for (int i = 0; i < static_cast<int>(d->GetRoads().size()); ++i) d->TurnOffRoad(i);
  });
  t.Wait(0.05f);
  t.Call([district](MapGpsScreen& s) {
    MapDistrict* d = s.District(district);
    if (!d) return;
    const auto& points = d->GetMapPoints();
    for (int i = 0; i < d->NormalPointCount(); ++i)
      if (auto* point = points[static_cast<size_t>(i)].GetAlive()) point->TurnOffWithAnimation();
  });
}

// Should be the last step of a timeline: the sequence does not wait for the tap, so later steps
// would run regardless. What follows the tap belongs in afterPause, which builds a timeline of its
// own.
void MapGpsScreen::TapToContinue(Timeline& t, std::function<void()> afterPause) {
  t.Call([afterPause](MapGpsScreen& s) {
    s._afterPauseSequence = afterPause;
    Platform::Button* button = s._tapToContinueButton.GetAlive();
    if (!button) {
      Platform::Log::Error("Map: no continue button; the show goes on");
      // Without a button nobody could tap, so the show carries on at once.
      s.OnTapToContinue();
      return;
    }
    // The listener is added once per widget and runs whatever `_afterPauseSequence` holds at that
    // time; adding it at each pause would run the continuation several times per tap.
    if (!s._tapHooked) {
      s._tapHooked = true;
      Platform::Handle<MapGpsScreen> me(&s);
      button->onClick.AddListener([me] {
        if (MapGpsScreen* m = me.GetAlive()) m->OnTapToContinue();
      });
    }
    button->GetGameObject().SetActive(true);
  });
}

void MapGpsScreen::OnTapToContinue() {
  if (auto* b = _tapToContinueButton.GetAlive()) b->GetGameObject().SetActive(false);
  // Taken out of the member before it is called, so a second tap finds nothing to run and the
  // continuation can set a new pause.
  std::function<void()> next = std::move(_afterPauseSequence);
  _afterPauseSequence = nullptr;
  if (next) next();
}

void MapGpsScreen::EndShow(Timeline& t, float after) {
  t.Wait(after);
  t.Call([](MapGpsScreen& s) { s.StartCoroutine(s.DisappearAndFinish()); });
}

void MapGpsScreen::Play(Timeline& t) {
  _sequences.push_back(t.seq);
}

Platform::Routine MapGpsScreen::DisappearAndFinish() {
  if (auto* a = _animator.GetAlive()) a->SetTrigger(kDisappear);
  co_await Platform::WaitForAnimatorState(_animator, kFinishedState);
  // Cleared before Finished, so a listener that asks IsMainMenuShowRunning gets false.
  _mainMenuSequence = {};
  Finished.Invoke();
}

// Three shows share this entry: the very first one unlocks the map and moves into district 0; an
// ordinary level completes its point and closes; the last level of a stage completes the district
// and, after a tap, moves on to the next district or the next template.
void MapGpsScreen::Init(int stageNumber, int levelOnStageIndex, bool isVeryFirstShow) {
  if (!CheckWidget()) return FinishSoon();
  const int l = Levels();
  const int s = isVeryFirstShow ? 2 : stageNumber;
  const int x = levelOnStageIndex;
  const int n = s - 2;
  // One level back, so the caption still names the world just played. With 5 levels a stage and 12
  // districts, a current level of 66 is counted as 65, world 1; MapChange later shows world 2.
  if (!SetUpTemplate(n, Game::Var::CurrentLevel() - 1)) return FinishSoon();
  const int count = DistrictCount();
  const int h = n % count;
  if (auto* a = _loadingAnimator.GetAlive()) a->SetTrigger(kHide);
  TypePoints(h, s);
  LevelFlowLink::CheckRegenerateStageStructure(Game::Var::CurrentLevel());

  Timeline t(*this);
  if (isVeryFirstShow) {
    ZoomOut(t, 0, false);
    t.Wait(0.35f);
    t.Call([](MapGpsScreen& m) {
      if (auto* text = m._mapText.GetAlive()) {
        text->ShowMapUnlocked();
        text->PlayInAnimation();
      }
    });
    t.Wait(0.5f);
    TapToContinue(t, [this] {
      Timeline b(*this);
      b.Call([](MapGpsScreen& m) {
        if (auto* text = m._mapText.GetAlive()) text->PlayOutAnimation();
      });
      b.Wait(0.75f);
      FadeBossMarkers(b, 0, false, 0);
      ZoomTo(b, 0, 2);
      b.Call([](MapGpsScreen& m) { m.GrayPoints(0); });
      ShowPointsOneByOne(b, 0);
      b.Wait(1);
      EndShow(b, 0.25f);
      Play(b);
    });
    return Play(t);
  }

  HideBossMarkersExcept(h);
  CompleteBefore(h);
  ZoomTo(t, h, 0);
  t.Call([h, x](MapGpsScreen& m) {
    m.ShowPointsAtOnce(h);
    m.ColourByProgress(h, x);
  });
  t.Wait(0.85f);
  // The index counts from 0, so x + 1 equals l on the stage's last level. Other levels complete
  // their point here, and the disappearing starts at 0.85 + 0.8 + 0.25 = 1.9 s.
  if (x + 1 != l) {
    t.Call([h, x](MapGpsScreen& m) { m.CompletePoint(h, x); });
    t.Wait(0.8f);
    EndShow(t, 0.25f);
    return Play(t);
  }

  // Holds a district number, not a stage: the shown one is s - 2, so the next is s - 1 and its
  // stage s + 1. After stage 13 on a 12-district template h is 11, the next number is 12, and it
  // falls on district 0 of the following template.
  _nextMapStage = s - 1;
  TypePoints((s - 1) % count, s + 1);
  const bool world = h == count - 1;
  t.Call([h](MapGpsScreen& m) {
    if (MapDistrict* d = m.District(h))
      if (auto* boss = d->BossPoint()) {
        boss->PlayBossInAnimation();
        boss->SetupGreen();
      }
  });
  t.Wait(0.5f);
  HidePointsOneByOne(t, h);
  t.Wait(0.45f);
  t.Call([h](MapGpsScreen& m) {
    if (MapDistrict* d = m.District(h)) d->ShowWinParticles();
  });
  t.Wait(0.15f);
  t.Call([h](MapGpsScreen& m) {
    if (MapDistrict* d = m.District(h)) d->Complete();
  });
  t.Wait(0.75f);
  if (!world) {
    t.Call([](MapGpsScreen& m) {
      if (auto* text = m._mapText.GetAlive()) {
        text->ShowDistrictCompleted();
        text->PlayInOutAnimation();
      }
    });
  } else {
    t.Call([](MapGpsScreen& m) {
      if (auto* text = m._mapText.GetAlive()) {
        text->ShowWorldCompleted();
        text->PlayInAnimation();
      }
    });
    t.Wait(0.35f);
    t.Call([](MapGpsScreen& m) {
      if (auto* c = m._confettiParticles.GetAlive()) c->SetActive(true);
    });
  }
  // The other markers start to fade in half a second into the two-second zoom out, which begins at
  // the same clock time.
  FadeBossMarkers(t, h, true, 0.5f);
  ZoomOut(t, 2, true);
  if (!world) {
    TapToContinue(t, [this, h] {
      Timeline b(*this);
      FadeBossMarkers(b, h + 1, false, 0);
      ZoomTo(b, h + 1, 2);
      b.Call([h](MapGpsScreen& m) { m.GrayPoints(h + 1); });
      ShowPointsOneByOne(b, h + 1);
      b.Wait(1);
      EndShow(b, 0.25f);
      Play(b);
    });
  } else {
    TapToContinue(t, [this] {
      Timeline b(*this);
      b.Call([](MapGpsScreen& m) {
        if (auto* text = m._mapText.GetAlive()) text->PlayOutAnimation();
        m.StartCoroutine(m.MapChange());
      });
      // MapChange runs beside this timeline on its own waits and its own sequence. The show ends
      // 6.25 s after the tap whether or not it is done, so lengthening MapChange means lengthening
      // this wait.
      b.Wait(6);
      EndShow(b, 0.25f);
      Play(b);
    });
  }
  Play(t);
}

// The old template is removed only after the widget has reached its disappeared state, and the
// loading animator covers the swap. The new map is then brought in whole, and its first district
// is zoomed onto after a second.
Platform::Routine MapGpsScreen::MapChange() {
  if (auto* a = _animator.GetAlive()) a->SetTrigger(kDisappear);
  co_await Platform::WaitForAnimatorState(_animator, kFinishedState);
  if (auto* a = _loadingAnimator.GetAlive()) a->SetTrigger(kShow);
  DestroyTemplate();
  const int next = _nextMapStage;
  if (!SetUpTemplate(next, Game::Var::CurrentLevel())) co_return;  // logged; the show still ends on time
  // The next number starts a new template, so its district is index 0; adding 2 turns the number
  // back into a stage.
  TypePoints(0, next + 2);
  if (auto* a = _animator.GetAlive()) a->SetTrigger(kForceIn);
  SetWorldText(Game::Var::CurrentLevel());
  co_await Platform::WaitForAnimatorState(_animator, kIdleState);
  if (auto* a = _loadingAnimator.GetAlive()) a->SetTrigger(kHide);
  Timeline t(*this);
  ZoomOut(t, 0, false);
  t.Wait(1);
  FadeBossMarkers(t, 0, false, 0);
  ZoomTo(t, 0, 2);
  t.Call([](MapGpsScreen& m) { m.GrayPoints(0); });
  ShowPointsOneByOne(t, 0);
  Play(t);
}

// Shows the coming level without a tap: the district is zoomed at once, levels before the index
// are green and the index itself yellow, then the map closes after the hold.
void MapGpsScreen::InitForMainMenu(int stageNumber, int levelOnStageIndex) {
  Platform::Log::Info("init for main menu");
  if (!CheckWidget()) return FinishSoon();
  if (stageNumber < 2) {
    Platform::Log::Warning("Map: stage {} has no district; the level-start map closes", stageNumber);
    return FinishSoon();
  }
  const int n = stageNumber - 2;
  if (!SetUpTemplate(n, Game::Var::CurrentLevel())) return FinishSoon();
  const int h = n % DistrictCount();
  const int x = levelOnStageIndex;
  HideBossMarkersExcept(h);
  CompleteBefore(h);
  TypePoints(h, stageNumber);
  Timeline t(*this);
  ZoomTo(t, h, 0);
  t.Call([h, x](MapGpsScreen& m) {
    m.ShowPointsAtOnce(h);
    m.ColourByProgress(h, x);
  });
  t.Wait(kMainMenuHold);
  t.Call([](MapGpsScreen& m) { m.StartCoroutine(m.DisappearAndFinish()); });
  // Kept apart from `_sequences` so the host can ask whether this show is still running.
  _mainMenuSequence = t.seq;
}

void MapGpsScreen::InitForHomeScreen(int stageNumber, int levelOnStageIndex, std::function<bool()>& zoomInAction,
                                     std::function<bool()>& zoomOutAction) {
  // Set first, so the host always gets callable actions, even when the checks below give up. An
  // answer of false means no zoom was started.
  zoomInAction = [] { return false; };
  zoomOutAction = [] { return false; };
  if (!CheckWidget()) return;
  if (stageNumber < 2) {
    Platform::Log::Warning("Map: stage {} has no district; the map popup shows no zoom", stageNumber);
    return;
  }
  const int n = stageNumber - 2;
  if (!SetUpTemplate(n, Game::Var::CurrentLevel())) return;
  const int h = n % DistrictCount();
  CompleteBefore(h);
  TypePoints(h, stageNumber);
  // Applied directly rather than through a timeline, so the whole map is in place when this method
  // returns.
  if (Platform::RectTransform* map = _map.GetAlive()) Apply(*map, WholeMap());
  BossesZoomOut();
  ColourByProgress(h, levelOnStageIndex);

  Platform::Handle<MapGpsScreen> self(this);
  zoomInAction = [self, h] {
    MapGpsScreen* s = self.GetAlive();
    // A zoom in progress blocks both actions, so two sequences cannot pull the map's scale and
    // position in different directions.
    if (!s || s->_zoomSequence.IsActive()) return false;
    Timeline t(*s);
    s->FadeBossMarkers(t, h, false, 0);
    s->ShowPointsTogether(t, h);
    // Back to the start, so the zoom runs along with the points appearing instead of 0.05 s later.
    t.at = 0;
    s->ZoomTo(t, h, 0.5f);
    s->_zoomSequence = t.seq;
    return true;
  };
  zoomOutAction = [self, h] {
    MapGpsScreen* s = self.GetAlive();
    if (!s || s->_zoomSequence.IsActive()) return false;
    Timeline t(*s);
    s->HidePointsTogether(t, h);
    // Hiding takes the clock to 0.05 and this wait to 0.15. The zoom out then runs from 0.15 to
    // 0.65, and the other markers fade in from 0.30.
    t.Wait(0.1f);
    s->FadeBossMarkers(t, h, true, 0.15f);
    s->ZoomOut(t, 0.5f, true);
    s->_zoomSequence = t.seq;
    return true;
  };
}

// Stops the sequences and the pending Finished call. Coroutines are not touched here; they are
// tied to the component.
void MapGpsScreen::KillAll() {
  _mainMenuSequence.Kill();
  _zoomSequence.Kill();
  for (Platform::Sequence& s : _sequences) s.Kill();
  _sequences.clear();
  _finishSoon.Kill();
}

// The continuation holds a plain pointer to this widget, so it is dropped along with the sequences
// and the listeners.
void MapGpsScreen::OnDestroy() {
  KillAll();
  _afterPauseSequence = nullptr;
  Finished.RemoveAll();
}

}  // namespace UI
