#pragma once
// Native alert boxes; this platform has none, so they show nothing.
#include <string>

namespace Game::Components {

class NativePopupsManager final {
 public:
  NativePopupsManager() = delete;
  static void ShowAlert(const std::string& title, const std::string& message);
};

void gpcShowAlert(const std::string& title, const std::string& message);

}  // namespace Game::Components
