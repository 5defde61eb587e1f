#pragma once
// Where a purchase the player cannot afford leads: the not-enough-gears popup
// or the bank with the shortfall. The screens live above the meta-game: the
// screen layer installs the opener when its manager starts.
#include <cstdint>
#include <functional>

#include "core/types/UIScreens.h"

namespace Platform {
class GameObject;
}

namespace Game::Meta {

class NotEnoughResourcesResolver final {
 public:
  enum class Outcome { Nothing, NotEnoughGears, Bank };
  // Opens `screen`; for the bank the two amounts are the shortfall to show.
  using Opener = std::function<void(UIScreens screen, int32_t neededMoney, int32_t neededGears)>;

  NotEnoughResourcesResolver() = delete;
  // The fly-text parent and template are accepted for the callers' sake and not used.
  static Outcome Resolve(int32_t neededMoney, int32_t neededGears, Platform::GameObject* flyTextParent = nullptr,
                         const void* flyTextTemplate = nullptr);
  static void SetOpener(Opener opener);
};

}  // namespace Game::Meta
