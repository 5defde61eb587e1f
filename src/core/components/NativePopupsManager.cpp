#include "core/components/NativePopupsManager.h"

namespace Game::Components {

void NativePopupsManager::ShowAlert(const std::string& /*title*/, const std::string& /*message*/) {}

void gpcShowAlert(const std::string& /*title*/, const std::string& /*message*/) {}

}  // namespace Game::Components
