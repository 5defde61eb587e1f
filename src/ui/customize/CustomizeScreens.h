#pragma once
// The three customization popups: weapons (bought with coins and gears),
// outfit parts by slot tab and helicopter skins (both unlocked by a rewarded
// video once skipped as rewards).
#include <memory>
#include <vector>

#include "core/catalogs/CharacterCustomizationConfig.h"
#include "core/catalogs/WeaponCustomizationConfig.h"
#include "platform/ui/Text.h"
#include "ui/customize/CustomizeGridScreen.h"

namespace UI::Customize {

class CustomizeScreen final : public CustomizeGridScreen {
 public:
  using WeaponSkin = std::shared_ptr<Game::Configs::WeaponCustomizationConfig::SkinInfo>;
  Platform::Handle<Platform::Text> _gunNameText;
  Platform::Handle<Platform::Text> _bulletDamageText;
  Platform::Handle<Platform::Text> _bulletCountText;
  Platform::Handle<Platform::GameObject> _moneyHeader;
  Platform::Handle<Platform::GameObject> _gearsParent;
  Platform::Template _notEnoughMoneyPrefab;

  void Show() override;
  void Close() override;
  [[nodiscard]] Game::UIScreens GetScreenType() const override { return Game::UIScreens::GunsScreen; }
  [[nodiscard]] std::vector<std::pair<Game::UIComponents, Platform::GameObject*>> GetUsedComponentsDictionary() override;

  // The listed weapons: not excluded, sold in the shop or owned; by level,
  // then family, ties in catalogue order.
  [[nodiscard]] static std::vector<WeaponSkin> ListedWeapons();
  [[nodiscard]] static int GunTypeToOrder(Game::Configs::GunType type);
  // Pays first: a refused debit buys nothing.
  void OnPurchaseAttempted(CustomizeGridElement& cell);

 private:
  void InitContent();
  void OnGridElementSelected(CustomizeGridElement& cell);
  // The scene's player holds the current weapon in its shop pose.
  void UpdateWeaponPose();
  void UpdateWeaponInfo();
};

class CharactersScreen final : public CustomizeGridScreen {
 public:
  using SkinType = Game::Configs::CharacterCustomizationConfig::SkinType;
  std::vector<Platform::Handle<Platform::Button>> _tabButtons;
  std::vector<Platform::Handle<Platform::GameObject>> _tabTopObjects;
  std::vector<SkinType> _tabTypes;

  void Show() override;
  void Close() override;
  void OnEnable() override;
  void OnDisable() override;
  [[nodiscard]] Game::UIScreens GetScreenType() const override { return Game::UIScreens::CharactersScreen; }
  void OnTabClick(int index);
  [[nodiscard]] SkinType CurrentSkinType() const noexcept { return _currentSkinType; }

  // Ids below 4 first, then the order's, then those the order lacks.
  [[nodiscard]] static int SortKey(int32_t id, const std::vector<int32_t>& order);
  [[nodiscard]] static std::vector<int32_t> GetSkinsOrder(SkinType type);

 private:
  void FillContent();
  void OnGridElementSelected(CustomizeGridElement& cell);
  void OnGridElementVideoSuccess(CustomizeGridElement& cell);
  SkinType _currentSkinType = SkinType::Head;
};

class HelicopterCustomiseScreen final : public CustomizeGridScreen {
 public:
  void Show() override;
  void Close() override;
  [[nodiscard]] Game::UIScreens GetScreenType() const override { return Game::UIScreens::HelicopterCustomiseScreen; }
  // The first helicopter first, then the remote order's, then the rest.
  [[nodiscard]] static int SortKey(int32_t id, const std::vector<int32_t>& order);

 private:
  void InitContent();
  void OnGridElementSelected(CustomizeGridElement& cell);
  void OnGridElementVideoSuccess(CustomizeGridElement& cell);
};

}  // namespace UI::Customize
