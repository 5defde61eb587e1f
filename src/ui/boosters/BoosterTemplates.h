#pragma once
// The two booster contents: shields (bought by video or in the store) and
// the try gun (lent for one level by video, or for free by a remote switch).
// Each turns its slot; the slot's 3D model is the presentation's.
#include <string>

#include "core/settings/GlobalSettings.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tween.h"
#include "ui/boosters/IBoosterTemplate.h"

namespace UI {

class ShieldBoosterTemplate final : public Platform::Component, public IBoosterTemplate {
 public:
  Platform::Handle<Platform::GameObject> _shieldSlot;
  float _rotationDurationInSeconds = 4;

  void Start() override;
  void OnDestroy() override;

  // The remote count of shields, granted in one write.
  void OnVideoSuccess() override;
  void OnCanceled() override;
  [[nodiscard]] bool CanBePurchased() const override { return true; }
  [[nodiscard]] int GetCountForAds() const override;
  [[nodiscard]] int GetCountForPurchase() const override;
  [[nodiscard]] std::string GetPurchaseId() const override;
  [[nodiscard]] bool HasCount() const override { return true; }

 private:
  Platform::Tween _turn;
};

class NewGunBoosterTemplate final : public Platform::Component, public IBoosterTemplate {
 public:
  Platform::Handle<Platform::GameObject> _gunSlot;
  float _rotationDurationInSeconds = 4;

  // The gun of the current booster level (or the debug try gun).
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void OnVideoSuccess() override;
  void OnCanceled() override;
  [[nodiscard]] bool CanBePurchased() const override { return false; }
  // A try gun has no count and no product.
  [[nodiscard]] int GetCountForAds() const override { return 0; }
  [[nodiscard]] int GetCountForPurchase() const override { return 0; }
  [[nodiscard]] std::string GetPurchaseId() const override { return {}; }
  [[nodiscard]] bool HasCount() const override { return false; }
  [[nodiscard]] const Game::GlobalSettings::WeaponSkin& SkinInfo() const noexcept { return _skinInfo; }
  // The gun's model turning in the slot (null when the gun has none).
  [[nodiscard]] Platform::GameObject* Model() const { return _model.GetAlive(); }

 private:
  void PlaceModel();

  Game::GlobalSettings::WeaponSkin _skinInfo;
  Platform::Handle<Platform::GameObject> _model;
  Platform::Tween _turn;
};

}  // namespace UI
