/*
 * Adds an outfit dummy and a shield count to the starter pack screen. Show lets the base screen
 * find the weapon and wire the buttons, then loads the outfit parts into _skins. The same list
 * dresses the dummy, goes into the purchase through Extras and dresses the player once the
 * purchase completes.
 */
#include "ui/offers/StarterPackExtendedScreen.h"

#include "core/events/GlobalEventDispatcher.h"
#include "core/events/HudEvents.h"
#include "core/remote/RemoteConfigWrapper.h"
#include "core/utils/TransformExtension.h"
#include "platform/engine/Engine.h"
#include "skins/links/CharacterPreviews.h"

namespace UI {

namespace {
using Remote = Game::Configs::RemoteConfigWrapper;
constexpr const char* kScreen = "starter_pack_extended";
// The dummy's place in the canvas units of its parent, facing the viewer.
constexpr Platform::Vector3 kDummyPosition{0, -210, -200};
constexpr float kDummyScale = 300;
}  // namespace

void StarterPackExtendedScreen::Show() {
  StarterPackScreen::Show();
  // Without a weapon record the base has already asked for a close, so no dummy is built for a
  // screen about to go.
  if (!_skinInfo) return;
  _skins = Offers::StarterPackExtendedParts();
  Platform::GameObject* parent = _dummyParent.GetAlive();
  Platform::GameObject* dummy =
      parent && _dummyPrefab.Valid() ? Platform::Engine::Current().Instantiate(_dummyPrefab, &parent->GetTransform())
                                     : nullptr;
  if (dummy) {
    if (auto* skin = dummy->GetComponent<Game::Skins::CharacterSkinDummy>())
      for (const auto& part : _skins) skin->Init(*part, true);
    // Set after the parts are applied, so that objects they may add under the dummy get the UI
    // layer too.
    Game::HierarchyUtils::SetLayerRecursively(dummy, Offers::kUiLayer);
    Platform::Transform& t = dummy->GetTransform();
    t.SetLocalPosition(kDummyPosition);
    t.SetLocalScale(Platform::Vector3(kDummyScale));
    t.SetLocalRotation(Platform::QuatFromEuler({0, 180, 0}));
  }
  if (auto* t = _countShieldText.GetAlive()) t->SetText("+ " + std::to_string(Remote::StarterPackExtendedShields()));
}

// Called from the base Show, before _skins is filled, so it must not rely on the outfit parts.
void StarterPackExtendedScreen::FillGunSlot() {
  Offers::PlaceWeapon(_gunParent.GetAlive(), _skinInfo, Offers::GunPlacement::Normal, true);
}

// Built anew on each buy tap, so the shield count is the remote value at that moment.
PurchaseExtras StarterPackExtendedScreen::Extras() const {
  PurchaseExtras extras;
  extras.screen = kScreen;
  for (const auto& part : _skins) extras.outfits.push_back(part->Id);
  extras.shields = Remote::StarterPackExtendedShields();
  extras.shieldOfferShown = true;
  return extras;
}

// The grant owned and selected the parts and added the shields; the screen
// puts them on the scene's player.
void StarterPackExtendedScreen::OnPurchaseComplete() {
  // The player is dressed before the base handler runs, because that one closes the screen.
  for (const auto& part : _skins) Offers::DressPlayer(part);
  Game::GlobalEventDispatcher::Instance().Dispatch(Game::ShouldUpdateShieldsLabelEvent{});
  StarterPackScreen::OnPurchaseComplete();
}

}  // namespace UI
