/*
 * Picks the header variant for the finished level, writes the level's name into it and collapses
 * it to scale 0. Init calls SetupHeader first, because that is what switches the variant objects
 * and stores the chosen one in _currentHeader; the text lookup then runs inside that object.
 * CurrentHeader gives callers the same object, or null once it is gone.
 */
#include "ui/results/WinScreenHeader.h"

#include "meta/events/EventUtils.h"
#include "ui/framework/BaseScreen.h"
#include "ui/framework/HandleActive.h"
#include "ui/framework/ScreenServices.h"

namespace UI::WinScreenElements {

void WinScreenHeader::SetupHeader(Game::LevelType levelType, bool isBonus, bool isEvent) {
  SetActive(_headerOld, false);
  // An event wins over a bonus level, and both win over the level type: a boss level in an event
  // gets the special header with its event part.
  if (isEvent || isBonus) {
    SetActive(_headerSpecial, true);
    SetActive(_headerSpecialEvent, isEvent);
    SetActive(_headerSpecialSpecial, !isEvent);
    _currentHeader = _headerSpecial;
    SetActive(_headerBoss, false);
    SetActive(_headerNormal, false);
    return;
  }
  const bool boss = levelType == Game::LevelType::Boss;
  SetActive(_headerBoss, boss);
  SetActive(_headerNormal, !boss);
  _currentHeader = boss ? _headerBoss : _headerNormal;
  SetActive(_headerSpecial, false);
}

void WinScreenHeader::Init(int levelNum, Game::LevelType levelType,
                           const std::shared_ptr<Game::Configs::BonusLevel>& bonus, bool isEvent) {
  // A null bonus counts as no bonus level.
  SetupHeader(levelType, bonus && bonus->levelStarted, isEvent);
  if (Platform::GameObject* header = _currentHeader.GetAlive()) {
    if (Platform::Text* label = BaseScreen::GetTextByPath(*header, "TextLevel")) {
      using Game::Meta::EventUtils;
      label->SetText(isEvent ? ScreenServices::Localised("event_level_name", std::to_string(EventUtils::GetPrevLevelWave()),
                                                         std::to_string(EventUtils::GetPrevLevelInWave()))
                             : ScreenServices::Localised("levelbar_level", std::to_string(levelNum)));
    }
  }
  GetGameObject().GetTransform().SetLocalScale({0, 0, 0});
}

}  // namespace UI::WinScreenElements
