/*
 * Chooses between a running event, an upcoming one and no banner at all, then keeps a single
 * countdown current. Init makes the choice and records it in _shownRunning; Update compares that
 * record with the live state and goes back through Init when they differ. Both share
 * _secondsLeftPrev, which holds the last count written.
 */
#include "ui/events/EventBanner.h"

#include <algorithm>

#include "core/data/Var.h"
#include "core/utils/TextFormatExtensions.h"
#include "meta/events/EventManager.h"
#include "meta/events/EventUtils.h"
#include "ui/events/EventScreenLinks.h"
#include "ui/framework/HandleActive.h"

namespace UI {

namespace {
using Game::Meta::EventManager;
using Game::Meta::EventUtils;

void SetSprite(const Platform::Handle<Platform::Image>& image, const std::string& key) {
  if (auto* i = image.GetAlive(); i && !key.empty()) i->SetSprite(key);
}
}  // namespace

// Clears the listeners and both groups before choosing, so a repeated run neither stacks click
// handlers nor leaves the previous group showing.
void EventBanner::Init() {
  if (auto* b = _buttonShow.GetAlive()) b->onClick.RemoveAllListeners();
  SetActive(_currentEventGO, false);
  SetActive(_nextEventGO, false);
  // A clamped count is never -1, so the Update at the end writes the text even if the seconds have
  // not changed.
  _secondsLeftPrev = -1;
  // Must be set before that Update, which would otherwise see a mismatch and call Init again.
  _shownRunning = EventUtils::IsRunningEvent();
  auto types = EventUtils::GetEventTypeConfig();
  if (const auto* running = EventUtils::GetCurrentEventData()) {
    SetActive(_currentEventGO, true);
    if (auto* b = _buttonShow.GetAlive()) b->onClick.AddListener([] { EventScreens::OpenCity(kStartType); });
    if (types) {
      SetSprite(_iconType, types->GetSpriteBanner(running->EventType()));
      SetSprite(_iconCursor, types->GetSpriteCursor(running->EventType()));
    }
    SetActive(_tutorialHand, !Game::Var::EventScreenShown());
  } else if (const auto* next = EventManager::Instance().GetNextEventData()) {
    SetActive(_nextEventGO, true);
    if (types) SetSprite(_iconType, types->GetSpriteBanner(next->EventType()));
  } else {
    GetGameObject().SetActive(false);
    return;
  }
  Update();
}

void EventBanner::OnDisable() {
  if (auto* b = _buttonShow.GetAlive()) b->onClick.RemoveAllListeners();
}

void EventBanner::Update() {
  EventManager& events = EventManager::Instance();
  const bool running = EventUtils::IsRunningEvent();
  if (running != _shownRunning) {
    Init();
    return;
  }
  if (!running && !events.GetNextEventData()) return;
  // A count already past its end, such as -3, becomes 0.
  const int64_t seconds =
      std::max<int64_t>(0, running ? events.GetRunningEventSecondsLeft() : events.GetSecondsUntilNextEvent());
  if (seconds == _secondsLeftPrev) return;
  _secondsLeftPrev = seconds;
  if (auto* t = (running ? _timerText : _nextEventTimeText).GetAlive())
    t->SetText(Game::TextFormatExtensions::ToCountdownString(seconds));
}

}  // namespace UI
