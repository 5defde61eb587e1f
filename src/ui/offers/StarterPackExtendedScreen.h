#pragma once
// The extended starter pack: the weapon, an outfit shown on a dummy and a
// pack of shields. The extras are handed to the purchase, so the store's
// grant gives them even when the game is killed before the screen hears back.
#include <vector>

#include "platform/engine/Scenes.h"
#include "ui/offers/OfferContents.h"
#include "ui/offers/StarterPackScreen.h"

namespace UI {

class StarterPackExtendedScreen final : public StarterPackScreen {
 public:
  Platform::Handle<Platform::Text> _countShieldText;
  Platform::Handle<Platform::GameObject> _dummyParent;
  Platform::Template _dummyPrefab;

  void Show() override;
  [[nodiscard]] Game::UIScreens GetScreenType() const override { return Game::UIScreens::StarterPackExtendedScreen; }
  [[nodiscard]] const std::vector<Offers::CharacterSkin>& Skins() const noexcept { return _skins; }

 protected:
  void OnPurchaseComplete() override;
  void FillGunSlot() override;
  [[nodiscard]] PurchaseExtras Extras() const override;

 private:
  std::vector<Offers::CharacterSkin> _skins;
};

}  // namespace UI
