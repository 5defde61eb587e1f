/*
 * Builds the SDK configuration, starts the SDK with it and then asks for the banner.
 */
#include "services/ads/TolvKitApp.h"

#include "platform/sdk/TolvKit.h"
#include "services/sdk/PublisherSdkBridge.h"

namespace Game {

void TolvKitApp::Init(Platform::TolvKit& sdk) {
  Platform::TolvKitConfig config;
  config.customNotificationRequest = true;
  config.applicationKey = sdk.Settings().applicationKey;
  config.attributionConfigUpdate = true;
  // The callback outlives this call, so the SDK it points to must still exist whenever it runs.
  Platform::TolvKit* target = &sdk;
  config.remoteConfigUpdated = [target] {
    Services::PublisherSdkBridge::TakeRemoteConfig(*target);
    OnRemoteConfigUpdated();
  };
  sdk.Start(std::move(config));
  sdk.ShowBanner();
}

void TolvKitApp::OnRemoteConfigUpdated() {}

}  // namespace Game
