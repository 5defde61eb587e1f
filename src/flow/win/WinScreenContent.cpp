#include "flow/win/WinScreenContent.h"

#include "platform/engine/Log.h"
#include "ui/framework/BaseScreen.h"

namespace Game {

void InitWinScreen(UI::BaseScreen&, int32_t level, LevelType, const WinResultData&, std::shared_ptr<Configs::BonusLevel>,
                   bool) {
  Platform::Log::Error("CommonWinLogic: the win screen of level {} opened without its content (counts, reward): "
                       "the win screen's own class is not built yet",
                       level);
}

}  // namespace Game
