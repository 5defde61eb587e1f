#pragma once
// One district of a map template: the levels of one stage as a row of points
// joined by roads, ending at the boss point. Points and roads are made on
// first use from the district's positions (x, y local, z the turn in degrees),
// inactive; the boss point is the last of the points.
#include <optional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scenes.h"
#include "platform/ui/RectTransform.h"
#include "ui/map/MainMenuMapPoint.h"

namespace UI {

class MapDistrict final : public Platform::Component {
 public:
  static inline constexpr const char* kRoadIn = "In";
  static inline constexpr const char* kRoadOut = "Out";

  MapDistrict() { SetFrameHooks(0); }

  Platform::Handle<Platform::RectTransform> _boundingBox;
  Platform::Template _pointPrefab;
  Platform::Template _roadPrefab;
  Platform::Handle<Platform::GameObject> _pointParent;
  Platform::Handle<Platform::GameObject> _roadParent;
  std::vector<Platform::Vector3> _pointsPositions;
  std::vector<Platform::Vector3> _roadsPositions;
  Platform::Handle<Platform::GameObject> _completedState;
  Platform::Handle<MainMenuMapPoint> _bossPoint;

  void Awake() override;

  [[nodiscard]] Platform::RectTransform* BoundingBox() const { return _boundingBox.GetAlive(); }
  [[nodiscard]] MainMenuMapPoint* BossPoint() const { return _bossPoint.GetAlive(); }
  // The bounding box's position in the map: its own plus that of every
  // parent up to the district, worked out once.
  [[nodiscard]] Platform::Vector2 RelativePosition();
  // P normal points and then the boss point.
  [[nodiscard]] const std::vector<Platform::Handle<MainMenuMapPoint>>& GetMapPoints();
  [[nodiscard]] const std::vector<Platform::Handle<Platform::GameObject>>& GetRoads();
  [[nodiscard]] int NormalPointCount() const noexcept { return static_cast<int>(_pointsPositions.size()); }

  void Complete();
  void Reset();
  void ShowWinParticles();

  // Road `index` switched on with its "In" trigger; out of range does nothing.
  void ShowRoad(int index, bool animated);
  // "Out", a wait for "Finished", then off.
  void TurnOffRoad(int index);

  // P points, P roads, a positive box and a boss point whose animator reaches
  // its states; otherwise logs why and answers false.
  [[nodiscard]] bool Check(int index);
  // Makes the points and roads (once) and checks their animators likewise.
  [[nodiscard]] bool CheckPoints(int index);

 private:
  Platform::Routine RoadOff(Platform::Handle<Platform::GameObject> road);
  void Create();

  bool _created = false;
  std::vector<Platform::Handle<MainMenuMapPoint>> _mapPoints;
  std::vector<Platform::Handle<Platform::GameObject>> _roads;
  bool _pointsMade = false;
  bool _roadsMade = false;
  Platform::Handle<Platform::RectTransform> _parentRect;
  std::optional<Platform::Vector2> _relativePosition;
};

}  // namespace UI
