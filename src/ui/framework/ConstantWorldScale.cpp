/*
 * Multiplies the parents' local scales, up to and including _lastParent, and divides the wanted
 * world scale by the product on each axis.
 */
#include "ui/framework/ConstantWorldScale.h"

#include <algorithm>

#include "platform/engine/Transform.h"

namespace UI {

void ConstantWorldScale::Apply() {
  Platform::GameObject* target = _transform.GetAlive();
  if (!target) return;
  const Platform::GameObject* last = _lastParent.GetAlive();
  Platform::Vector3 s{1, 1, 1};
  const Platform::Transform* t = target->GetTransform().Parent();
  // Without a living _lastParent among the ancestors the walk goes up to the root.
  while (t && &t->GetGameObject() != last) {
    s *= t->LocalScale();
    t = t->Parent();
  }
  if (t) s *= t->LocalScale();  // the walk stopped at the last parent: it counts too
  auto local = [this](float product) {
    // With the defaults 2 and 1, a product of 0.5 gives 4, while a product of 4 gives 0.5, which
    // is raised to 1.
    return product == 0 ? _minimumLocalScale : std::max(_minimumLocalScale, _worldScaleValue / product);
  };
  target->GetTransform().SetLocalScale({local(s.x), local(s.y), local(s.z)});
}

}  // namespace UI
