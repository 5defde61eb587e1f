/*
 * Gives the screens callbacks into pausing, level types and stage plans. The callbacks are matched
 * by position, so their order must stay. They capture nothing and look up the config wrapper when
 * called, not when bound.
 */
#include "flow/level/ScreensBinding.h"

#include "flow/level/LevelConfigWrapper.h"
#include "flow/level/PauseLogic.h"
#include "flow/stage/StageStructureManager.h"
#include "ui/framework/LevelFlowLink.h"

namespace Game {

void BindScreensToLevelFlow() {
  UI::LevelFlowLink::Bind({[] { PauseLogic::PauseGame(); },
                           [] { PauseLogic::ResumeGame(); },
                           {},  // scene loads go to the scene loader
                           [](int level, bool isPrev) { return LevelConfigWrapper::Instance().GetLevelType(level, isPrev); },
                           [](int level) { StageStructureGenerator::CheckRegenerateStageStructure(level); }});
}

}  // namespace Game
