/*
 * Creates a district's points and roads from position lists when they are first asked for, and
 * shows, hides and checks them. Create, GetMapPoints and GetRoads each guard themselves with a
 * flag, so they can be called in any order and repeatedly. Points and roads start inactive and are
 * reached by index, with the boss point last among the points. Check looks at the configured
 * fields and the boss, while CheckPoints goes on to the created objects.
 */
#include "ui/map/MapDistrict.h"

#include "platform/animation/AnimatorWaits.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Math.h"
#include "ui/map/MapAnimatorCheck.h"

namespace UI {

namespace {
// The z of a position is not a depth but a rotation in degrees: {40, 10, 90} puts the object at
// (40, 10), turned by 90. The result is null for an invalid template.
Platform::GameObject* Place(const Platform::Template& tpl, Platform::GameObject* parent, const Platform::Vector3& at) {
  Platform::GameObject* go =
      tpl.Valid() ? Platform::Instantiate(tpl, parent ? &parent->GetTransform() : nullptr) : nullptr;
  if (!go) return nullptr;
  go->SetActive(false);
  if (auto* rect = Platform::RectTransform::Of(*go)) rect->anchoredPosition = {at.x, at.y};
  go->GetTransform().SetLocalEulerAngles({0, 0, at.z});
  return go;
}
}  // namespace

void MapDistrict::Awake() {
  Create();
}

void MapDistrict::Create() {
  // Awake and GetMapPoints both lead here. A second run would turn the boss gray again and hide
  // the completed look.
  if (_created) return;
  _created = true;
  _parentRect = Platform::RectTransform::Of(GetGameObject());
  if (MainMenuMapPoint* boss = _bossPoint.GetAlive()) {
    boss->GetGameObject().SetActive(true);
    // With the three flags false the boss starts gray, with no pulse and no delayed completion.
    boss->Init(Game::LevelType::Boss, false, false, false);
  }
  if (auto* c = _completedState.GetAlive()) c->SetActive(false);
}

Platform::Vector2 MapDistrict::RelativePosition() {
  // The first result is kept, so later moves of the box or its parents do not show in it.
  if (_relativePosition) return *_relativePosition;
  Platform::Vector2 p{0, 0};
  for (Platform::Transform* t = _boundingBox.GetAlive() ? &_boundingBox->GetGameObject().GetTransform() : nullptr; t;
       t = t->Parent()) {
    if (auto* rect = Platform::RectTransform::Of(t->GetGameObject())) p = p + rect->anchoredPosition;
    // The test comes after the sum, so the district's own offset is included. A box at (10, 20) in
    // a holder at (5, 0) in a district at (100, 300) gives (115, 320).
    if (&t->GetGameObject() == &GetGameObject()) break;
  }
  _relativePosition = p;
  return p;
}

const std::vector<Platform::Handle<MainMenuMapPoint>>& MapDistrict::GetMapPoints() {
  Create();
  if (_pointsMade) return _mapPoints;
  _pointsMade = true;
  for (const Platform::Vector3& at : _pointsPositions) {
    Platform::GameObject* go = Place(_pointPrefab, _pointParent.GetAlive(), at);
    // A failed point still takes its place as an empty handle, which keeps indices in line with
    // the positions; CheckPoints reports it.
    _mapPoints.emplace_back(go ? go->GetComponent<MainMenuMapPoint>() : nullptr);
  }
  // The boss goes last: 4 positions make a list of 5 with the boss at index 4. CheckPoints relies
  // on this order.
  _mapPoints.emplace_back(_bossPoint);
  return _mapPoints;
}

const std::vector<Platform::Handle<Platform::GameObject>>& MapDistrict::GetRoads() {
  if (_roadsMade) return _roads;
  _roadsMade = true;
  for (const Platform::Vector3& at : _roadsPositions)
    _roads.emplace_back(Place(_roadPrefab, _roadParent.GetAlive(), at));
  return _roads;
}

void MapDistrict::Complete() {
  if (auto* c = _completedState.GetAlive()) c->SetActive(true);
}

// Resets the completed look and the boss. The other points and the roads keep the state they are
// in.
void MapDistrict::Reset() {
  if (auto* c = _completedState.GetAlive()) c->SetActive(false);
  if (MainMenuMapPoint* boss = _bossPoint.GetAlive()) {
    boss->SetupGray();
    boss->HideEffect();
  }
}

void MapDistrict::ShowWinParticles() {
  if (MainMenuMapPoint* boss = _bossPoint.GetAlive()) boss->ShowEffect();
}

void MapDistrict::ShowRoad(int index, bool animated) {
  const auto& roads = GetRoads();
  if (index < 0 || index >= static_cast<int>(roads.size())) return;
  Platform::GameObject* road = roads[static_cast<size_t>(index)].GetAlive();
  if (!road) return;
  road->SetActive(true);
  if (!animated) return;
  // A road without an animator simply appears.
  if (auto* a = road->GetComponent<Platform::Animator>()) a->SetTrigger(kRoadIn);
}

// The handle is taken by value because the coroutine outlives the call, and it is resolved again
// after the wait in case the road has gone meanwhile.
Platform::Routine MapDistrict::RoadOff(Platform::Handle<Platform::GameObject> road) {
  Platform::Handle<Platform::Animator> animator;
  if (auto* go = road.GetAlive()) animator = go->GetComponent<Platform::Animator>();
  if (auto* a = animator.GetAlive()) a->SetTrigger(kRoadOut);
  co_await Platform::WaitForAnimatorState(animator, MainMenuMapPoint::kFinished);
  if (auto* go = road.GetAlive()) go->SetActive(false);
}

void MapDistrict::TurnOffRoad(int index) {
  const auto& roads = GetRoads();
  if (index < 0 || index >= static_cast<int>(roads.size())) return;
  Platform::GameObject* road = roads[static_cast<size_t>(index)].GetAlive();
  if (!road || !road->ActiveSelf()) return;
  // An inactive district runs no coroutines, so the road is hidden directly, without its
  // animation.
  if (!GetGameObject().ActiveInHierarchy()) {
    road->SetActive(false);
    return;
  }
  StartCoroutine(RoadOff(road));
}

bool MapDistrict::Check(int index) {
  const std::string who = "district " + std::to_string(index) + " (" + GetGameObject().Name() + ")";
  const size_t p = _pointsPositions.size();
  if (p == 0 || _roadsPositions.size() != p) {
    Platform::Log::Error("Map: {} has {} points and {} roads; each point needs its road", who, p,
                         _roadsPositions.size());
    return false;
  }
  Platform::RectTransform* box = _boundingBox.GetAlive();
  if (!box) {
    Platform::Log::Error("Map: {} has no bounding box", who);
    return false;
  }
  const Platform::Rect r = box->GetRect();
  // Written as a negated comparison so that a NaN size is refused along with zero and negative
  // ones.
  if (!(r.width > 0) || !(r.height > 0)) {
    Platform::Log::Error("Map: {}'s bounding box is {}x{}; a zoom needs a positive box", who, r.width, r.height);
    return false;
  }
  MainMenuMapPoint* boss = _bossPoint.GetAlive();
  if (!boss) {
    Platform::Log::Error("Map: {} has no boss point", who);
    return false;
  }
  return boss->CheckAnimators();
}

bool MapDistrict::CheckPoints(int index) {
  const std::string who = "district " + std::to_string(index) + " (" + GetGameObject().Name() + ")";
  // Creates the points if that has not happened yet, so this check has a lasting effect on the
  // scene.
  const auto& points = GetMapPoints();
  // Stops before the boss, whose animators Check tests.
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    if (!points[i].GetAlive()) {
      Platform::Log::Error("Map: {}'s point template made no map point", who);
      return false;
    }
    if (!points[i]->CheckAnimators()) return false;
  }
  for (const auto& road : GetRoads()) {
    Platform::GameObject* go = road.GetAlive();
    if (!go) {
      Platform::Log::Error("Map: {}'s road template made nothing", who);
      return false;
    }
    // A road with no animator passes null here, which Leads reports as a missing controller.
    if (!MapAnimatorCheck::Leads(go->GetComponent<Platform::Animator>(), kRoadOut, MainMenuMapPoint::kFinished,
                                 who + " road"))
      return false;
  }
  return true;
}

}  // namespace UI
