/*
 * Fills the three customization popups from the catalogues and applies what the player picks. Each
 * screen lists and sorts its items, wraps each in an adapter, derives the cell's state from it and
 * subscribes to the cell's events. A handler then unselects the other cells of that kind and
 * writes the choice through the adapter; a purchase or a watched video records ownership before
 * the selection. Weapons also refresh the player's pose and the figures shown.
 */
#include "ui/customize/CustomizeScreens.h"

#include <algorithm>
#include <limits>

#include "core/data/Var.h"
#include "core/scene/Data.h"
#include "core/remote/RemoteConfigWrapper.h"
#include "core/settings/GlobalSettings.h"
#include "meta/currency/GearsAgent.h"
#include "meta/currency/MoneyAgent.h"
#include "meta/economy/NotEnoughResourcesResolver.h"
#include "meta/economy/RewardResolver.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "shooting/player/Player.h"
#include "shooting/weapons/WeaponData.h"
#include "ui/hud/IngameCoinsHeader.h"

namespace UI::Customize {

namespace {
using Game::GlobalSettings;
using Game::Var;
using Remote = Game::Configs::RemoteConfigWrapper;
using State = CustomizeGridElementState;
using Game::Skins::CharacterSkinInfoCustomizeAdapter;
using Game::Skins::HelicopterSkinInfoCustomizeAdapter;
using Game::Skins::WeaponSkinInfoCustomizeAdapter;
// Serves both as the sort key that puts an item behind all ordered ones and as the mark for an id
// missing from the order.
constexpr int kLast = std::numeric_limits<int32_t>::max();

int Position(int32_t id, const std::vector<int32_t>& order) {
  const auto it = std::find(order.begin(), order.end(), id);
  return it == order.end() ? kLast : static_cast<int>(it - order.begin());
}

// Cells for the adapters in order, with the state each asks for; the
// selected cell's index brings the grid to it.
template <typename Screen, typename Entry, typename Adapter>
int Fill(Screen& screen, CustomizeGridElement* (Screen::*make)(std::unique_ptr<Game::Skins::ISkinInfoCustomizeAdapter>),
         const std::vector<Entry>& entries, bool adsFirst) {
  // Stays 0 when no cell is selected, which leaves the grid unscrolled.
  int selected = 0;
  for (const auto& entry : entries) {
    auto adapter = std::make_unique<Adapter>(entry);
    State state = State::Closed;
    // The first match wins. With adsFirst, an item that is both open and offered for ads shows the
    // ads button, and the offer for coins is not considered.
    if (adapter->IsSelected()) state = State::Selected;
    else if (adsFirst && adapter->IsAvailableForAds()) state = State::AvailableForAds;
    else if (adapter->IsOpen()) state = State::Open;
    else if (!adsFirst && adapter->IsAvailableForSoft()) state = State::AvailableForSoft;
    // The adapter is moved away here, so its state has to be worked out above.
    CustomizeGridElement* cell = (screen.*make)(std::move(adapter));
    if (!cell) continue;
    cell->SetState(state);
    cell->UpdateSkinView();
    // Taken from the cells really made, not from the position in entries: if the second of five
    // items got no cell, the fourth has index 2.
    if (state == State::Selected) selected = static_cast<int>(screen.GridElements().size()) - 1;
  }
  return selected;
}
}  // namespace

// --- weapons ----------------------------------------------------------------------------

int CustomizeScreen::GunTypeToOrder(Game::Configs::GunType type) {
  using G = Game::Configs::GunType;
  // Orders weapon families within one level; the gaps carry no meaning. Grenade and Crossbow share
  // 600, so the stable sort leaves them in catalogue order, and a type not named here gets 0 and
  // comes first.
  switch (type) {
    case G::Pistol: return 100;
    case G::Automate: return 200;
    case G::Shotgun: return 300;
    case G::Smg: return 350;
    case G::Laser: return 400;
    case G::Rocket: return 500;
    case G::Grenade: return 600;
    case G::Crossbow: return 600;
    case G::Minigun: return 700;
    default: return 0;
  }
}

std::vector<CustomizeScreen::WeaponSkin> CustomizeScreen::ListedWeapons() {
  std::vector<WeaponSkin> listed;
  for (const auto& skin : GlobalSettings::GetWeaponInfos())
    if (skin && !GlobalSettings::IsWeaponSkinExcluded(skin->Id) &&
        (skin->AvailableInShop || GlobalSettings::IsWeaponSkinOpen(skin->Id)))
      listed.push_back(skin);
  std::stable_sort(listed.begin(), listed.end(), [](const WeaponSkin& a, const WeaponSkin& b) {
    // The level outweighs the family: a Minigun (700) of level 1 stands before a Pistol (100) of
    // level 2.
    if (a->GunLevel != b->GunLevel) return a->GunLevel < b->GunLevel;
    return GunTypeToOrder(a->Type) < GunTypeToOrder(b->Type);
  });
  return listed;
}

std::vector<std::pair<Game::UIComponents, Platform::GameObject*>> CustomizeScreen::GetUsedComponentsDictionary() {
  std::vector<std::pair<Game::UIComponents, Platform::GameObject*>> used{{Game::UIComponents::Money, _moneyHeader.GetAlive()}};
  // The gears header joins just when it may be shown, so callers must not count on finding the
  // Gears entry.
  if (Var::CanShowGearsHeader()) used.emplace_back(Game::UIComponents::Gears, _gearsParent.GetAlive());
  return used;
}

void CustomizeScreen::Show() {
  PopupScreen::Show();
  CameraTrigger("ShopIn");
  UpdateWeaponPose();
  UpdateWeaponInfo();
  InitContent();
  if (auto* money = GetUIComponent(Game::UIComponents::Money))
    if (auto* header = money->GetComponent<Elements::IngameCoinsHeader>()) header->Init();
  RegisterScreenAnimator(_centerAnimator.GetAlive());
}

void CustomizeScreen::UpdateWeaponPose() {
  auto weapon = GlobalSettings::GetCurrentWeaponSkinInfo();
  // Without a live player in the scene or a current weapon the pose is left as it was.
  if (Game::Player* player = Game::DataStorage::Data::SceneLinks().PlayerRef.GetAlive(); player && weapon)
    player->ChangePose(*weapon, true);
}

void CustomizeScreen::UpdateWeaponInfo() {
  auto weapon = GlobalSettings::GetCurrentWeaponSkinInfo();
  if (!weapon) return;
  if (auto* t = _gunNameText.GetAlive()) t->SetText(weapon->VisibleName);
  // The figures are the model's own: read from a copy made under a switched-off
  // holder, so none of its hooks run.
  const Platform::Template model = weapon->Prefab();
  if (!model.Valid()) return;
  auto& engine = Platform::Engine::Current();
  Platform::GameObject* holder = engine.CreateGameObject("WeaponInfoProbe");
  holder->SetActive(false);
  Platform::GameObject* probe = engine.Instantiate(model, &holder->GetTransform());
  if (auto* data = probe ? probe->GetComponentInChildren<Game::WeaponData>(true) : nullptr) {
    // A weapon held in both hands counts double: a burst of 3 is shown as 6 bullets. The damage
    // stays the figure for one bullet.
    const int bullets = data->BurstCount() * (weapon->DoubleHanded ? 2 : 1);
    if (auto* t = _bulletCountText.GetAlive()) t->SetText(std::to_string(bullets));
    if (auto* t = _bulletDamageText.GetAlive()) t->SetText(std::to_string(data->Damage()));
  } else {
    Platform::Log::Error("CustomizeScreen: {} has no weapon data; no bullet figures", weapon->Name);
  }
  // Reached with or without weapon data, so the holder and the copy below it do not pile up in the
  // scene each time a weapon is picked.
  engine.DestroyImmediate(holder);
}

void CustomizeScreen::InitContent() {
  int selected = 0;
  for (const auto& skin : ListedWeapons()) {
    auto adapter = std::make_unique<WeaponSkinInfoCustomizeAdapter>(skin);
    // Owned comes before purchasable, so an open weapon shows no buy button. What is neither
    // selected, open nor for sale ends up Closed.
    const State state = adapter->IsSelected()           ? State::Selected
                        : adapter->IsOpen()             ? State::Open
                        : adapter->IsAvailableForSoft() ? State::AvailableForSoft
                                                        : State::Closed;
    CustomizeGridElement* cell = MakeCell(std::move(adapter));
    if (!cell) continue;
    cell->SetState(state);
    cell->UpdateSkinView();
    cell->Selected.Add(Game::Handler<CustomizeGridElement&>::Bind(*this, &CustomizeScreen::OnGridElementSelected));
    cell->PurchaseAttempted.Add(Game::Handler<CustomizeGridElement&>::Bind(*this, &CustomizeScreen::OnPurchaseAttempted));
    // MakeCell has just appended this cell, so the last index is its own even if earlier items
    // were skipped.
    if (state == State::Selected) selected = static_cast<int>(_gridElements.size()) - 1;
  }
  ApplyScroll(selected);
}

void CustomizeScreen::OnGridElementSelected(CustomizeGridElement& cell) {
  // The clicked cell is already in the Selected state. The adapter's Select has to come before the
  // two updates, because both read the current weapon from the settings.
  UnselectOthers(cell);
  if (cell.SkinInfo()) cell.SkinInfo()->Select();
  UpdateWeaponPose();
  UpdateWeaponInfo();
}

void CustomizeScreen::OnPurchaseAttempted(CustomizeGridElement& cell) {
  auto* item = cell.SkinInfo();
  if (!item) return;
  const int coins = item->GetPrice();
  const int gears = item->GetGearsPrice();
  using Game::Meta::GearsAgent;
  using Game::Meta::MoneyAgent;
  // Both balances are checked before either is touched. For a price of 500 coins and 3 gears, a
  // player with 800 coins and 2 gears goes to the resolver and keeps everything.
  if (MoneyAgent::GetCurrentAmountOfMoney() < coins || GearsAgent::GetRealGearsCount() < gears) {
    Game::Meta::NotEnoughResourcesResolver::Resolve(coins, gears, &cell.GetGameObject(), &_notEnoughMoneyPrefab);
    return;
  }
  // The coins go first because this debit can be refused; returning here leaves gears and
  // ownership untouched.
  if (!MoneyAgent::ChangeMoneyAmount(-coins, Game::MoneyChangeSource::Outcome, item->GetName(), false)) {
    Platform::Log::Error("CustomizeScreen: the coins for {} were refused; nothing bought", item->GetName());
    return;
  }
  // The name is set ahead of the gears change, so it is in place when that change is made.
  GearsAgent::SetNextPurchasedItemName(item->GetName());
  GearsAgent::ChangeRealGearsCount(-gears, Game::GearsChangeSource::GunPurchaseInventory, false);
  item->SetOwned(Game::ItemSourceType::SoftCurrency, "guns_customize_screen");
  // Comes after SetOwned, since it invokes Selected and so runs OnGridElementSelected, which
  // stores the weapon as the current one and refreshes pose and figures.
  cell.Select();
}

void CustomizeScreen::Close() {
  // Drops the handles but leaves the cell objects under the content.
  ClearCells(false);
  CameraTrigger("ShopOut");
  if (Game::Player* player = Game::DataStorage::Data::SceneLinks().PlayerRef.GetAlive())
    player->SetInitialMenuAnimation();
  BaseScreen::Close();
}

// --- outfit parts -----------------------------------------------------------------------

int CharactersScreen::SortKey(int32_t id, const std::vector<int32_t>& order) { return id < 4 ? -1 : Position(id, order); }

std::vector<int32_t> CharactersScreen::GetSkinsOrder(SkinType type) {
  std::optional<std::vector<int32_t>> order;
  switch (type) {
    case SkinType::Head: order = Remote::HeadsCustomizeOrder(); break;
    case SkinType::Body: order = Remote::BodiesCustomizeOrder(); break;
    case SkinType::Legs: order = Remote::LegsCustomizeOrder(); break;
    default:
      // A type without an order of its own falls back to the order used for character rewards.
      Platform::Log::Error("Unsupported skin type: {}", static_cast<int>(type));
      return Game::RewardResolver::GetOrderCharacters();
  }
  // A missing remote value becomes an empty order. FillContent then lists owned parts only.
  return order.value_or(std::vector<int32_t>{});
}

void CharactersScreen::OnEnable() {
  CustomizeGridScreen::OnEnable();
  for (size_t i = 0; i < _tabButtons.size(); ++i)
    if (auto* b = _tabButtons[i].GetAlive()) {
      // The index is captured by value, so each button keeps its own tab number after the loop has
      // ended.
      Platform::Handle<CharactersScreen> self(this);
      b->onClick.AddListener([self, i] {
        if (auto* s = self.GetAlive()) s->OnTabClick(static_cast<int>(i));
      });
    }
}

void CharactersScreen::OnDisable() {
  CustomizeGridScreen::OnDisable();
  for (const auto& tab : _tabButtons)
    if (auto* b = tab.GetAlive()) b->onClick.RemoveAllListeners();
}

void CharactersScreen::Show() {
  PopupScreen::Show();
  CameraTriggerByAspect("CharacterIn", "CharacterIn43");
  // Each opening starts on the first tab, and this call also fills the grid; with no tab types set
  // up, it stays empty.
  OnTabClick(0);
  RegisterScreenAnimator(_centerAnimator.GetAlive());
}

void CharactersScreen::OnTabClick(int index) {
  // The bound is the number of types, not of buttons: a button beyond the last type does nothing.
  if (index < 0 || static_cast<size_t>(index) >= _tabTypes.size()) return;
  // The chosen tab's button is hidden and its top object shown instead, so the active tab cannot
  // be clicked again.
  for (size_t j = 0; j < _tabButtons.size(); ++j)
    if (auto* b = _tabButtons[j].GetAlive()) b->GetGameObject().SetActive(static_cast<int>(j) != index);
  for (size_t j = 0; j < _tabTopObjects.size(); ++j)
    if (auto* g = _tabTopObjects[j].GetAlive()) g->SetActive(static_cast<int>(j) == index);
  _currentSkinType = _tabTypes[static_cast<size_t>(index)];
  FillContent();
}

void CharactersScreen::FillContent() {
  // All tabs share one content, so the previous tab's cells have to be destroyed before new ones
  // are made.
  ClearCells(true);
  const auto order = GetSkinsOrder(_currentSkinType);
  const auto owned = Var::GetOwnedCharacters();
  std::vector<std::shared_ptr<Game::Configs::CharacterCustomizationConfig::SkinInfo>> parts;
  for (const auto& part : GlobalSettings::GetCharacterInfos()) {
    if (!part || part->Type != _currentSkinType) continue;
    const bool isOwned = owned && std::find(owned->begin(), owned->end(), part->Id) != owned->end();
    // An owned part is listed even if the order lacks it. With order {7, 5} and parts 2 and 9
    // owned, the keys are 2: -1, 7: 0, 5: 1 and 9: kLast, so the grid shows 2, 7, 5, 9. An unowned
    // part outside the order is left out, even with an id below 4.
    if (isOwned || Position(part->Id, order) != kLast) parts.push_back(part);
  }
  std::stable_sort(parts.begin(), parts.end(),
                   [&](const auto& a, const auto& b) { return SortKey(a->Id, order) < SortKey(b->Id, order); });
  // The base class is named as the screen type because MakeCell is its member, and a pointer to it
  // taken through the derived class still has the base's type.
  const int selected = Fill<CustomizeGridScreen, std::shared_ptr<Game::Configs::CharacterCustomizationConfig::SkinInfo>,
                            CharacterSkinInfoCustomizeAdapter>(*this, &CharactersScreen::MakeCell, parts, true);
  // Subscribed after Fill, on the fresh cells of this tab; cells of an earlier tab are no longer
  // in the list.
  for (const auto& h : _gridElements)
    if (auto* cell = h.GetAlive()) {
      cell->Selected.Add(Game::Handler<CustomizeGridElement&>::Bind(*this, &CharactersScreen::OnGridElementSelected));
      cell->VideoWatchedSuccess.Add(
          Game::Handler<CustomizeGridElement&>::Bind(*this, &CharactersScreen::OnGridElementVideoSuccess));
    }
  ApplyScroll(selected);
}

void CharactersScreen::OnGridElementSelected(CustomizeGridElement& cell) {
  UnselectOthers(cell);
  if (cell.SkinInfo()) cell.SkinInfo()->Select();
}

void CharactersScreen::OnGridElementVideoSuccess(CustomizeGridElement& cell) {
  // The cell has already marked itself selected when the video ended, so just the others need
  // resetting.
  UnselectOthers(cell);
  if (!cell.SkinInfo()) return;
  // Ownership is recorded before the selection, so that the part is the player's by the time it is
  // put on.
  cell.SkinInfo()->SetOwned(Game::ItemSourceType::Ads, "character_customize_screen");
  cell.SkinInfo()->Select();
}

void CharactersScreen::Close() {
  // The cells are destroyed along with their handles, so the content is not left holding the last
  // tab's parts.
  ClearCells(true);
  CameraTrigger("CharacterOut");
  BaseScreen::Close();
}

// --- helicopters ------------------------------------------------------------------------

int HelicopterCustomiseScreen::SortKey(int32_t id, const std::vector<int32_t>& order) {
  // Id 1 gets a key below any list position. With order {3, 2} and ids 1 to 4, the result is 1, 3,
  // 2, 4.
  return id == 1 ? -1 : Position(id, order);
}

void HelicopterCustomiseScreen::Show() {
  PopupScreen::Show();
  CameraTriggerByAspect("HelicopterIn", "HelicopterIn43");
  InitContent();
  RegisterScreenAnimator(_centerAnimator.GetAlive());
}

void HelicopterCustomiseScreen::InitContent() {
  const auto order = Remote::HelicopterSkinsOrder();
  // A copy is sorted, so the catalogue keeps its own order. Unlike the outfit parts nothing is
  // filtered out: the remote order moves helicopters but does not hide them.
  auto all = GlobalSettings::GetHelicopterInfos();
  std::stable_sort(all.begin(), all.end(),
                   [&](const auto& a, const auto& b) { return SortKey(a->Id, order) < SortKey(b->Id, order); });
  // Ads come first here too: a helicopter that can be had for a video shows that button even if it
  // also counts as open.
  const int selected = Fill<CustomizeGridScreen, GlobalSettings::HelicopterSkin, HelicopterSkinInfoCustomizeAdapter>(
      *this, &HelicopterCustomiseScreen::MakeCell, all, true);
  for (const auto& h : _gridElements)
    if (auto* cell = h.GetAlive()) {
      cell->Selected.Add(Game::Handler<CustomizeGridElement&>::Bind(*this, &HelicopterCustomiseScreen::OnGridElementSelected));
      cell->VideoWatchedSuccess.Add(
          Game::Handler<CustomizeGridElement&>::Bind(*this, &HelicopterCustomiseScreen::OnGridElementVideoSuccess));
    }
  ApplyScroll(selected);
}

void HelicopterCustomiseScreen::OnGridElementSelected(CustomizeGridElement& cell) {
  UnselectOthers(cell);
  if (cell.SkinInfo()) cell.SkinInfo()->Select();
}

void HelicopterCustomiseScreen::OnGridElementVideoSuccess(CustomizeGridElement& cell) {
  // The other cells are reset even if this one has no adapter; ownership and selection are stored
  // just when it has one.
  UnselectOthers(cell);
  if (!cell.SkinInfo()) return;
  cell.SkinInfo()->SetOwned(Game::ItemSourceType::Ads, "helicopter_customize_screen");
  cell.SkinInfo()->Select();
}

void HelicopterCustomiseScreen::Close() {
  // As with the weapons, just the handles are dropped here.
  ClearCells(false);
  CameraTrigger("HelicopterOut");
  BaseScreen::Close();
}

}  // namespace UI::Customize
