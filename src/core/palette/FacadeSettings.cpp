/*
 * Looks for the facade setter that recognises a floor by asking a box setter, then a triangle
 * setter.
 */
#include "core/palette/FacadeSettings.h"

#include "core/palette/FacadeSetters.h"

namespace Game {

std::unique_ptr<AbstractFacadeSetter> FacadeSettings::GetFacadeSetter(const Platform::GameObject& floor) const {
  // Each setter copies the settings it needs, so a returned one would not depend on this object's
  // lifetime.
  std::unique_ptr<AbstractFacadeSetter> setters[] = {std::make_unique<BoxFacadeSetter>(*this),
                                                     std::make_unique<TriangleFacadeSetter>(*this)};
  for (auto& setter : setters)
    if (setter->IsCopyOfOriginalPrefab(floor)) return std::move(setter);
  return nullptr;
}

}  // namespace Game
