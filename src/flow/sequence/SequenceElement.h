#pragma once
// Common shape of the level-start steps: a Finished event raised once, and a
// name for the logs and for the list checks.
#include "core/contracts/ILevelSequenceElement.h"

namespace Game::LevelSequence {

class SequenceElement : public ILevelSequenceElement {
 public:
  [[nodiscard]] HandlerList<>& Finished() override { return _finished; }
  [[nodiscard]] virtual const char* Name() const noexcept = 0;

 protected:
  void Finish() { _finished.Invoke(); }

 private:
  HandlerList<> _finished;
};

// The log line of a step that cannot do its work for a part not built yet.
void LogWaitingFor(const char* step, const char* missing);

// A step whose work needs a part of the game that is not built yet: it holds
// its place in the lists and, when started, logs what is missing and never
// finishes, so the level waits instead of running without it.
class UnbuiltElement final : public SequenceElement {
 public:
  UnbuiltElement(const char* name, const char* missing) noexcept : _name(name), _missing(missing) {}
  [[nodiscard]] const char* Name() const noexcept override { return _name; }
  [[nodiscard]] const char* Missing() const noexcept { return _missing; }
  void Start(LevelSequenceContext& context) override;

 private:
  const char* _name;
  const char* _missing;
};

}  // namespace Game::LevelSequence
