/*
 * Drives the win screen as a chain of steps in which a finished widget starts the next one. Show
 * must run before Init, since it looks up the coin and gears headers that later steps pass on.
 * Init fixes the earned coins and picks the first branch: event levels go through the gears plate
 * or straight on, others through boss chests, map and progress as the rules allow. The branches
 * meet in OnProgressFinished, which schedules LastStep; that ends in the shop, the chests or the
 * continue button. A missing widget is skipped, so the player can still leave.
 */
#include "ui/results/WinScreen.h"

#include <algorithm>
#include <cstdint>

#include "core/data/Var.h"
#include "core/levels/LevelChoice.h"
#include "core/remote/RemoteConfigWrapper.h"
#include "meta/currency/MoneyAgent.h"
#include "meta/economy/GunShopResolver.h"
#include "ui/map/MapGpsScreen.h"
#include "meta/economy/RewardResolver.h"
#include "meta/events/EventUtils.h"
#include "meta/offers/GearsOfferService.h"
#include "platform/tween/Tweens.h"
#include "ui/framework/HandleActive.h"
#include "ui/framework/ScreenServices.h"
#include "ui/hud/GearsHeader.h"
#include "ui/hud/IngameCoinsHeader.h"
#include "ui/hud/LevelProgressScreen.h"
#include "ui/results/ChestOffer.h"
#include "ui/results/GearsPlates.h"
#include "ui/results/MoneyPlate.h"
#include "ui/results/Progress.h"
#include "ui/results/WeaponShop.h"
#include "ui/results/WinScreenHeader.h"

namespace UI {

namespace {
using Game::Var;
using Remote = Game::Configs::RemoteConfigWrapper;
using namespace WinScreenElements;

int C() { return Var::CurrentLevel(); }
// Held at 1 or more because the rules below divide by it.
int L() { return std::max(1, Remote::LevelsOnStage()); }

// Matching is exact and case-sensitive. An empty entry means the gun shop, so "x3,,chests" has the
// shop in second place; an unknown word gives no type.
std::optional<WinScreen::ScreenType> TryGetTypeFromString(const std::string& entry) {
  if (entry == "x3") return WinScreen::ScreenType::MoneyX3;
  if (entry == "chests") return WinScreen::ScreenType::Chests;
  if (entry == "gunshop" || entry.empty()) return WinScreen::ScreenType::GunShop;
  return std::nullopt;
}

int GetScreenTypeUnlockLevel(WinScreen::ScreenType type) {
  switch (type) {
    case WinScreen::ScreenType::GunShop:
      return Remote::GunShopStartLevel();
    case WinScreen::ScreenType::MoneyX3:
      return Remote::MoneyX3StartLevel();
    case WinScreen::ScreenType::Chests:
      return Remote::ChestsStartLevel();
    default:
      return -1;
  }
}
}  // namespace

// --- rules ------------------------------------------------------------------------------

int WinScreen::MoneyToAdd(const Game::WinResultData& n, const Bonus& bonus) {
  // A started bonus level pays its fixed reward in place of the enemy count.
  if (bonus && bonus->levelStarted) return bonus->reward;
  // Counted in 64 bits and held where three times the earnings (the x3
  // reward) still fit in the money count.
  const auto times = [](int32_t count, int32_t perOne) { return int64_t{count} * perOne; };
  int64_t money = 0;
  // The current level has already moved on by the time of the win, so the level just played is C()
  // - 1. Big cover enemies pay only in cover mode.
  if (Game::LevelChoice::GetLevelType(C() - 1, true) == Game::LevelType::CoverMode)
    money = times(n.SimpleEnemiesCount, Remote::EnemiesToMoneyMultiplierCover()) +
            times(n.ArmoredEnemiesCount, Remote::ArmoredToMoneyMultiplierCover()) +
            times(n.BossCount, Remote::BossToMoneyMultiplierCover()) +
            times(n.HostagesCount, Remote::HostagesToMoneyMultiplierCover()) +
            times(n.CoverModeBigEnemiesCount, Remote::CoverModeBigEnemyToMoneyMultiplier());
  else
    money = times(n.SimpleEnemiesCount, Remote::EnemiesToMoneyMultiplier()) +
            times(n.ArmoredEnemiesCount, Remote::ArmoredToMoneyMultiplier()) +
            times(n.BossCount, Remote::BossToMoneyMultiplier()) +
            times(n.HostagesCount, Remote::HostagesToMoneyMultiplier());
  // The upper bound is 715827882, and three times that is 2147483646, just inside a 32-bit int. A
  // negative total becomes 0.
  return static_cast<int>(std::clamp<int64_t>(money, 0, INT32_MAX / 3));
}

// True after the last level of a stage, from current level 20 on. With 5 levels per stage, level
// 21 qualifies (20 % 5 is 0) and level 22 doesn't.
bool WinScreen::ShouldShowBossReward() { return C() >= 20 && (C() - 1) % L() == 0; }
// Meaningful only when ShouldShowBossReward holds. One boss in twelve is golden: with 5 levels per
// stage, current level 66 gives 65 / 5 - 1 = 12, and 12 % 12 is 0; level 21 gives 3 and gets the
// blue chests.
bool WinScreen::IsGoldenBossLevel() { return ((C() - 1) / L() - 1) % 12 == 0; }
bool WinScreen::ShouldShowMap() { return C() > L(); }
// Needs a character or helicopter skin still to come, and a current level strictly above the
// customize start level.
bool WinScreen::ShouldShowProgress() {
  return (Game::RewardResolver::NextCharacterSkinId() || Game::RewardResolver::NextHelicopterSkinId()) &&
         C() > Remote::ClothesCustomizeStartLevel();
}
// Show stores a true answer in the flag tested first here, so the gears header stays on for later
// wins while that flag is set.
bool WinScreen::NeedShowGears() {
  return Var::CanShowGearsHeader() || ShouldShowBossReward() || Game::Meta::GunShopResolver::AnyShopSlotContainsGears();
}

WinScreen::ScreenType WinScreen::GetCurrentScreenType() {
  std::string sequence = Remote::WinscreenSequence();
  // The lambda takes unsigned char because std::isspace is undefined for negative values, which a
  // plain char can hold.
  sequence.erase(std::remove_if(sequence.begin(), sequence.end(), [](unsigned char c) { return std::isspace(c); }),
                 sequence.end());
  // A blank list turns the extra step off. This must come before the split, which would yield one
  // empty entry and so the gun shop.
  if (sequence.empty()) return ScreenType::None;
  std::vector<std::string> entries;
  size_t start = 0;
  while (true) {
    const size_t comma = sequence.find(',', start);
    entries.push_back(sequence.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  const int count = static_cast<int>(entries.size());
  // The list repeats, and event wins advance it like normal levels. With three entries, start 5
  // and no event wins, level 12 gives 6 and picks entry 0.
  int index = C() + Var::TotalEventLevelsWon() - Remote::WinscreenSequenceStart() - 1;
  index %= count;
  // The remainder of a negative number is negative in C++. Level 1 with start 5 gives -5, then -2
  // after the remainder, and entry 1 after this correction.
  if (index < 0) index += count;
  const auto type = TryGetTypeFromString(entries[static_cast<size_t>(index)]);
  if (!type) return ScreenType::None;
  // Compares the level just won: with an unlock level of 10, current level 10 still gives None and
  // 11 gives the type. A locked type isn't replaced by the next entry.
  return C() - 1 < GetScreenTypeUnlockLevel(*type) ? ScreenType::None : *type;
}

// --- screen -----------------------------------------------------------------------------

std::vector<std::pair<Game::UIComponents, Platform::GameObject*>> WinScreen::GetUsedComponentsDictionary() {
  std::vector<std::pair<Game::UIComponents, Platform::GameObject*>> used{{Game::UIComponents::Money, _moneyParent.GetAlive()}};
  if (Var::CanShowGearsHeader()) used.emplace_back(Game::UIComponents::Gears, _gearsParent.GetAlive());
  return used;
}

void WinScreen::Show() {
  // Set before the base Show because GetUsedComponentsDictionary lists the gears header only while
  // this flag is on.
  if (NeedShowGears()) Var::SetCanShowGearsHeader(true);
  BaseScreen::Show();
  if (auto* money = GetUIComponent(Game::UIComponents::Money)) _moneyHeader = money->GetComponent<Elements::IngameCoinsHeader>();
  if (auto* gears = GetUIComponent(Game::UIComponents::Gears)) _gearsHeader = gears->GetComponent<Elements::GearsHeader>();
  SetActive(_chestOffer, false);
  SetActive(_gearsBanner, false);
  // The other steps show only when their turn comes.
  SetActive(_gearsPlate, false);
  SetActive(_bossChestOffer, false);
  SetActive(_progress, false);
  SetActive(_weaponShop, false);
  SetActive(_moneyPlate, false);
  SetActive(_continueButton, false);
}

// Schedules the next step. One tween is enough, since a step is scheduled only after the one
// before has ended; the handle turns a late call on a destroyed screen into nothing.
void WinScreen::After(float seconds, void (WinScreen::*step)()) {
  Platform::Handle<WinScreen> self(this);
  _stepTween = Platform::Tweens::DelayedCall(
      seconds,
      [self, step] {
        if (WinScreen* s = self.GetAlive()) (s->*step)();
      },
      true);
}

void WinScreen::Init(int levelNum, Game::LevelType levelType, const Game::WinResultData& winResultData, Bonus bonus,
                     bool isEvent) {
  // A second call would start a second chain and owe the coins again.
  if (_initDone) {
    Platform::Log::Error("WinScreen: Init called twice; the first call holds");
    return;
  }
  _initDone = true;
  Game::Offers::GearsOfferService::TryStartOffer();
  if (auto* money = _moneyHeader.GetAlive()) money->Init();
  _moneyToAdd = MoneyToAdd(winResultData, bonus);
  // Owed in the frame of the win, so the level's move on and its coins are stored together.
  Game::Meta::MoneyAgent::OweLevelCoins(_moneyToAdd);
  if (auto* header = _header.GetAlive()) header->Init(levelNum, levelType, bonus, isEvent);
  SetActive(_moneyPlate, false);

  const float d = _delayBetweenElements;
  if (isEvent) {
    const auto levels = Remote::EventGearsLevels();
    // The total index is already past the level just played, hence the - 1. Only event levels in
    // the remote list pay gears.
    const int played = Game::Meta::EventUtils::GetTotalLevelIndex() - 1;
    if (std::find(levels.begin(), levels.end(), played) != levels.end())
      After(d, &WinScreen::InitGearsPlate);
    else
      OnProgressFinished();
  } else if (ShouldShowBossReward()) {
    After(d, &WinScreen::InitBossChestOffer);
  } else {
    ContinueAfterBoss();
  }
}

// Entered directly when there is no boss reward, or after the boss chests. The map goes first
// because it leads on to the progress by itself; without either, the chain jumps to
// OnProgressFinished.
void WinScreen::ContinueAfterBoss() {
  const float d = _delayBetweenElements;
  if (ShouldShowMap()) {
    After(d, &WinScreen::InitMapGps);
  } else if (ShouldShowProgress()) {
    // A visible level progress screen gets extra time before the next widget: with the default
    // delay of 0.3 the wait is 1.05 seconds instead of 0.3.
    After(d + (LevelProgressScreen::IsShowed ? 0.75f : 0.0f), &WinScreen::InitRewardProgress);
  } else if (LevelProgressScreen::IsShowed) {
    // No widget follows here, so the level progress screen stays longer, 1.55 seconds by default,
    // before OnProgressFinished hides it.
    After(d + 1.25f, &WinScreen::OnProgressFinished);
  } else {
    OnProgressFinished();
  }
}

void WinScreen::InitMapGps() {
  _steps.emplace_back("map");
  MapGpsScreen* map = _mapGps.GetAlive();
  if (!map) {
    InitRewardProgress();
    return;
  }
  map->GetGameObject().SetActive(true);
  // Subscribed first: a show the map cannot play finishes on the next frame.
  map->Finished.Add(Game::Handler<>::Bind(*this, &WinScreen::OnMapGpsFinished));
  const int c = C();
  const int l = L();
  // c - 2 is the zero-based index of the level just won. With 5 levels per stage, c = 6 gives
  // stage 1, position 4 and true for the first finished stage; c = 7 gives stage 2, position 0 and
  // false.
  map->Init((c - 2) / l + 1, (c - 2) % l, c == l + 1);
}

// The reward progress follows the map whatever ShouldShowProgress answers.
void WinScreen::OnMapGpsFinished() {
  if (MapGpsScreen* map = _mapGps.GetAlive()) {
    // Unsubscribed so that another Finished from the map can't start the rest of the chain twice.
    map->Finished.RemoveLast(Game::Handler<>::Bind(*this, &WinScreen::OnMapGpsFinished));
    map->GetGameObject().SetActive(false);
  }
  InitRewardProgress();
}

void WinScreen::InitGearsPlate() {
  _steps.emplace_back("gears_plate");
  GearsPlate* plate = _gearsPlate.GetAlive();
  if (!plate) {
    OnProgressFinished();
    return;
  }
  plate->GetGameObject().SetActive(true);
  plate->Finished.Add(Game::Handler<>::Bind(*this, &WinScreen::OnGearsPlateFinished));
  Elements::GearsHeader* gears = _gearsHeader.GetAlive();
  // The plate gets a null target when the screen has no gears header.
  plate->Init(Remote::EventLevelsGearsReward(), gears ? &gears->GetGameObject() : nullptr);
}

void WinScreen::OnGearsPlateFinished() {
  if (GearsPlate* plate = _gearsPlate.GetAlive()) {
    plate->GetGameObject().SetActive(false);
    plate->Finished.RemoveLast(Game::Handler<>::Bind(*this, &WinScreen::OnGearsPlateFinished));
  }
  OnProgressFinished();
}

void WinScreen::InitBossChestOffer() {
  _steps.emplace_back("boss_chests");
  BossChestOffer* offer = _bossChestOffer.GetAlive();
  if (!offer) {
    ContinueAfterBoss();
    return;
  }
  offer->GetGameObject().SetActive(true);
  // The same answer selects the reward list and is passed to the offer, so both agree on the chest
  // kind.
  const bool golden = IsGoldenBossLevel();
  // Subscribed first: an offer without rewards ends inside Init.
  offer->Finished.Add(Game::Handler<>::Bind(*this, &WinScreen::OnBossChestOfferFinished));
  offer->Init(*this, _moneyHeader.GetAlive(),
              golden ? Remote::WinscreenBossGoldenChestsRewards() : Remote::WinscreenBossBlueChestsRewards(), golden);
}

void WinScreen::OnBossChestOfferFinished() {
  if (BossChestOffer* offer = _bossChestOffer.GetAlive()) {
    offer->Finished.RemoveLast(Game::Handler<>::Bind(*this, &WinScreen::OnBossChestOfferFinished));
    offer->GetGameObject().SetActive(false);
  }
  // Goes on with the map or progress, as if there had been no boss reward.
  ContinueAfterBoss();
}

void WinScreen::InitRewardProgress() {
  _steps.emplace_back("progress");
  Progress* progress = _progress.GetAlive();
  if (!progress) {
    OnProgressFinished();
    return;
  }
  progress->GetGameObject().SetActive(true);
  progress->Finished.Add(Game::Handler<>::Bind(*this, &WinScreen::OnProgressFinished));
  progress->Init(*this);
}

// The meeting point of the branches, also reached when the progress widget was never shown, so it
// must work without one.
void WinScreen::OnProgressFinished() {
  if (Progress* progress = _progress.GetAlive()) {
    progress->Finished.RemoveLast(Game::Handler<>::Bind(*this, &WinScreen::OnProgressFinished));
    progress->GetGameObject().SetActive(false);
  }
  LevelProgressScreen::HideProgress();
  After(_delayBetweenElements, &WinScreen::LastStep);
}

// The money plate appears for every type, including None; only its x3 mode depends on the type.
// The extra step runs beside the plate and decides how the screen closes.
void WinScreen::LastStep() {
  _steps.emplace_back("last");
  SetActive(_gearsBanner, Game::Offers::GearsOfferService::IsOfferActive());
  const ScreenType type = GetCurrentScreenType();
  _lastStepType = type;
  if (MoneyPlate* plate = _moneyPlate.GetAlive()) {
    plate->GetGameObject().SetActive(true);
    plate->Init(type == ScreenType::MoneyX3, _moneyToAdd, _moneyHeader.GetAlive());
  }
  // An x3 turn brings the gun shop along once the current level has reached the shop's start
  // level. Below that level the x3 plate is joined by the continue button.
  if (type == ScreenType::GunShop || (type == ScreenType::MoneyX3 && C() >= Remote::GunShopStartLevel())) {
    InitWeaponShop();
  } else if (type == ScreenType::Chests) {
    InitChestOffer();
  } else {
    ShowContinue();
  }
}

// Until this runs, the screen has added no back handler of its own. Besides being the normal
// ending, it is the fallback when the shop or chest widget is missing.
void WinScreen::ShowContinue() {
  CloseOnBack = true;
  OnBackButtonPressed.Add(Game::Handler<>::Bind(*this, &WinScreen::Close));
  if (Platform::Button* button = _continueButton.GetAlive()) {
    button->GetGameObject().SetActive(true);
    Platform::Handle<WinScreen> self(this);
    button->onClick.AddListener([self] {
      if (WinScreen* s = self.GetAlive()) s->Close();
    });
  }
  if (auto* label = _continueButtonTextField.GetAlive()) label->SetText(ScreenServices::Localised(kContinueText));
  if (auto* animator = _continueButtonAnimator.GetAlive()) {
    // Clears a pending "Normal" trigger so that it can't compete with the entrance animation.
    animator->ResetTrigger("Normal");
    animator->SetTrigger("on_in");
  }
}

void WinScreen::InitChestOffer() {
  _steps.emplace_back("chests");
  ChestOffer* offer = _chestOffer.GetAlive();
  if (!offer) {
    ShowContinue();
    return;
  }
  offer->GetGameObject().SetActive(true);
  offer->Finished.Add(Game::Handler<>::Bind(*this, &WinScreen::OnChestOfferFinished));
  offer->Init(*this, _moneyHeader.GetAlive(), Remote::WinscreenChestsRewards());
}

void WinScreen::OnChestOfferFinished() {
  if (ChestOffer* offer = _chestOffer.GetAlive())
    offer->Finished.RemoveLast(Game::Handler<>::Bind(*this, &WinScreen::OnChestOfferFinished));
  // Finishing the chests closes the screen directly, so this path never shows the continue button.
  Close();
}

void WinScreen::InitWeaponShop() {
  _steps.emplace_back("gunshop");
  WeaponShop* shop = _weaponShop.GetAlive();
  if (!shop) {
    ShowContinue();
    return;
  }
  shop->GetGameObject().SetActive(true);
  // Both handlers are added before the shop's Init, so an event raised during Init still reaches
  // the screen.
  shop->GearsOfferUnlocked.Add(Game::Handler<>::Bind(*this, &WinScreen::OnGearsOfferUnlocked));
  shop->Finished.Add(Game::Handler<>::Bind(*this, &WinScreen::OnWeaponShopFinished));
  shop->Init(*this);
}

// The offer may have been unavailable when Init tried it, so it is tried again and the banner
// follows the new state.
void WinScreen::OnGearsOfferUnlocked() {
  Game::Offers::GearsOfferService::TryStartOffer();
  SetActive(_gearsBanner, Game::Offers::GearsOfferService::IsOfferActive());
}

void WinScreen::OnWeaponShopFinished() {
  if (WeaponShop* shop = _weaponShop.GetAlive()) {
    // Both subscriptions from InitWeaponShop are dropped before closing, so the shop can't call
    // back into a closing screen.
    shop->GearsOfferUnlocked.RemoveLast(Game::Handler<>::Bind(*this, &WinScreen::OnGearsOfferUnlocked));
    shop->Finished.RemoveLast(Game::Handler<>::Bind(*this, &WinScreen::OnWeaponShopFinished));
  }
  Close();
}

void WinScreen::OnBack() {
  if (!OnBackButtonPressed.Empty()) OnBackButtonPressed.Invoke();
}

void WinScreen::OnDestroy() {
  // Stops a step that is still waiting before the base class tears the screen down.
  _stepTween.Kill();
  BaseScreen::OnDestroy();
}

}  // namespace UI
