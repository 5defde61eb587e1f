/*
 * Turns a rewarded request into a two-button dialog and maps the chosen index to the answer: 0
 * means watched, any other value means closed early.
 */
#include "platform/sdk/DialogAdChooser.h"

#include <vector>

namespace Platform {

void DialogAdChooser::ChooseRewarded(const std::string& placement, std::function<void(bool)> answer) {
  std::string title = "Rewarded video";
  if (!placement.empty()) title += "\n" + placement;
  _dialog = ChoiceDialog::Open(std::move(title), {kRewardedWatchLabel, kRewardedCloseLabel},
                               [answer = std::move(answer)](int choice) { answer(choice == 0); });
}

}  // namespace Platform
