#include "services/sdk/PublisherSdkBridge.h"

#include "core/remote/RemoteConfigSource.h"
#include "core/reports/CustomExceptionEvent.h"
#include "platform/engine/Object.h"
#include "platform/sdk/TolvKit.h"

namespace Services {

void PublisherSdkBridge::Connect(Platform::TolvKit& sdk) {
  // The SDK lives as long as its engine; reports after that are only kept.
  Platform::TolvKit* target = &sdk;
  Analytics::CustomExceptionEvent::SetSink([target](const Analytics::CustomExceptionReport& r) {
    if (Platform::Engine::Exists()) target->TrackCustomException(r.label, r.detail);
  });
}

void PublisherSdkBridge::Disconnect() {
  Analytics::CustomExceptionEvent::SetSink({});
}

void PublisherSdkBridge::TakeRemoteConfig(const Platform::TolvKit& sdk) {
  if (sdk.GameConfig().is_object() && !sdk.GameConfig().empty())
    Game::Configs::RemoteConfigSource::SetRemoteData(sdk.GameConfig());
}

}  // namespace Services
