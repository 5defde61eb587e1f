#pragma once
// The home screen's live-event banner: a started event's countdown and a way
// into the city (with a pointing hand until the city has been visited), or
// the time until the next event. Without either it hides itself. The
// countdown is rewritten only when its second changes.
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace UI {

class EventBanner final : public Platform::Component {
 public:
  EventBanner() { SetFrameHooks(kUpdate); }
  static inline constexpr const char* kStartType = "banner";

  Platform::Handle<Platform::Text> _timerText;
  Platform::Handle<Platform::Button> _buttonShow;
  Platform::Handle<Platform::GameObject> _tutorialHand;
  Platform::Handle<Platform::GameObject> _nextEventGO;
  Platform::Handle<Platform::Text> _nextEventTimeText;
  Platform::Handle<Platform::GameObject> _currentEventGO;
  Platform::Handle<Platform::Image> _iconType;
  Platform::Handle<Platform::Image> _iconCursor;

  // Runs whenever the banner is enabled.
  void Init();
  void OnEnable() override { Init(); }
  void OnDisable() override;
  void Update() override;

 private:
  int64_t _secondsLeftPrev = -1;
  bool _shownRunning = false;  // the groups Init chose: an event's start or end while shown asks again
};

}  // namespace UI
