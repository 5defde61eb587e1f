#include "shooting/enemies/ExclamationMark.h"

#include "platform/engine/Engine.h"

namespace Game {

void ExclamationMark::Show(Platform::Transform& parent) {
  Hide();
  if (!_prefab.Valid()) return;
  Platform::GameObject* mark = Platform::Engine::Current().Instantiate(_prefab, &parent);
  if (!mark) return;
  Platform::Transform& t = mark->GetTransform();
  const Platform::Vector3 local = t.LocalPosition();
  t.SetLocalPosition({local.x, _posY, local.z});
  t.SetLocalScale(Platform::Vec3::One * _scale);
  _shown = mark;
}

void ExclamationMark::Hide() {
  if (Platform::GameObject* mark = _shown.GetAlive()) Platform::Engine::Current().Destroy(mark);
  _shown.Reset();
}

}  // namespace Game
