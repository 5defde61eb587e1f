#pragma once
// Facade setters for box and triangle floors. They keep their templates and
// side settings but place nothing: IsCopyOfOriginalPrefab never holds, and
// SetFacades creates no facade.
#include <array>
#include <vector>

#include "core/palette/FacadeSettings.h"

namespace Platform {
class GameObject;
}

namespace Game {

class AbstractFacadeSetter {
 public:
  AbstractFacadeSetter(std::vector<Platform::Template> floorPrefabs, Platform::Template facadePrefab,
                       Platform::Template cornerPrefab)
      : _floorPrefabs(std::move(floorPrefabs)),
        _facadePrefab(std::move(facadePrefab)),
        _cornerPrefab(std::move(cornerPrefab)) {}
  virtual ~AbstractFacadeSetter() = default;

  // Whether `floor` was made from one of the floor templates: never.
  [[nodiscard]] bool IsCopyOfOriginalPrefab(const Platform::GameObject& floor) const;
  // Facades placed around `floor`; appends them to `createdFacades`.
  virtual int SetFacades(Platform::GameObject& floor, const std::vector<Platform::GameObject*>& nextFloors,
                         std::vector<Platform::GameObject*>& createdFacades) = 0;

 protected:
  std::vector<Platform::Template> _floorPrefabs;
  Platform::Template _facadePrefab;
  Platform::Template _cornerPrefab;
};

class BoxFacadeSetter final : public AbstractFacadeSetter {
 public:
  static inline constexpr size_t kHitBufferSize = 50;
  explicit BoxFacadeSetter(const FacadeSettings& settings);
  int SetFacades(Platform::GameObject& floor, const std::vector<Platform::GameObject*>& nextFloors,
                 std::vector<Platform::GameObject*>& createdFacades) override;

 private:
  // Left, forward, right, back.
  std::array<FacadeSettings::OneSideSettings, 4> _sides;
  static inline constexpr std::array<Platform::Vector3, 4> kCorners{
      Platform::Vector3{0, 0, -1}, Platform::Vector3{0, 0, 0}, Platform::Vector3{1, 0, 0},
      Platform::Vector3{1, 0, -1}};
};

class TriangleFacadeSetter final : public AbstractFacadeSetter {
 public:
  static inline constexpr size_t kHitBufferSize = 50;
  explicit TriangleFacadeSetter(const FacadeSettings& settings);
  int SetFacades(Platform::GameObject& floor, const std::vector<Platform::GameObject*>& nextFloors,
                 std::vector<Platform::GameObject*>& createdFacades) override;
  // Both answer the count of floors found so far, unchanged.
  int SetLegs(Platform::GameObject& floor, int foundFloors);
  int SetHypotenuse(Platform::GameObject& floor, int foundFloors);

 private:
  // Left leg, then right leg.
  std::array<FacadeSettings::OneSideSettings, 2> _legs;
  FacadeSettings::OneSideSettings _hypotenuse;
};

}  // namespace Game
