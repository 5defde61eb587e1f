/*
 * Creates the mark on the first Show, or again if the instance has died, and otherwise reuses it
 * under whichever parent is passed.
 */
#include "shooting/enemies/ExclamationMark.h"

#include "platform/engine/Engine.h"

namespace Game {

void ExclamationMark::Show(Platform::Transform& parent) {
  Platform::GameObject* mark = _mark.GetAlive();
  if (!mark) {
    if (!_prefab.Valid()) return;
    mark = Platform::Engine::Current().Instantiate(_prefab, &parent);
    if (!mark) return;
    _mark = mark;
    _templatePosition = mark->GetTransform().LocalPosition();
  }
  Platform::Transform& t = mark->GetTransform();
  if (t.Parent() != &parent) t.SetParent(&parent, false);
  // Written on each showing, so a height passed to SetPosY after creation applies from the next
  // Show.
  t.SetLocalPosition({_templatePosition.x, _posY, _templatePosition.z});
  t.SetLocalScale(Platform::Vec3::One * _scale);
  mark->SetActive(true);
  _shown = true;
}

void ExclamationMark::Hide() {
  if (Platform::GameObject* mark = _mark.GetAlive()) mark->SetActive(false);
  _shown = false;
}

}  // namespace Game
