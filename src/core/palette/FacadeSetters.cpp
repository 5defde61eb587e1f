/*
 * Copies floor templates and side settings out of FacadeSettings into one setter for boxes and one
 * for triangles. Floors are neither examined nor changed: recognition answers false and placement
 * answers zero.
 */
#include "core/palette/FacadeSetters.h"

#include "platform/engine/GameObject.h"

namespace Game {

// Not virtual, so both setters share this answer, and FacadeSettings::GetFacadeSetter finds no
// match because of it.
bool AbstractFacadeSetter::IsCopyOfOriginalPrefab(const Platform::GameObject& /*floor*/) const { return false; }

// The stored order differs from the declaration order in BoxSettings, where right comes second;
// code that indexes _sides must go by the order here.
BoxFacadeSetter::BoxFacadeSetter(const FacadeSettings& settings)
    : AbstractFacadeSetter(settings._boxPrefabs, settings._facadePrefab, settings._cornerPrefab),
      _sides{settings._boxSettings.LeftFacade, settings._boxSettings.ForwardFacade, settings._boxSettings.RightFacade,
             settings._boxSettings.BackFacade} {}

int BoxFacadeSetter::SetFacades(Platform::GameObject& /*floor*/, const std::vector<Platform::GameObject*>& /*nextFloors*/,
                                std::vector<Platform::GameObject*>& /*createdFacades*/) {
  // The caller's createdFacades list stays as it was passed in, which agrees with a count of 0.
  return 0;
}

TriangleFacadeSetter::TriangleFacadeSetter(const FacadeSettings& settings)
    : AbstractFacadeSetter(settings._trianglePrefabs, settings._facadePrefab, settings._cornerPrefab),
      _legs{settings._triangleSettings.LeftLeg, settings._triangleSettings.RightLeg},
      _hypotenuse(settings._triangleSettings.Hypotenuse) {}

int TriangleFacadeSetter::SetFacades(Platform::GameObject& /*floor*/,
                                     const std::vector<Platform::GameObject*>& /*nextFloors*/,
                                     std::vector<Platform::GameObject*>& /*createdFacades*/) {
  return 0;
}

int TriangleFacadeSetter::SetLegs(Platform::GameObject& /*floor*/, int foundFloors) { return foundFloors; }

int TriangleFacadeSetter::SetHypotenuse(Platform::GameObject& /*floor*/, int foundFloors) { return foundFloors; }

}  // namespace Game
