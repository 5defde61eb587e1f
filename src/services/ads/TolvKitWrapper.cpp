#include "services/ads/TolvKitWrapper.h"

#include "core/scene/Data.h"
#include "platform/sdk/TolvKit.h"
#include "services/analytics/LogAnalytics.h"

namespace Game {

void TolvKitWrapper::SendRequestNotification() {
  DataStorage::Data::Session().IsRequestNotificationSend = true;
  Platform::TolvKit::Current().RequestNotificationToken();
  auto& prefs = DataStorage::Data::Preferences();
  if (!prefs.RequestNotificationSendLogged()) {
    Analytics::LogAnalytics::LogPushPopupShown();
    prefs.SetRequestNotificationSendLogged(true);
  }
}

}  // namespace Game
