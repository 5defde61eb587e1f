#pragma once
// Settings for dressing floor pieces with facades: where to cast rays from to
// find neighbouring floors, and where to put facade and corner pieces. Kept as
// configuration only: no setter recognises a floor, so nothing is placed at
// run time.
#include <memory>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Scenes.h"

namespace Platform {
class GameObject;
}

namespace Game {

class AbstractFacadeSetter;

class FacadeSettings final {
 public:
  struct OneSideSettings {
    Platform::Vector3 RaycastFrom{0, 0, 0};
    Platform::Vector3 RaycastDirection{0, 0, 0};
    float RaycastDistance = 0;
    std::vector<Platform::Vector3> FacadePosition;
    std::vector<Platform::Vector3> FacadeScale;
  };
  struct BoxSettings {
    OneSideSettings LeftFacade, RightFacade, ForwardFacade, BackFacade;
  };
  struct TriangleSettings {
    OneSideSettings LeftLeg, RightLeg, Hypotenuse;
  };

  Platform::Template _facadePrefab;
  Platform::Template _cornerPrefab;
  std::vector<Platform::Template> _boxPrefabs;
  std::vector<Platform::Template> _trianglePrefabs;
  BoxSettings _boxSettings;
  TriangleSettings _triangleSettings;

  // The setter that knows `floor`: none, as no setter recognises a floor.
  [[nodiscard]] std::unique_ptr<AbstractFacadeSetter> GetFacadeSetter(const Platform::GameObject& floor) const;
};

}  // namespace Game
