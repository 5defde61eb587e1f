/*
 * Runs a row of reward chests from their entrance to the payout and the end of the offer.
 * OpenChest asks the reward logic whether the chest holds the best prize and queues the answer in
 * _pending; OnRewardMoment takes it from the queue, pays it and shows it. That moment comes from
 * the chest's animation, or at once when there is no listener for it. Finish and OnDestroy pay
 * whatever is still queued, so an opened chest does not depend on its animation reaching the end.
 * BossChestOffer picks its set of chests first and then follows the same path.
 */
#include "ui/results/ChestOffer.h"

#include "core/audio/AudioManager.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/settings/GlobalSettings.h"
#include "core/utils/TransformExtension.h"
#include "meta/currency/MoneyAgent.h"
#include "platform/animation/AnimatorWaits.h"
#include "platform/engine/Engine.h"
#include "skins/adapters/SkinInfoCustomizeAdapters.h"
#include "ui/framework/HandleActive.h"
#include "ui/framework/ScreenServices.h"
#include "ui/hud/FlyingMoney.h"
#include "ui/hud/IngameCoinsHeader.h"
#include "ui/results/WinScreen.h"

namespace UI::WinScreenElements {

namespace {
constexpr int kUiLayer = 5;
Platform::Text* TextIn(Platform::GameObject* go) { return go ? go->GetComponentInChildren<Platform::Text>(true) : nullptr; }
}  // namespace

// Gives null for an index out of range, a chest that is gone or a child that does not exist, so
// callers test just the result.
Platform::GameObject* ChestOffer::ChestChild(int chestIndex, const char* name) const {
  if (chestIndex < 0 || static_cast<size_t>(chestIndex) >= _chests.size()) return nullptr;
  Platform::GameObject* chest = _chests[static_cast<size_t>(chestIndex)].GetAlive();
  return chest ? BaseScreen::FindChild(*chest, name) : nullptr;
}

void ChestOffer::Init(WinScreen& screen, Elements::IngameCoinsHeader* moneyHeader, const std::string& rewardsConfigJson) {
  _parentScreen = &screen;
  // Back stays blocked until the first chest is opened; OpenChest turns it on again.
  screen.CloseOnBack = false;
  _moneyHeader = moneyHeader ? &moneyHeader->GetGameObject() : nullptr;
  _rewardLogic = std::make_unique<ChestRewardLogic>(rewardsConfigJson);
  _rewardLogic->SelectCurrentRewardSet();
  if (!_screenAnimator.GetAlive()) _screenAnimator = GetGameObject().GetComponent<Platform::Animator>();
  // The chests start hidden, and Appear brings them in one at a time.
  for (const auto& a : _chestAnimators) SetActive(a, false);
  for (const auto& c : _chests)
    if (auto* chest = c.GetAlive())
      if (auto* flight = chest->GetComponent<Elements::FlyingMoney>()) flight->FlyTarget = _moneyHeader;
  SetActive(_continueButton, false);
  // Finish invokes Finished from inside Init here, so a listener must be added before Init is
  // called to hear of it.
  if (!_rewardLogic->CurrentRewardSet()) {
    Platform::Log::Error("ChestOffer: no chest rewards to offer; the offer ends");
    Finish();
    return;
  }

  if (auto* t = _bestOfferTitle.GetAlive()) t->SetText(kTextBestOffer);
  if (Platform::GameObject* icon = _bestOfferIcon.GetAlive()) {
    const auto& best = _rewardLogic->CurrentRewardSet()->best_reward;
    // Only a money prize shows the coin icon with its amount; every other type shows the gun
    // container.
    const bool money = best.type == "money";
    if (auto* gun = BaseScreen::FindChild(*icon, "IconGunContainer")) gun->SetActive(!money);
    if (auto* coins = BaseScreen::FindChild(*icon, "IconMoney")) {
      coins->SetActive(money);
      if (money)
        if (auto* t = TextIn(coins)) t->SetText(std::to_string(best.value));
    }
  }
  Platform::Handle<ChestOffer> self(this);
  for (size_t i = 0; i < _openFreeButtons.size(); ++i)
    if (auto* b = _openFreeButtons[i].GetAlive()) {
      b->GetGameObject().SetActive(true);
      // The index is captured by value, so each button keeps its own chest, and the handle turns a
      // late click into nothing.
      b->onClick.AddListener([self, i] {
        if (auto* offer = self.GetAlive()) offer->OnChestOpenedFree(static_cast<int>(i));
      });
    }
  for (size_t i = 0; i < _rewardedButtons.size(); ++i)
    if (auto* r = _rewardedButtons[i].GetAlive()) {
      r->Init(GetChestsAdsPlacement());
      // Only a video reported as successful opens the chest; a failed one leaves the chest and its
      // button as they were.
      r->VideoWatched.Add(Game::Handler<bool>::Bind(*this, [self, i](bool success) {
        if (auto* offer = self.GetAlive(); offer && success) offer->OpenChest(static_cast<int>(i));
      }));
      // The video buttons stay hidden while the free opening is still to be used.
      r->GetGameObject().SetActive(false);
    }
  StartCoroutine(Appear());
}

// Waits for the screen's own entrance, then shows the chests 0.2 seconds apart: with three chests,
// at 0, 0.2 and 0.4 seconds. The delay counts real time, so a changed game time scale does not
// stretch it.
Platform::Routine ChestOffer::Appear() {
  co_await Platform::WaitForAnimatorState(_screenAnimator, "PopUpIdle");
  for (const auto& a : _chestAnimators) {
    SetActive(a, true);
    co_await Platform::WaitForSecondsRealtime(kChestAppearDelay);
  }
}

void ChestOffer::OnChestOpenedFree(int chestIndex) { OpenChest(chestIndex); }

// Handles both the free and the video openings. Calls after the end, with an index out of range or
// for a chest already opened are dropped, so each chest asks the reward logic only once.
void ChestOffer::OpenChest(int i) {
  if (_ended || !_rewardLogic || i < 0 || static_cast<size_t>(i) >= _chests.size()) return;
  if (std::find(_selectedChests.begin(), _selectedChests.end(), i) != _selectedChests.end()) return;
  Platform::Log::Info("OpenChest {}", i);
  _selectedChests.push_back(i);
  // The outcome is fixed here, when the chest is opened, and is carried along to the payout.
  const bool best = _rewardLogic->OpenChest();
  const size_t at = static_cast<size_t>(i);
  Platform::Animator* animator = at < _chestAnimators.size() ? _chestAnimators[at].GetAlive() : nullptr;
  if (animator) animator->SetTrigger("open");
  Game::AudioManager::Play("OpenChest");
  ChestAnimationEventsListener* listener =
      animator ? animator->GetGameObject().GetComponent<ChestAnimationEventsListener>() : nullptr;
  Platform::Handle<ChestOffer> self(this);
  Game::Handler<> handler = Game::Handler<>::Bind(*this, [self, i, best] {
    if (auto* offer = self.GetAlive()) offer->OnRewardMoment(i, best);
  });
  // The entry must be queued before either branch below, because OnRewardMoment pays only for a
  // chest it finds in _pending.
  _pending.push_back({i, best, handler});
  if (listener)
    listener->OnShowReward.Add(handler);
  else
    OnRewardMoment(i, best);  // no animation to wait for

  // The first opening uses up the free one: all free buttons go and the chests still closed get
  // video buttons. With three chests and chest 1 opened, buttons 0 and 2 appear. From here on the
  // player may also leave, by the back button or by the continue button.
  if (_rewardLogic->OpenedChests() == 1) {
    for (const auto& f : _openFreeButtons)
      if (auto* b = f.GetAlive()) {
        b->onClick.RemoveAllListeners();
        b->GetGameObject().SetActive(false);
      }
    for (size_t k = 0; k < _rewardedButtons.size(); ++k)
      if (std::find(_selectedChests.begin(), _selectedChests.end(), static_cast<int>(k)) == _selectedChests.end())
        SetActive(_rewardedButtons[k], true);
    ScreenServices::SlotOnScreen({GetChestsAdsPlacement()});
    if (WinScreen* screen = _parentScreen.GetAlive()) {
      screen->CloseOnBack = true;
      screen->OnBackButtonPressed.Add(Game::Handler<>::Bind(*this, &ChestOffer::OnContinueButton));
    }
    if (auto* c = _continueButton.GetAlive()) {
      c->GetGameObject().SetActive(true);
      c->SetSmall();
      c->SetTextToNoThanks();
      if (auto* button = c->GetButton()) {
        // Earlier listeners are cleared first, so the button carries just this one.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([self] {
          if (auto* offer = self.GetAlive()) offer->OnContinueButton();
        });
      }
    }
  } else {
    // A later opening changes only its own chest's buttons.
    if (at < _rewardedButtons.size()) SetActive(_rewardedButtons[at], false);
    if (at < _openFreeButtons.size())
      if (auto* b = _openFreeButtons[at].GetAlive()) {
        b->onClick.RemoveAllListeners();
        b->GetGameObject().SetActive(false);
      }
    // With no chest left to open, "no thanks" gives way to the plain continue text.
    if (_selectedChests.size() == _chests.size())
      if (auto* c = _continueButton.GetAlive()) c->SetText(ScreenServices::Localised("continue"));
  }
  if (at < _completeMarks.size()) SetActive(_completeMarks[at], true);
}

// Pays one opened chest, called by the animation, by OpenChest directly or by the loops that empty
// the queue. The arguments are copies, so they stay valid when the entry they were read from is
// erased.
void ChestOffer::OnRewardMoment(int i, bool best) {
  auto it = std::find_if(_pending.begin(), _pending.end(), [i](const Pending& p) { return p.chest == i; });
  if (it == _pending.end()) return;  // paid already
  const size_t at = static_cast<size_t>(i);
  if (at < _chestAnimators.size())
    if (auto* a = _chestAnimators[at].GetAlive())
      if (auto* listener = a->GetGameObject().GetComponent<ChestAnimationEventsListener>())
        listener->OnShowReward.RemoveLast(it->handler);
  // Erased before anything is paid, so a repeated event finds no entry and cannot pay twice. The
  // loops in Finish and OnDestroy also rely on this to come to an end, even when the return below
  // is taken.
  _pending.erase(it);
  if (!_rewardLogic || !_rewardLogic->CurrentRewardSet()) return;

  if (auto* back = ChestChild(i, "BackOrange")) back->SetActive(true);
  const int value = _rewardLogic->GiveReward(best);
  const auto& set = *_rewardLogic->CurrentRewardSet();
  if (best) {
    PlayBestRewardEffects(i);
    const auto& reward = set.best_reward;
    // A best prize of money or gears takes the same route as a default reward, with the amount
    // from the table. Other types are shown as a model, with the value returned by GiveReward as
    // the skin id.
    if (reward.type != "money" && reward.type != "gears")
      ShowBestReward(i, value);
    else
      HandleDefaultReward(i, reward.type, reward.value);
  } else {
    HandleDefaultReward(i, set.default_reward_type, _rewardLogic->LastMoneyReward());
  }
}

// Only displays the prize; GiveReward has already been called. A type other than character, gun or
// helicopter gets no adapter, so the holder is switched on but no model is placed in it.
void ChestOffer::ShowBestReward(int i, int value) {
  Platform::GameObject* holder = ChestChild(i, "IconGunContainer");
  if (!holder) return;
  holder->SetActive(true);
  const std::string& type = _rewardLogic->CurrentRewardSet()->best_reward.type;
  std::unique_ptr<Game::Skins::ISkinInfoCustomizeAdapter> adapter;
  if (type == "character") {
    if (auto skin = Game::GlobalSettings::GetCharacterSkinInfo(value))
      adapter = std::make_unique<Game::Skins::CharacterSkinInfoCustomizeAdapter>(skin);
  } else if (type == "gun") {
    if (auto skin = Game::GlobalSettings::GetWeaponSkinInfo(value))
      adapter = std::make_unique<Game::Skins::WeaponSkinInfoCustomizeAdapter>(skin);
  } else if (type == "helicopter") {
    if (auto skin = Game::GlobalSettings::GetHelicopterSkinInfo(value))
      adapter = std::make_unique<Game::Skins::HelicopterSkinInfoCustomizeAdapter>(skin);
  }
  if (!adapter) return;
  const Platform::Template model = adapter->Get3DObject();
  if (!model.Valid()) {
    Platform::Log::Error("ChestOffer: {} {} has no model; no preview", type, value);
    return;
  }
  Platform::GameObject* preview = Platform::Engine::Current().Instantiate(model, &holder->GetTransform());
  if (!preview) return;
  adapter->Get3dUiParams()->SetParams(*preview, true);
  adapter->ProcessInstantiatedObject(*preview);
  Game::HierarchyUtils::SetLayerRecursively(preview, kUiLayer);
}

// Pays and shows an amount of money or gears; for any other type it does nothing.
void ChestOffer::HandleDefaultReward(int i, const std::string& rewardType, int amount) {
  if (rewardType == "money") {
    if (auto* icon = ChestChild(i, "IconMoney")) {
      icon->SetActive(true);
      if (auto* t = TextIn(icon)) t->SetText(std::to_string(amount));
    }
    // The amount is added before the coins fly, so the flight affects only when the change is
    // announced, not whether the money is paid.
    _rewardLogic->AddMoney(amount);
    // Indexed without a check because OpenChest lets only valid chest indexes into the queue.
    Platform::GameObject* chest = _chests[static_cast<size_t>(i)].GetAlive();
    auto* flight = chest ? chest->GetComponent<Elements::FlyingMoney>() : nullptr;
    auto announce = [amount] {
      Game::GlobalEventDispatcher::Instance().Dispatch(Game::Meta::MoneyAgent::MoneyAmountChangedEvent(amount));
    };
    // Once the offer has ended there is no flight to wait for, so the change is announced
    // directly.
    if (flight && !_ended)
      flight->StartMoneyFly(amount, announce);
    else
      announce();
  } else if (rewardType == "gears") {
    if (auto* icon = ChestChild(i, "IconGears")) {
      icon->SetActive(true);
      if (auto* t = TextIn(icon)) t->SetText(std::to_string(amount));
    }
    _rewardLogic->AddGears(amount);
  }
}

void ChestOffer::OnContinueButton() { Finish(); }

void ChestOffer::Finish() {
  if (_ended) return;
  // Set before the rest, so a second call returns at once and payouts made below skip the coin
  // flight.
  _ended = true;
  if (WinScreen* screen = _parentScreen.GetAlive())
    screen->OnBackButtonPressed.RemoveLast(Game::Handler<>::Bind(*this, &ChestOffer::OnContinueButton));
  // Chests opened whose reward moment has not come are paid now, while the set is known.
  while (!_pending.empty()) OnRewardMoment(_pending.front().chest, _pending.front().best);
  // Must stay after the loop: OnRewardMoment returns without paying once there is no current
  // reward set. If a chest is still opening when the player presses continue, the loop pays it
  // first.
  if (_rewardLogic) _rewardLogic->ResetCurrentRewardSet();
  if (auto* c = _continueButton.GetAlive()) {
    if (auto* button = c->GetButton()) button->onClick.RemoveAllListeners();
    c->GetGameObject().SetActive(false);
  }
  // Invoked last, so listeners find the queue empty and HasEnded true.
  Finished.Invoke();
}

// After a normal end this does nothing. Otherwise it only empties the queue: the reward set is not
// reset and Finished is not invoked.
void ChestOffer::OnDestroy() {
  // The screen went before the offer ended: what was opened is still paid.
  if (!_ended && _rewardLogic)
    while (!_pending.empty()) OnRewardMoment(_pending.front().chest, _pending.front().best);
}

void BossChestOffer::Init(WinScreen& screen, Elements::IngameCoinsHeader* moneyHeader,
                          const std::string& rewardsConfigJson, bool isGoldenLevel) {
  // The base Init reads _chestAnimators and _chests, so both must be filled before it is called.
  _chestAnimators = isGoldenLevel ? _goldenChests : _blueChests;
  // Each chest of a set carries its own animator and payout children, so the
  // chests that pay are the set that shows.
  _chests.clear();
  for (const auto& a : _chestAnimators) {
    Platform::Animator* animator = a.GetAlive();
    // A missing animator still adds an empty handle, which keeps chest i and animator i at the
    // same index.
    _chests.push_back(animator ? Platform::Handle<Platform::GameObject>(&animator->GetGameObject())
                               : Platform::Handle<Platform::GameObject>());
  }
  for (const auto& a : _chestAnimators) SetActive(a, true);
  ChestOffer::Init(screen, moneyHeader, rewardsConfigJson);
}

// A chest without a matching particle entry simply gets no effect; its reward is paid all the
// same.
void BossChestOffer::PlayBestRewardEffects(int chestIndex) {
  if (chestIndex >= 0 && static_cast<size_t>(chestIndex) < _starParticles.size())
    SetActive(_starParticles[static_cast<size_t>(chestIndex)], true);
}

}  // namespace UI::WinScreenElements
