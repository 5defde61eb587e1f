#include "core/services/LevelInitializer.h"

#include "core/remote/RemoteConfigWrapper.h"
#include "core/reports/CoreReports.h"
#include "core/scene/Data.h"
#include "core/scene/SceneSwitches.h"
#include "platform/engine/Time.h"

namespace Game {

void LevelInitializer::Init(GameMode mode) {
  Platform::Time::SetTimeScale(1);
  if (mode == GameMode::Cover) {
    if (auto debugStep = SceneSwitches::DebugFixedDeltaTime()) Platform::Time::SetFixedDeltaTime(*debugStep);
    else Platform::Time::SetFixedDeltaTime(SceneSwitches::LowEffects() ? kLowEffectsCoverStep : kFixedStep);
  } else {
    Platform::Time::SetFixedDeltaTime(kFixedStep);
  }
  Platform::Time::SetTargetFrameRate(SceneSwitches::TargetFps());
  // The desktop window never dims; phones keep the screen on through their platform layer.
  SendRequestNotification();
}

void LevelInitializer::SendRequestNotification() {
  if (DataStorage::Data::Session().IsRequestNotificationSend) return;
  // The remote index is outside data: compare in a wider type so its largest value cannot overflow.
  const long long askAt = static_cast<long long>(Configs::RemoteConfigWrapper::PushNotificationPopupLevelIndex()) + 1;
  if (DataStorage::Data::LevelState().LevelNumber != askAt) return;
  CoreReports::RequestNotification();
}

}  // namespace Game
