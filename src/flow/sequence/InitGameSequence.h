#pragma once
// Everything between a level scene's creation and the first shot, as one
// list of steps run strictly one after another over a shared context. The
// list is fixed per situation (seven lists); when the last step is done the
// context's game controller goes to GameReady.
//
// A step may finish inside its own Start, so the next one starts nested in
// it. Spent steps are therefore never freed under a running call: the list
// is released when Start returns after the last step, or with the sequence.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/contracts/IGameController.h"
#include "core/contracts/ILevelSequenceElement.h"
#include "core/events/Handler.h"
#include "core/events/HandlerList.h"

namespace Game {

class InitGameSequence final : public HandlerOwner {
 public:
  enum class StepList { Default, Revive, StartImmediately, Event, Cover, CoverRevive, CoverEvent };
  using Steps = std::vector<std::unique_ptr<ILevelSequenceElement>>;

  // The list the current situation asks for: event play, then cover mode
  // (revived or not), then a restart from the lose screen, then a revive,
  // else the default list.
  [[nodiscard]] static StepList ChooseList();
  [[nodiscard]] static Steps MakeSteps(StepList list);
  [[nodiscard]] static std::unique_ptr<InitGameSequence> Create();

  explicit InitGameSequence(Steps steps);
  ~InitGameSequence() override;
  InitGameSequence(const InitGameSequence&) = delete;
  InitGameSequence& operator=(const InitGameSequence&) = delete;

  // Raised once, after the last step, with the context's game controller.
  // Subscribers must not destroy the sequence during the call.
  HandlerList<std::shared_ptr<IGameController>> GameReady;

  void Start();
  // Stops after the running step; nothing further starts, no GameReady.
  void Break() noexcept { _break = true; }

  [[nodiscard]] const Steps& Elements() const noexcept { return _elements; }
  // -1 before the first step; the list's length once it is done.
  [[nodiscard]] int32_t CurrentElement() const noexcept { return _currentElement; }
  [[nodiscard]] bool IsDone() const noexcept { return _done; }
  [[nodiscard]] const LevelSequenceContext& Context() const noexcept { return _context; }

 private:
  void Next();
  void OnElementFinished();
  void End();

  LevelSequenceContext _context;
  Steps _elements;
  int32_t _currentElement = -1;
  bool _break = false;
  bool _done = false;
  int32_t _depth = 0;
};

// The step names of a list, in order, for logs and checks.
[[nodiscard]] std::vector<std::string> StepNames(const InitGameSequence::Steps& steps);

}  // namespace Game
