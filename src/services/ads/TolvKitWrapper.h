#pragma once
// The game's calls into the publisher SDK's ads and permission services.
namespace Game {

class TolvKitWrapper final {
 public:
  TolvKitWrapper() = delete;
  // Marks the request sent for this process, asks the SDK for the
  // notification permission and token, and reports the popup to analytics
  // the first time ever.
  static void SendRequestNotification();
};

}  // namespace Game
