#pragma once
// The strategy of one logic-driven tutorial. Its tutorial owns it; the
// default answer to the message closing completes the tutorial and thaws the
// game.
#include <memory>
#include <string>

namespace CoverMode {

class BaseTutorial;
class ITutorialMessageHost;

class BaseTutorialLogic {
 public:
  virtual ~BaseTutorialLogic() = default;

  virtual void Prepare(BaseTutorial& tutorial) { _tutorial = &tutorial; }
  virtual void Destroy() {}
  virtual void StartTutorial() {}
  virtual void Complete() {}
  // Each frame of the tutorial component.
  virtual void Update() {}
  virtual void OnTutorialMessageClosed();
  [[nodiscard]] virtual std::string GetTutorialMessage() const = 0;
  [[nodiscard]] virtual bool WaitForWin() const { return false; }

 protected:
  // Freezes the game and shows the message screen, whose closing comes to
  // OnTutorialMessageClosed; the caller then Inits it. Without a message
  // screen the tutorial completes at once (time restored) and this answers null.
  ITutorialMessageHost* CommonTutorialStart();

  // Set by Prepare; the tutorial outlives its logic.
  BaseTutorial* _tutorial = nullptr;
};

// The logic of a cover tutorial type (6 to 10); null for any other type.
[[nodiscard]] std::unique_ptr<BaseTutorialLogic> MakeCoverTutorialLogic(const BaseTutorial& tutorial);

}  // namespace CoverMode
