/*
 * Routes analytics events and custom exception reports into the SDK through two sinks, and passes
 * the SDK's configuration the other way. Connect keeps a plain pointer to the SDK, so Disconnect
 * must come before the SDK goes away while the engine remains.
 */
#include "services/sdk/PublisherSdkBridge.h"

#include "core/remote/RemoteConfigSource.h"
#include "platform/engine/Object.h"
#include "platform/sdk/TolvKit.h"
#include "core/reports/CustomExceptionEvent.h"
#include "services/analytics/LogAnalytics.h"

namespace Services {

void PublisherSdkBridge::Connect(Platform::TolvKit& sdk) {
  // The SDK lives as long as its engine; reports after that are only kept.
  Platform::TolvKit* target = &sdk;
  Analytics::LogAnalytics::SetSink([target](const Analytics::AnalyticsEvent& e) {
    if (!Platform::Engine::Exists()) return;
    switch (e.values.size()) {
      case 0: target->TrackEvent(e.name); break;
      case 2: target->TrackEvent(e.name, e.values[0], e.values[1]); break;
      // The first value stays separate and the rest are joined: a, b, c is sent as "a" and "b,c".
      // A single value goes with an empty second one.
      default: {
        std::string joined;
        for (size_t i = 1; i < e.values.size(); ++i) joined += (i > 1 ? "," : "") + e.values[i];
        target->TrackEvent(e.name, e.values[0], joined);
      }
    }
  });
  Analytics::CustomExceptionEvent::SetSink([target](const Analytics::CustomExceptionReport& r) {
    if (Platform::Engine::Exists()) target->TrackCustomException(r.label, r.detail);
  });
}

void PublisherSdkBridge::Disconnect() {
  Analytics::LogAnalytics::SetSink({});
  Analytics::CustomExceptionEvent::SetSink({});
}

void PublisherSdkBridge::TakeRemoteConfig(const Platform::TolvKit& sdk) {
  // A missing or empty configuration leaves the current remote data in place.
  if (sdk.GameConfig().is_object() && !sdk.GameConfig().empty())
    Game::Configs::RemoteConfigSource::SetRemoteData(sdk.GameConfig());
}

}  // namespace Services
