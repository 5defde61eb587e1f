/*
 * Turns store deliveries into game rewards and keeps those that cannot be granted yet.
 * ProcessPurchase checks the transaction id, the stored grant record and the queue, in that order,
 * then either grants at once through TryGrant or queues the entry. TryGrant asks Ready first, then
 * writes the record and applies the reward as a purchase or a restore. TryRestore runs the queue
 * through the same TryGrant, so both routes share one record and one set of conditions. The queue
 * itself lives in memory only; the grant records are in the preferences.
 */
#include "services/purchases/PurchaseRewardLogic.h"

#include <algorithm>
#include <limits>

#include "core/catalogs/PurchaseConstants.h"
#include "core/data/Var.h"
#include "core/scene/Data.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/events/HudEvents.h"
#include "core/remote/RemoteConfigWrapper.h"
#include "core/remote/TolvKitGameConfig.h"
#include "core/settings/GlobalSettings.h"
#include "meta/currency/EnergyAgent.h"
#include "meta/currency/GearsAgent.h"
#include "meta/currency/MoneyAgent.h"
#include "meta/economy/RewardResolver.h"
#include "meta/events/EventUtils.h"
#include "platform/engine/Log.h"
#include "platform/engine/Preferences.h"
#include "ui/framework/PurchaseContext.h"

namespace Purchases {

namespace {

using Game::Var;
using Game::Configs::RemoteConfigWrapper;
using AwaitingPurchase = PurchaseRewardLogic::AwaitingPurchase;
using WeaponSkin = Game::GlobalSettings::WeaponSkin;

// Counted in bytes, not characters: 128 still passes, 129 does not.
constexpr size_t kMaxTransactionIdBytes = 128;

std::vector<AwaitingPurchase>& Awaiting() {
  static std::vector<AwaitingPurchase> awaiting;
  return awaiting;
}
bool g_passRunning = false;
// Borrowed, and null until SetController is called; grants made while it is null skip the store's
// confirmation.
Platform::IStoreController* g_controller = nullptr;

// A grant's writes and its record go out in one commit, even when something
// in the grant saves.
class CommitHold {
 public:
  // The store is kept by reference, so the release reaches the very store that was held. The
  // destructor releases on every way out, exceptions included, and copying is deleted because a
  // copy would release twice for one hold.
  CommitHold() : _prefs(Platform::PreferencesStore::Current()) { _prefs.HoldCommits(); }
  ~CommitHold() { _prefs.ReleaseCommits(); }
  CommitHold(const CommitHold&) = delete;
  CommitHold& operator=(const CommitHold&) = delete;

 private:
  Platform::PreferencesStore& _prefs;
};

// A remote amount below 1 would take the player's money for nothing.
int32_t Amount(int32_t remote, int32_t fallback, const char* key) {
  // A remote 1 is granted as it is; 0 or -3 is logged and replaced by the fallback.
  if (remote >= 1) return remote;
  Platform::Log::Warning("IAP remote {} is {}; granting the default {}", key, remote, fallback);
  return fallback;
}
// A default-constructed config holds the built-in values, untouched by remote data, which makes it
// the source of the fallbacks.
const Game::Configs::TolvKitGameConfig& Defaults() {
  static const Game::Configs::TolvKitGameConfig defaults;
  return defaults;
}
int32_t EnergyAmount() {
  return Amount(RemoteConfigWrapper::EventPayedEnergyCount(), Defaults().event_payed_energy_count,
                "event_payed_energy_count");
}
int32_t ShieldsAmount() {
  return Amount(RemoteConfigWrapper::ShieldsPayedCount(), Defaults().shields_payed_count, "shields_payed_count");
}
int32_t GearsAmount() {
  return Amount(RemoteConfigWrapper::GearsOfferCount(), Defaults().gears_offer_count, "gears_offer_count");
}

void AddShields(int32_t count) {
  // Summed in 64 bits so that the clamp sees the true total: 2147483640 shields plus 10 gives
  // 2147483650, stored as 2147483647, where a 32-bit sum would overflow. A negative count adds
  // nothing.
  const int64_t sum = static_cast<int64_t>(Var::ShieldBoosterCount()) + std::max(count, 0);
  Var::SetShieldBoosterCount(static_cast<int32_t>(std::min<int64_t>(sum, std::numeric_limits<int32_t>::max())));
}

// Exact lookups: the catalogue's own lookup falls back to (and owns) the default weapon.
WeaponSkin WeaponWithId(int32_t id) {
  // A negative id stands for no weapon. Callers get null for it, as for an id the catalogue lacks.
  if (id < 0) return nullptr;
  for (const WeaponSkin& w : Game::GlobalSettings::GetWeaponInfos())
    if (w->Id == id) return w;
  return nullptr;
}
WeaponSkin WeaponSoldAs(const std::string& productId) {
  // An empty prefix has to be skipped, since every id starts with the empty string and such a
  // weapon would match any product. If several prefixes match, the first weapon in catalogue order
  // wins.
  for (const WeaponSkin& w : Game::GlobalSettings::GetWeaponInfos())
    if (!w->PurchasePrefix.empty() && productId.starts_with(w->PurchasePrefix)) return w;
  return nullptr;
}
bool OwnsAWeapon() {
  const auto owned = Var::GetOwnedWeapons();
  return owned && !owned->empty();
}

// The gun pinned when it was bought, else the offered gun; a restore of a
// pack bought on another install knows neither and takes the remote one.
WeaponSkin StarterGun(bool bought, const std::optional<UI::PurchaseContext>& context) {
  // A pinned id that is no longer in the catalogue falls through to the offered gun instead of
  // failing.
  if (context)
    if (WeaponSkin pinned = WeaponWithId(context->gun)) return pinned;
  if (WeaponSkin offered = WeaponWithId(Var::StarterPackGunId())) return offered;
  // Null for a purchase makes Ready refuse it, so it waits rather than handing out a gun the
  // player did not choose.
  return bought ? nullptr : WeaponWithId(RemoteConfigWrapper::StarterPackRestoreGunId());
}

// Whether the purchase can be granted now; what it needs is there.
bool Ready(const AwaitingPurchase& p, const std::optional<UI::PurchaseContext>& context) {
  // Must cover whatever ApplyPurchase and ApplyRestore take for granted: they dereference the gun
  // or weapon without a null check, so a condition loosened here becomes a crash there.
  switch (PurchaseConstants::GroupOf(p.PurchaseId)) {
    case ProductGroup::SmallMoney:
    case ProductGroup::BigMoney:
    case ProductGroup::HugeMoney:
    case ProductGroup::Shields:
    case ProductGroup::Gears:
      return true;
    case ProductGroup::Energy:
      // Outside an event the energy would be overwritten by the next event's start.
      return Game::Meta::EventUtils::IsRunningEvent();
    case ProductGroup::Starterpack:
      // A restored pack waits until the player owns some weapon; a bought one does not. Either way
      // the gun must resolve now.
      return (p.Bought || OwnsAWeapon()) && StarterGun(p.Bought, context) != nullptr;
    case ProductGroup::Weapon:
      return (p.Bought || OwnsAWeapon()) && WeaponSoldAs(p.PurchaseId) != nullptr;
    // An id without a group is never granted, but it stays in the queue and is answered Pending,
    // so the store is not told that it was delivered.
    case ProductGroup::None:
      return false;
  }
  return false;
}

// A purchase just made also selects what it owns; a restore only owns it.
void ApplyExtras(const UI::PurchaseExtras& e, bool bought) {
  const std::string screen = e.screen.empty() ? "iap_extras" : e.screen;
  // One unknown part is skipped with a warning and the others are still given. The skipped part is
  // not tried again, because TryGrant deletes the context afterwards.
  for (int32_t id : e.outfits) {
    Game::GlobalSettings::CharacterSkin part;
    for (const auto& s : Game::GlobalSettings::GetCharacterInfos())
      if (s->Id == id) part = s;
    if (!part) {
      Platform::Log::Warning("IAP extra outfit part {} is not in the catalogue", id);
      continue;
    }
    Game::RewardResolver::SetCharacterOwned(part, Platform::ItemSource::IAP, screen);
    if (bought) part->Select();
  }
  // Negative means no helicopter; 0 is a real id.
  if (e.helicopter >= 0) {
    Game::RewardResolver::SetHelicopterOwned(e.helicopter, Platform::ItemSource::IAP, screen);
    if (bought) Var::SetHelicopterSkinInfoId(e.helicopter);
  }
  if (e.shieldOfferShown) Var::SetShieldBoosterOfferShown(true);
  if (e.shields > 0) {
    AddShields(e.shields);
    Game::GlobalEventDispatcher::Instance().Dispatch(Game::ShouldUpdateShieldsLabelEvent{});
  }
  // The next extended gun offer rolls new extras.
  if (screen == UI::PurchaseExtras::kGunOfferExtendedScreen)
    Game::DataStorage::Data::Preferences().SetGunOfferExtendedSlotNeedUpdate(true);
}

void ApplyPurchase(const AwaitingPurchase& p, const std::optional<UI::PurchaseContext>& context) {
  using namespace Game::Meta;
  // Call only after Ready has agreed. Weapons and the starter gun are selected here as well as
  // owned, which is the main difference from ApplyRestore.
  switch (PurchaseConstants::GroupOf(p.PurchaseId)) {
    case ProductGroup::SmallMoney:
    case ProductGroup::BigMoney:
    case ProductGroup::HugeMoney:
      // Silent: the bank's fly-in raises the money event when it lands.
      MoneyAgent::ChangeMoneyAmount(PurchaseConstants::CoinsFor(p.PurchaseId), Game::MoneyChangeSource::Bank, "bank",
                                    true);
      break;
    case ProductGroup::Energy:
      // Counts in-app purchases for the event; a restored energy pack leaves the counter alone.
      Var::SetEventInapps(Var::EventInapps() + 1);
      EnergyAgent::ChangeRealEnergyCount(EnergyAmount(), Game::EnergyChangeSource::NoEnergyPurchase, "", false);
      break;
    case ProductGroup::Starterpack: {
      // Passing true matches the p.Bought that Ready used, so this finds the gun that Ready
      // already proved to exist.
      const WeaponSkin gun = StarterGun(true, context);
      Game::RewardResolver::SetWeaponOwned(gun->Id, Platform::ItemSource::IAP, "starterpack_screen");
      Var::SetWeaponSkinInfoId(gun->Id);
      Var::SetStarterPackPurchased(true);
      break;
    }
    case ProductGroup::Shields:
      AddShields(ShieldsAmount());
      Game::GlobalEventDispatcher::Instance().Dispatch(Game::ShouldUpdateShieldsLabelEvent{});
      break;
    case ProductGroup::Gears:
      GearsAgent::ChangeRealGearsCount(GearsAmount(), Game::GearsChangeSource::Purchase, false);
      break;
    case ProductGroup::Weapon: {
      const WeaponSkin w = WeaponSoldAs(p.PurchaseId);
      Game::RewardResolver::SetWeaponOwned(w->Id, Platform::ItemSource::IAP, "gun_offer_screen");
      Var::SetWeaponSkinInfoId(w->Id);
      break;
    }
    case ProductGroup::None:
      break;
  }
}

void ApplyRestore(const AwaitingPurchase& p, const std::optional<UI::PurchaseContext>& context) {
  using namespace Game::Meta;
  // Gives the same amounts as a purchase but marks them with restore sources or labels, and
  // selects no weapon, so what the player has equipped stays.
  switch (PurchaseConstants::GroupOf(p.PurchaseId)) {
    case ProductGroup::SmallMoney:
    case ProductGroup::BigMoney:
    case ProductGroup::HugeMoney: {
      const ProductGroup g = PurchaseConstants::GroupOf(p.PurchaseId);
      if (g == ProductGroup::SmallMoney)
        Platform::Log::Info("Restore small money pack");
      else if (g == ProductGroup::BigMoney)
        Platform::Log::Info("Restore big money pack");
      else
        Platform::Log::Info("Restore huge money pack");
      // The last argument is false here, so unlike a bought pack this change is not silent: no
      // bank fly-in follows to raise the money event.
      MoneyAgent::ChangeMoneyAmount(PurchaseConstants::CoinsFor(p.PurchaseId), Game::MoneyChangeSource::Bank,
                                    "bank_restore", false);
      break;
    }
    case ProductGroup::Energy:
      Platform::Log::Info("Restore energy pack");
      EnergyAgent::ChangeRealEnergyCount(EnergyAmount(), Game::EnergyChangeSource::PurchaseRestore, "", false);
      break;
    case ProductGroup::Starterpack:
      Platform::Log::Info("Restore starterpack");
      // With false, StarterGun may fall back to the remote restore gun, the same choice Ready made
      // for this entry.
      Game::RewardResolver::SetWeaponOwned(StarterGun(false, context)->Id, Platform::ItemSource::IAP, "restore");
      Var::SetStarterPackPurchased(true);
      break;
    case ProductGroup::Shields:
      Platform::Log::Info("Restore shields");
      AddShields(ShieldsAmount());
      break;
    case ProductGroup::Gears:
      Platform::Log::Info("Restore gears");
      GearsAgent::ChangeRealGearsCount(GearsAmount(), Game::GearsChangeSource::PurchaseRestore, false);
      break;
    case ProductGroup::Weapon:
      Platform::Log::Info("Restore weapon");
      Game::RewardResolver::SetWeaponOwned(WeaponSoldAs(p.PurchaseId)->Id, Platform::ItemSource::IAP, "restore");
      break;
    case ProductGroup::None:
      break;
  }
}

// Grants `p` when it can be granted now: the record first, so a delivery
// raised by the grant's own listeners finds the pair taken; then the grant,
// the screen's extras and the store's confirmation, all in one commit.
bool TryGrant(const AwaitingPurchase& p) {
  // Loaded once and handed to every step, so Ready and the grant pick the same gun, and the extras
  // are still at hand when the stored context is deleted.
  const std::optional<UI::PurchaseContext> context = UI::PurchaseContextStore::Load(p.PurchaseId);
  if (!Ready(p, context)) return false;
  // Taken only after Ready agrees, so a refused purchase touches neither the commits nor the
  // record.
  CommitHold hold;
  Platform::PreferencesStore::Current().SetInt(
      PurchaseRewardLogic::GrantedKey(p.PurchaseId, p.PurchaseTransactionNumber), 1);
  // Delivered is set only on entries that went through the queue. A purchase granted straight from
  // ProcessPurchase has none, and its Complete answer finishes the transaction instead.
  if (p.Delivered && g_controller) g_controller->ConfirmPendingPurchase(*p.Delivered);
  if (p.Bought)
    ApplyPurchase(p, context);
  else
    ApplyRestore(p, context);
  if (!context && !p.Bought && PurchaseConstants::GroupOf(p.PurchaseId) == ProductGroup::Weapon)
    Platform::Log::Info("Restore of {} knows no offer extras; the weapon only", p.PurchaseId);
  if (context) {
    ApplyExtras(context->extras, p.Bought);
    // Deleted with the grant, so a later delivery of the same product does not hand out these
    // extras again.
    UI::PurchaseContextStore::Delete(p.PurchaseId);
  }
  return true;
}

auto SamePair(const std::string& id, const std::string& tx) {
  // Both parts must match, since one product can have several transactions. The strings are
  // captured by reference and must outlive the predicate.
  return [&id, &tx](const AwaitingPurchase& a) { return a.PurchaseId == id && a.PurchaseTransactionNumber == tx; };
}

// Does nothing for an absent pair. Do not pass strings that live inside the queue: erasing moves
// the entries while they are still being compared.
void Forget(const std::string& id, const std::string& tx) { std::erase_if(Awaiting(), SamePair(id, tx)); }

}  // namespace

std::string PurchaseRewardLogic::GrantedKey(const std::string& id, const std::string& transactionId) {
  // Product "gears" with transaction "T1" gives "iap.granted.gears|T1". The format is stored on
  // players' devices; with another one, earlier grants would no longer be found and a redelivery
  // would be granted again.
  return "iap.granted." + id + "|" + transactionId;
}

bool PurchaseRewardLogic::WasGranted(const std::string& id, const std::string& transactionId) {
  // Only the key's presence counts; the stored value is not read.
  return Platform::PreferencesStore::Current().HasKey(GrantedKey(id, transactionId));
}

bool PurchaseRewardLogic::IsUsableTransactionId(const std::string& transactionId) {
  if (transactionId.empty() || transactionId.size() > kMaxTransactionIdBytes) return false;
  return std::none_of(transactionId.begin(), transactionId.end(), [](char c) {
    // Where char is signed, bytes from 0x80 up are negative and would pass for control bytes.
    // Through the cast 0xC3 is 195, not -61, so non-ASCII text is accepted.
    const auto b = static_cast<unsigned char>(c);
    return b < 0x20 || b == 0x7F;
  });
}

Platform::PurchaseProcessingResult PurchaseRewardLogic::ProcessPurchase(const Platform::PurchaseEvent& e,
                                                                        bool restore) {
  const Platform::Product& product = e.purchasedProduct;
  const auto result = ProcessPurchase(product.definition.id, product.transactionId, restore);
  // The queued entry gets its copy of the product here, because the overload below knows only the
  // ids. An unusable transaction id is Pending without an entry, so there is nothing to attach to.
  if (result == Platform::PurchaseProcessingResult::Pending) {
    auto& awaiting = Awaiting();
    auto it = std::find_if(awaiting.begin(), awaiting.end(), SamePair(product.definition.id, product.transactionId));
    if (it != awaiting.end()) it->Delivered = product;
  }
  return result;
}

Platform::PurchaseProcessingResult PurchaseRewardLogic::ProcessPurchase(const std::string& id,
                                                                        const std::string& transactionId,
                                                                        bool restore) {
  using Result = Platform::PurchaseProcessingResult;
  Platform::Log::Info("IAP PurchaseRewardLogic ProcessPurchase {} {}", id, restore ? "True" : "False");
  if (!IsUsableTransactionId(transactionId)) {
    // Not logged: whatever the store sent may be garbage or private.
    Platform::Log::Error("IAP {}: unusable transaction id ({} bytes); nothing granted, left pending", id,
                         transactionId.size());
    return Result::Pending;
  }
  // The store may deliver a granted pair again, for example when its confirmation got lost.
  // Answering Complete ends that, and Forget drops any entry still waiting.
  if (WasGranted(id, transactionId)) {
    Platform::Log::Debug("Item {} {} is already restored", id, transactionId);
    Forget(id, transactionId);
    return Result::Complete;
  }
  auto& awaiting = Awaiting();
  // A repeated delivery keeps the first entry and its Bought flag, so a purchase that waits is
  // still granted as a purchase when the store later redelivers it as a restore.
  if (std::any_of(awaiting.begin(), awaiting.end(), SamePair(id, transactionId))) return Result::Pending;
  AwaitingPurchase entry{id, transactionId, !restore, std::nullopt};
  // A fresh purchase is tried at once. If it has to wait it is queued with Bought set; a restore
  // always goes through the queue and the pass.
  if (!restore && TryGrant(entry)) return Result::Complete;
  awaiting.push_back(std::move(entry));
  if (restore) TryRestore();
  // The record is the only sign of what the pass did. Inside a running pass TryRestore returns at
  // once, so a nested restore is answered Pending and left to the outer pass.
  return WasGranted(id, transactionId) ? Result::Complete : Result::Pending;
}

void PurchaseRewardLogic::TryRestore() {
  if (g_passRunning) return;
  g_passRunning = true;
  // Clears the flag even when a grant throws; left set, it would block every later pass.
  struct Reset {
    ~Reset() { g_passRunning = false; }
  } reset;
  // One grant can make another possible. Say a restored weapon is queued before a bought starter
  // pack and no weapon is owned: round one grants the pack, round two the weapon, round three
  // grants nothing and ends the loop.
  for (int granted = 1; granted > 0;) {
    granted = 0;
    Platform::Log::Info("Trying to restore {} purchases", Awaiting().size());
    // A snapshot: grants may add to the queue (their listeners may deliver).
    const std::vector<AwaitingPurchase> snapshot = Awaiting();
    for (const AwaitingPurchase& p : snapshot) {
      // A recorded pair is not granted again, only confirmed, so the store can stop holding it.
      if (WasGranted(p.PurchaseId, p.PurchaseTransactionNumber)) {
        Platform::Log::Debug("Item {} {} is already restored", p.PurchaseId, p.PurchaseTransactionNumber);
        Forget(p.PurchaseId, p.PurchaseTransactionNumber);
        if (p.Delivered && g_controller) g_controller->ConfirmPendingPurchase(*p.Delivered);
        continue;
      }
      // Taken off the queue before granting, so a nested pass cannot see it.
      Forget(p.PurchaseId, p.PurchaseTransactionNumber);
      if (TryGrant(p)) {
        ++granted;
      } else {
        // Back to the queue for the next round or a later pass, with Bought and Delivered intact.
        Awaiting().push_back(p);
      }
    }
  }
}

void PurchaseRewardLogic::SetController(Platform::IStoreController* controller) { g_controller = controller; }

// The live queue, not a copy: any delivery or pass may change it, so read it at once and do not
// keep iterators.
const std::vector<PurchaseRewardLogic::AwaitingPurchase>& PurchaseRewardLogic::AwaitingRestore() { return Awaiting(); }

void PurchaseRewardLogic::ResetForTests() {
  // Grant records stay in the preferences; a test that needs them gone has to replace or clear
  // that store.
  Awaiting().clear();
  g_passRunning = false;
  g_controller = nullptr;
}

// This and the predicates below compare the catalogue's group, so an id in group None is false for
// each of them.
bool PurchaseRewardLogic::IsSmallMoneyPack(const std::string& id) {
  return PurchaseConstants::GroupOf(id) == ProductGroup::SmallMoney;
}
bool PurchaseRewardLogic::IsBigMoneyPack(const std::string& id) {
  return PurchaseConstants::GroupOf(id) == ProductGroup::BigMoney;
}
bool PurchaseRewardLogic::IsHugeMoneyPack(const std::string& id) {
  return PurchaseConstants::GroupOf(id) == ProductGroup::HugeMoney;
}
bool PurchaseRewardLogic::IsEnergyPack(const std::string& id) {
  return PurchaseConstants::GroupOf(id) == ProductGroup::Energy;
}
bool PurchaseRewardLogic::IsStarterpack(const std::string& id) {
  return PurchaseConstants::GroupOf(id) == ProductGroup::Starterpack;
}
bool PurchaseRewardLogic::IsShields(const std::string& id) {
  return PurchaseConstants::GroupOf(id) == ProductGroup::Shields;
}
bool PurchaseRewardLogic::IsGears(const std::string& id) { return PurchaseConstants::GroupOf(id) == ProductGroup::Gears; }
bool PurchaseRewardLogic::IsWeapon(const std::string& id) {
  return PurchaseConstants::GroupOf(id) == ProductGroup::Weapon;
}

}  // namespace Purchases
