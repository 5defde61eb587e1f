#pragma once
// Hands the won level to the win screen that was just shown.
#include <cstdint>
#include <memory>

#include "core/configs/BonusLevelsConfig.h"
#include "core/types/LevelType.h"
#include "core/types/WinResultData.h"

namespace UI {
class BaseScreen;
}

namespace Game {

void InitWinScreen(UI::BaseScreen& screen, int32_t level, LevelType levelType, const WinResultData& result,
                   std::shared_ptr<Configs::BonusLevel> bonusLevel, bool isEvent);

}  // namespace Game
