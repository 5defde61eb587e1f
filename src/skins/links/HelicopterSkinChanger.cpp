/*
 * Shows the current helicopter skin by emptying the model parent and creating the skin's model
 * there, first in Awake and then on each change event.
 */
#include "skins/links/HelicopterSkinChanger.h"

#include "core/data/Var.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/settings/GlobalSettings.h"
#include "core/utils/TransformExtension.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace Game::Skins {

// The model parent should be set before this runs; otherwise the first Rebuild returns at once and
// nothing shows until the next event.
void HelicopterSkinChanger::Awake() {
  Rebuild();
  GlobalEventDispatcher::Instance().AddListener(*this, &HelicopterSkinChanger::OnChanged);
}

void HelicopterSkinChanger::OnDestroy() {
  // Must name the same method as in Awake, so that the dispatcher does not call a destroyed
  // component.
  GlobalEventDispatcher::Instance().RemoveListener(*this, &HelicopterSkinChanger::OnChanged);
}

void HelicopterSkinChanger::Rebuild() {
  Platform::GameObject* parent = _modelParent.Get();
  if (!parent) return;
  // The old model goes before the skin is looked up, so when no skin is found the parent is left
  // empty.
  TransformExtension::RemoveChildren(parent->GetTransform());
  auto skin = GlobalSettings::GetHelicopterSkinInfo(Var::HelicopterSkinInfoId());
  if (!skin) {
    Platform::Log::Error("HelicopterSkinChanger: no helicopter skin to show");
    return;
  }
  if (auto* model = Platform::Engine::Current().Instantiate(skin->HelicopterPrefab(), &parent->GetTransform()))
    model->GetTransform().SetLocalPosition(Platform::Vector3(0, 0, 0));
}

}  // namespace Game::Skins
