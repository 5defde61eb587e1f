/*
 * Turns gameplay events into hints on two routes. Banners reuse one widget: ShowGlobalHint plays
 * or queues a kind, and the widget's finished event brings up the next one waiting. World hints
 * are new widgets made by ShowWorldHint, listed in _shownHints until their destroyed event takes
 * them out. Update drives the rest: it subscribes to the banner, prepares one text per frame and
 * releases smileys whose delay has passed. Setup has to run before the first Update, which
 * subscribes to whatever banner it finds then.
 */
#include "shooting/hints/GameHintCollector.h"

#include <algorithm>
#include <cctype>

#include "core/scene/Data.h"
#include "core/settings/GlobalSettings.h"
#include "core/utils/LocalisedString.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/animation/Animator.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/analytics/LogAnalytics.h"
#include "shooting/camera/KillCameraAnimator.h"
#include "shooting/camera/KillEnemyCameraAnimator.h"
#include "shooting/display/ScreenPlacement.h"

namespace Game {

using HintType = GameHint::HintType;

// SingleKill has no entry, so Texture returns null for it; smileys take their picture from
// _smileTextures instead. One entry is prepared per Update, so HeadShot, the fourth, can be shown
// only after the fourth Update.
const std::array<GameHintCollector::TextId, 14> GameHintCollector::kRenderOrder = {{
    {HintType::Checkpoint, "hint_checkpoint"},
    {HintType::Rampage, "hint_rampage"},
    {HintType::DoubleKill, "hint_doublekill"},
    {HintType::HeadShot, "hint_headshot"},
    {HintType::KillingSpree, "hint_killingspree"},
    {HintType::TripleKill, "hint_triplekill"},
    {HintType::HostageTutorial, "tutorial_hostage"},
    {HintType::CoverSuperkill, "hint_superkill"},
    {HintType::CoverExterminator, "hint_exterminator"},
    {HintType::CoverDeathAngel, "hint_deathangel"},
    {HintType::CoverBuildingKill, "hint_kill_building"},
    {HintType::CoverLoaderKill, "hint_kill_loader"},
    {HintType::CoverTrapKill, "hint_kill_trap"},
    {HintType::CoverBridgeKill, "hint_kill_bridge"},
}};

namespace {
// Smileys waiting at once; a kill beyond this shows no smiley.
constexpr size_t kMaxPendingSmiles = 16;
}  // namespace

void GameHintCollector::Setup(const Settings& settings, GameHint* globalHint, GameHint* checkpointHint,
                              Platform::Template worldHint, Platform::Template smileHint) {
  _settings = settings;
  _globalHint = globalHint;
  _checkpointHint = checkpointHint;
  _hintPrefab = std::move(worldHint);
  _smileHintPrefab = std::move(smileHint);
}

void GameHintCollector::Awake() {
  _instance = this;
  // Starting the clocks at now is harmless to the first streak: a kill soon after Awake raises the
  // count from 0 to 1, just what a late kill sets it to.
  _lastKillTime = _lastExplosionTime = Platform::Time::TimeSinceStart();
  _killCount = _explosionCount = 0;
  _pendingSmiles.reserve(kMaxPendingSmiles);
  _waitingGlobalHints.reserve(GameHint::kHintTypeCount);
}

void GameHintCollector::OnDestroy() {
  // A newer collector may already have registered itself in its own Awake; its registration must
  // survive this one's end.
  if (_instance.Get() == this) _instance.Reset();
}

const HintTexture* GameHintCollector::Texture(HintType type) const {
  const auto& slot = _textures[static_cast<size_t>(type)];
  return slot ? &*slot : nullptr;
}

// Callers must check TexturesReady first, as the index is not tested here against the end of
// kRenderOrder.
void GameHintCollector::RenderNextText() {
  const TextId& next = kRenderOrder[_renderIndex++];
  std::string text = LocalisedString::GetLocalisedString(next.id);
  if (next.type == HintType::HostageTutorial)
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
  _textures[static_cast<size_t>(next.type)] = HintTexture{std::move(text), _settings.textureWidth, _settings.textureHeight};
}

void GameHintCollector::Update() {
  // Subscribing once matters: a second handler would take two kinds off the queue for each
  // finished banner.
  if (!_subscribed) {
    _subscribed = true;
    if (GameHint* banner = _globalHint.GetAlive())
      banner->HintAnimationFinished.Add(Handler<GameHint&>::Bind(*this, &GameHintCollector::OnGlobalHintAnimationFinished));
  }
  if (!TexturesReady()) RenderNextText();

  if (_pendingSmiles.empty()) return;
  const double now = Platform::Time::UnscaledTime();
  // An entry that is due is overwritten by the last one, so i stays put to test the entry moved
  // in. With entries A, B, C and only A due, C moves to slot 0 and is tested next, then B.
  for (size_t i = 0; i < _pendingSmiles.size();) {
    if (_pendingSmiles[i].dueAt > now) {
      ++i;
      continue;
    }
    // Copied out first, since the next line overwrites the slot.
    const Platform::Vector3 at = _pendingSmiles[i].position;
    _pendingSmiles[i] = _pendingSmiles.back();
    _pendingSmiles.pop_back();
    // Without smiley pictures the due entries are still dropped, so the list cannot fill up.
    if (_smileTextures.empty()) continue;
    // The index relies on Range leaving out its upper bound: with three pictures the pick has to
    // be 0, 1 or 2.
    const int pick = Platform::Random::Range(0, static_cast<int>(_smileTextures.size()));
    ShowWorldHint(_smileHintPrefab, HintType::SingleKill, at, true, &_smileTextures[static_cast<size_t>(pick)]);
  }
}

void GameHintCollector::ShowHint(GameHintType type, const Platform::Vector3& worldPosition) {
  GameHintCollector* collector = Instance();
  if (!collector || GlobalSettings::Switches.HintsDisabled) return;
  collector->ShowHintInternal(type, worldPosition);
}

void GameHintCollector::ShowHintInternal(GameHintType type, const Platform::Vector3& worldPosition) {
  const bool smiles = GlobalSettings::Switches.UseSmileHints;
  // Cover scenes show only the hostage hint and the cover titles; other kinds end here, with no
  // streak counted and nothing logged to analytics. The offset of 3 below has to turn
  // GameHintType::CoverSuperkill into 8 and CoverBridgeKill into 14, so a value inserted in either
  // enumeration breaks the mapping.
  if (DataStorage::Data::SceneLinks().Cover()) {
    if (type == GameHintType::Hostage) {
      ShowGlobalHint(HintType::HostageTutorial, false);
    } else if (static_cast<int>(type) >= static_cast<int>(GameHintType::CoverSuperkill) &&
               static_cast<int>(type) <= static_cast<int>(GameHintType::CoverBridgeKill)) {
      // The cover titles follow the same order in both enumerations.
      ShowGlobalHint(static_cast<HintType>(static_cast<int>(type) + 3), true);
    }
    return;
  }
  switch (type) {
    case GameHintType::HeadShot:
      if (!smiles) ShowWorldHint(_hintPrefab, HintType::HeadShot, worldPosition, false, Texture(HintType::HeadShot));
      // Logged even when smileys replace the head-shot hint or its text is not ready.
      Analytics::LogAnalytics::LogHeadshot();
      break;
    case GameHintType::Kill:
      KillStreak(worldPosition);
      break;
    case GameHintType::Explode:
      ExplosionStreak();
      break;
    case GameHintType::Checkpoint:
      if (GameHint* checkpoint = _checkpointHint.GetAlive(); checkpoint && Texture(HintType::Checkpoint))
        checkpoint->Show(HintType::Checkpoint, *Texture(HintType::Checkpoint));
      break;
    case GameHintType::Hostage:
      ShowGlobalHint(HintType::HostageTutorial, false);
      break;
    default:
      break;
  }
}

void GameHintCollector::ShowHostageHint() { ShowGlobalHint(HintType::HostageTutorial, false); }

// The gap is measured from the previous kill, not from the first of the streak. With a
// doubleKillDelay of 1, kills at 10.0, 10.8, 11.5 and 13.0 give counts of 1, 2, 3 and 1: a double,
// a triple, then a new streak. With smileys on, the banners are left out but doubles and triples
// are still logged.
void GameHintCollector::KillStreak(const Platform::Vector3& position) {
  const bool smiles = GlobalSettings::Switches.UseSmileHints;
  const double now = Platform::Time::TimeSinceStart();
  // The smiley's delay runs on unscaled time, so slow motion does not stretch it, while the streak
  // below is timed on the other clock. The cap also keeps the vector within the space reserved in
  // Awake.
  if (!KillEnemyCameraAnimator::IsAnimation() && smiles && _pendingSmiles.size() < kMaxPendingSmiles)
    _pendingSmiles.push_back({Platform::Time::UnscaledTime() + _settings.delayBeforeSmile, position});
  if (now - _lastKillTime > _settings.doubleKillDelay) {
    _killCount = 1;
  } else {
    ++_killCount;
    if (_killCount == 2) {
      if (!smiles) ShowGlobalHint(HintType::DoubleKill, false);
      Analytics::LogAnalytics::LogDoubleKill();
    } else if (_killCount == 3) {
      if (!smiles) ShowGlobalHint(HintType::TripleKill, false);
      Analytics::LogAnalytics::LogTrippleKill();
    } else if (_killCount >= 4 && !smiles) {
      // Every kill from the fourth on restarts this banner.
      ShowGlobalHint(HintType::KillingSpree, false);
    }
  }
  _lastKillTime = now;
}

void GameHintCollector::ExplosionStreak() {
  const double now = Platform::Time::TimeSinceStart();
  if (now - _lastExplosionTime > _settings.rampageDelay) {
    _explosionCount = 1;
  } else {
    ++_explosionCount;
    // Equality makes a rampage count once per streak: with a rampageCount of 3 the third explosion
    // triggers it, and a fourth in time does not.
    if (_explosionCount == _settings.rampageCount) {
      if (!GlobalSettings::Switches.UseSmileHints) ShowGlobalHint(HintType::Rampage, false);
      Analytics::LogAnalytics::LogRampage();
    }
  }
  _lastExplosionTime = now;
}

// A queued kind waits while a banner plays; an unqueued one replaces the playing banner at once
// and leaves the queue as it is. A kind's text is checked when its turn comes, not when it joins
// the queue.
void GameHintCollector::ShowGlobalHint(HintType type, bool queued) {
  Platform::Log::Info("ShowHint: {} {}", ToString(type), _globalHintAnimationInProgress ? "True" : "False");
  if (_globalHintAnimationInProgress && queued) {
    _waitingGlobalHints.push_back(type);
    return;
  }
  GameHint* banner = _globalHint.GetAlive();
  const HintTexture* texture = Texture(type);
  if (!banner || !texture) {
    Platform::Log::Warning("GameHintCollector: {} skipped: {}", ToString(type), banner ? "its text is not ready" : "no banner");
    return;
  }
  Platform::Log::Info("Show global hint: {} {}", ToString(type), Platform::Time::TimeSinceLevelLoad());
  banner->Show(type, *texture);
  // Stays set until the banner reports that its animation finished; a skipped hint never gets this
  // far.
  _globalHintAnimationInProgress = true;
}

void GameHintCollector::OnGlobalHintAnimationFinished(GameHint& /*hint*/) {
  Platform::Log::Info("OnGlobalHintAnimationFinished");
  // Cleared before the next banner starts, because ShowGlobalHint sets it again; clearing it last
  // would mark a playing banner as idle.
  _globalHintAnimationInProgress = false;
  if (_waitingGlobalHints.empty()) return;
  const HintType next = _waitingGlobalHints.front();
  // Taken from the front, so titles appear in the order they were asked for. The kind is passed on
  // as unqueued, having already had its wait.
  _waitingGlobalHints.erase(_waitingGlobalHints.begin());
  ShowGlobalHint(next, false);
}

// Builds a widget for each call, and gives up quietly during a kill camera animation, without a
// texture or when no widget could be made. A template that already carries a GameHint keeps its
// own parts; only a bare one gets them here.
void GameHintCollector::ShowWorldHint(const Platform::Template& prefab, HintType type,
                                      const Platform::Vector3& position, bool keepOnPoint,
                                      const HintTexture* texture) {
  if (KillCameraAnimator::IsAnimation()) return;
  if (!texture) return;  // asked before its text was prepared
  Platform::GameObject* widget = Platform::Engine::Current().Instantiate(prefab, &GetTransform());
  if (!widget) return;
  ScreenPlacement::AttachToCanvas(*widget);
  // Places the widget for its first frame. After that only a hint shown with keepOnPoint follows
  // the point; the others stay where they were put on the screen.
  if (Platform::RectTransform* rect = Platform::RectTransform::Of(*widget))
    ScreenPlacement::PlaceOverWorldPoint(*rect, position);
  GameHint* hint = widget->GetComponent<GameHint>();
  if (!hint) {
    // A bare widget template: give it the label that shows the hint's text.
    Platform::Text* text = widget->GetComponentInChildren<Platform::Text>();
    if (!text) {
      Platform::GameObject* label = Platform::Engine::Current().CreateGameObject("Text", &widget->GetTransform());
      label->AddComponent<Platform::RectTransform>()->Stretch();
      text = label->AddComponent<Platform::Text>();
      text->raycastTarget = false;
    }
    hint = widget->AddComponent<GameHint>();
    // Has to precede Show, which writes to the label and fires the trigger through these parts.
    hint->SetParts(text, widget->GetComponent<Platform::Animator>());
  }
  hint->Show(type, *texture, kWorldHintLifetime, keepOnPoint, position);
  hint->OnHintDestroyed.Add(Handler<GameHint&>::Bind(*this, &GameHintCollector::OnWorldHintDestroyed));
  _shownHints.emplace_back(hint);
}

// Fills the gap with the last entry, so _shownHints is not in order of appearance.
void GameHintCollector::OnWorldHintDestroyed(GameHint& hint) {
  const Platform::Handle<GameHint> gone(&hint);
  for (size_t i = 0; i < _shownHints.size(); ++i) {
    if (_shownHints[i] == gone) {
      _shownHints[i] = _shownHints.back();
      _shownHints.pop_back();
      return;
    }
  }
}

void GameHintCollector::DestroyHintsByType(HintType type) {
  GameHintCollector* collector = Instance();
  if (!collector) return;
  // DestroyHint removes the hint from the list; walk a snapshot from the end.
  for (size_t i = collector->_shownHints.size(); i-- > 0;) {
    // Each DestroyHint shrinks the list through OnWorldHintDestroyed. Going backwards, the entry
    // moved into the gap has already been tested: of three hints, removing slot 1 moves the third
    // there, and the walk goes on to slot 0. The bound is tested again in case a handler removed
    // more than one.
    if (i >= collector->_shownHints.size()) continue;
    GameHint* hint = collector->_shownHints[i].GetAlive();
    if (hint && hint->CurrentType() == type) hint->DestroyHint();
  }
}

}  // namespace Game
