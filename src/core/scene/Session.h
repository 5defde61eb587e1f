#pragma once
// Flags that last for the process.
namespace Game::DataStorage {

struct Session {
  bool IsRequestNotificationSend = false;
};

// The cover camera path's total and reached times, in seconds.
struct CoverData {
  float FullPathTime = 0;
  float CurrentPathTime = 0;
};

}  // namespace Game::DataStorage
