#pragma once
// Connects the game's custom exception reports and its remote configuration
// record to the publisher SDK (the analytics facade calls the SDK itself). The
// app calls Connect once after adding the SDK; without it (tests) reports are
// only logged and kept.
#include <functional>

namespace Platform {
class TolvKit;
}

namespace Services {

class PublisherSdkBridge final {
 public:
  PublisherSdkBridge() = delete;
  // Custom exceptions from now on go to `sdk`.
  static void Connect(Platform::TolvKit& sdk);
  static void Disconnect();
  // Lays the SDK's delivered "game_settings" over the record's defaults; the
  // SDK's remote-configuration-updated callback.
  static void TakeRemoteConfig(const Platform::TolvKit& sdk);
};

}  // namespace Services
