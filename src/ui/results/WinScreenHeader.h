#pragma once
// The win screen's header: the normal, boss, bonus or live-event variant with
// the level's name. It starts at scale 0; the screen's animation brings it in.
#include <memory>

#include "core/configs/BonusLevelsConfig.h"
#include "core/types/LevelType.h"
#include "platform/engine/Component.h"

namespace UI::WinScreenElements {

class WinScreenHeader final : public Platform::Component {
 public:
  WinScreenHeader() { SetFrameHooks(0); }
  Platform::Handle<Platform::GameObject> _headerOld;
  Platform::Handle<Platform::GameObject> _headerNormal;
  Platform::Handle<Platform::GameObject> _headerBoss;
  Platform::Handle<Platform::GameObject> _headerSpecial;
  Platform::Handle<Platform::GameObject> _headerSpecialSpecial;
  Platform::Handle<Platform::GameObject> _headerSpecialEvent;

  void Init(int levelNum, Game::LevelType levelType, const std::shared_ptr<Game::Configs::BonusLevel>& bonus,
            bool isEvent);
  void SetupHeader(Game::LevelType levelType, bool isBonus, bool isEvent);
  [[nodiscard]] Platform::GameObject* CurrentHeader() const { return _currentHeader.GetAlive(); }

 private:
  Platform::Handle<Platform::GameObject> _currentHeader;
};

}  // namespace UI::WinScreenElements
