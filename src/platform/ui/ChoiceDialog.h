#pragma once
// A modal question over everything else: a dimmed full-screen blocker (so no
// tap reaches the game or the screens below), a panel with a title and one
// button per option, top to bottom. It answers exactly once: with the index
// of the option clicked, or kDismissed when it goes away unanswered (a scene
// change, Close, the engine stopping). Once answered it removes itself at the
// end of the frame.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace Platform {

class Button;

// Above every screen of the game.
inline constexpr int kChoiceDialogSortingOrder = 1000;

class ChoiceDialog final : public Component {
 public:
  static constexpr int kDismissed = -1;
  using Answer = std::function<void(int choice)>;

  ChoiceDialog() { SetFrameHooks(0); }

  // Builds the dialog in the current engine's scene.
  static Handle<ChoiceDialog> Open(std::string title, const std::vector<std::string>& options, Answer answer);

  [[nodiscard]] const std::string& Title() const noexcept { return _title; }
  [[nodiscard]] size_t OptionCount() const noexcept { return _buttons.size(); }
  // The button of an option; null past the end.
  [[nodiscard]] Button* OptionButton(size_t index) const;
  [[nodiscard]] bool Answered() const noexcept { return !_answer; }

  // Answers with `choice` and removes the dialog; ignored once answered.
  void Choose(int choice);
  // Answers kDismissed.
  void Close() { Choose(kDismissed); }

  void OnDestroy() override;

 private:
  std::string _title;
  std::vector<Handle<Button>> _buttons;
  Answer _answer;
};

}  // namespace Platform
