#pragma once
// The home screen's offer banners (the home screen switches on at most one).
// A banner shows the offered weapon and the countdown or the last-chance
// look, opens its offer screen when tapped, and once the countdown has run
// out opens it by itself on a later home visit, when no other offer popup
// was shown on that visit.
#include "core/types/LastChanceState.h"
#include "platform/engine/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/offers/OfferViews.h"

namespace UI {

class OfferBanner : public Platform::Component {
 public:
  OfferBanner() { SetFrameHooks(kUpdate); }

  Platform::Handle<Platform::GameObject> _gunParent;
  Platform::Handle<Platform::Text> _timerText;
  Platform::Handle<Platform::Button> _buttonShow;
  Platform::Handle<Platform::GameObject> _clockIcon;
  Platform::Handle<Platform::GameObject> _lastChanceObject;

  // Hidden (logged) when the offered weapon has no record.
  virtual void Init();
  void UpdateTimer();
  [[nodiscard]] const Offers::WeaponSkin& SkinInfo() const noexcept { return _skinInfo; }

  void OnEnable() override { Init(); }
  void OnDisable() override;
  void Update() override { UpdateTimer(); }

 protected:
  virtual void Show() = 0;
  [[nodiscard]] virtual int OfferedWeapon() const = 0;
  [[nodiscard]] virtual Offers::GunPlacement Placement() const = 0;
  virtual void UpdateState() = 0;
  [[nodiscard]] virtual Game::LastChanceState State() const = 0;
  virtual void SetShowed() = 0;
  [[nodiscard]] virtual int64_t SecondsLeft() const = 0;

  Offers::WeaponSkin _skinInfo;

 private:
  Offers::LastChanceView _view;
};

class StarterPackBanner final : public OfferBanner {
 public:
  Platform::Handle<Platform::GameObject> _adsObject;
  Platform::Handle<Platform::GameObject> _extendedObject;

  void Init() override;
  // The extended or plain starter pack, marked as not opened from a button.
  static void ShowStarterPackScreen();

 protected:
  void Show() override { ShowStarterPackScreen(); }
  [[nodiscard]] int OfferedWeapon() const override;
  [[nodiscard]] Offers::GunPlacement Placement() const override { return Offers::GunPlacement::Square; }
  void UpdateState() override;
  [[nodiscard]] Game::LastChanceState State() const override;
  void SetShowed() override;
  [[nodiscard]] int64_t SecondsLeft() const override;
};

class GunOfferBanner final : public OfferBanner {
 public:
  // The extended or plain gun offer.
  static void ShowGunOfferScreen();

 protected:
  void Show() override { ShowGunOfferScreen(); }
  [[nodiscard]] int OfferedWeapon() const override;
  [[nodiscard]] Offers::GunPlacement Placement() const override { return Offers::GunPlacement::Normal; }
  void UpdateState() override;
  [[nodiscard]] Game::LastChanceState State() const override;
  void SetShowed() override;
  [[nodiscard]] int64_t SecondsLeft() const override;
};

}  // namespace UI
