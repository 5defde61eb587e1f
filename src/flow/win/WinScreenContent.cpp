/*
 * Passes a won level's data on to the screen when its runtime type is UI::WinScreen; for another
 * type of screen it logs the level and leaves the screen without counts.
 */
#include "flow/win/WinScreenContent.h"

#include "platform/engine/Log.h"
#include "ui/results/WinScreen.h"

namespace Game {

void InitWinScreen(UI::BaseScreen& screen, int32_t level, LevelType levelType, const WinResultData& result,
                   std::shared_ptr<Configs::BonusLevel> bonusLevel, bool isEvent) {
  auto* win = dynamic_cast<UI::WinScreen*>(&screen);
  if (!win) {
    Platform::Log::Error("CommonWinLogic: the level complete screen of level {} is no win screen; its counts are not shown",
                         level);
    return;
  }
  win->Init(level, levelType, result, std::move(bonusLevel), isEvent);
}

}  // namespace Game
