/*
 * Supplies the two UI actions that live events need, so that the event and energy code can call
 * them through installed function pointers. Install has to run before an event starts or a sphere
 * breaks for these functions to be reached.
 */
#include "ui/hud/LiveEventOpeners.h"

#include "core/scene/Data.h"
#include "meta/energy/EnergySphere.h"
#include "meta/events/Event.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/ui/Canvas.h"
#include "ui/events/EventPopup.h"
#include "ui/framework/ScreenManager.h"
#include "ui/hud/FlyingEnergy.h"

namespace UI::LiveEventOpeners {

namespace {

void ShowFirstPopup() {
  // A scene without the popup's template logs the id in the manager.
  ScreenManager* manager = ScreenManager::Instance();
  // The cast gives null for a failed show as well as for a screen of another type, so Init runs on
  // a real EventPopup.
  if (auto* popup = manager ? dynamic_cast<EventPopup*>(manager->Show(Game::UIScreens::EventPopup)) : nullptr)
    popup->Init(EventPopupState::FirstShow);
}

void LaunchEnergyIcon(const Platform::Vector3& spherePosition) {
  Platform::Canvas* canvas = Game::DataStorage::Data::SceneLinks().Canvas();
  if (!canvas) return;  // nothing to fly over; the energy is paid already
  Platform::GameObject* icon = Platform::Engine::Current().Instantiate(
      Platform::Template{Elements::FlyingEnergy::kTemplate}, &canvas->GetGameObject().GetTransform());
  auto* flying = icon ? icon->GetComponent<Elements::FlyingEnergy>() : nullptr;
  if (!flying) {
    Platform::Log::Error("LiveEventOpeners: no {} template", Elements::FlyingEnergy::kTemplate);
    // An icon without its FlyingEnergy part would stay on the canvas with nothing to move it.
    if (icon) Platform::Engine::Current().Destroy(icon);
    return;
  }
  flying->Collect(spherePosition);
}

}  // namespace

void Install() {
  Game::Meta::NightCityEvent::InstallPopupOpener(&ShowFirstPopup);
  Game::Meta::EnergySphere::InstallIconOpener(&LaunchEnergyIcon);
}

}  // namespace UI::LiveEventOpeners
