#pragma once
// What the offer banners and screens share: exact catalogue lookups, the
// weapon preview in a slot, and the countdown with its last-chance look.
#include <string>

#include "core/settings/GlobalSettings.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/ui/Text.h"

namespace UI::Offers {

using WeaponSkin = Game::GlobalSettings::WeaponSkin;
using HelicopterSkin = Game::GlobalSettings::HelicopterSkin;

// The UI layer the preview cameras draw.
inline constexpr int kUiLayer = 5;

// Null when the catalogue has no record of `id` (the catalogue's own lookup
// would hand out the default weapon or helicopter instead).
[[nodiscard]] WeaponSkin FindWeapon(int id);
[[nodiscard]] HelicopterSkin FindHelicopter(int id);
// The weapon's own store product; empty when it has none.
[[nodiscard]] std::string ProductOf(const WeaponSkin& weapon);

enum class GunPlacement { Normal, Square, Rotating };
// The weapon's model under `slot` on the UI layer, placed by its stored
// preview placement; null (logged) without a slot or a model.
Platform::GameObject* PlaceWeapon(Platform::GameObject* slot, const WeaponSkin& weapon, GunPlacement placement,
                                  bool removeChildrenFirst);

// "iap_discount" with the remote discount.
[[nodiscard]] std::string DiscountText();

// The countdown, the clock and the last-chance object of one banner or
// screen; with a subtitle "limited_offer" while it runs, else "one_time_offer".
// Texts are written only when they change, so a steady frame allocates nothing.
class LastChanceView {
 public:
  Platform::Handle<Platform::Text> timerText;
  Platform::Handle<Platform::GameObject> clockIcon;
  Platform::Handle<Platform::GameObject> lastChanceObject;
  Platform::Handle<Platform::Text> subtitleText;

  void Show(bool running, int64_t secondsLeft);

 private:
  int _shown = -1;  // -1 nothing yet, 0 last chance, 1 running
};

enum class TimedOffer { StarterPack, GunOffer };
// One frame of a timed offer's screen: the timer rule moves its state on, the
// view shows it, and a countdown seen running out is marked shown.
void ShowTimedOffer(LastChanceView& view, TimedOffer offer);

}  // namespace UI::Offers
