/*
 * Chooses a step list from the game's state and drives it as a chain of callbacks rather than a
 * loop. Next() subscribes to a step and starts it, the step's Finished signal leads through
 * OnElementFinished() back to Next(), and End() hands over the controller once the index has
 * passed the last step. A step that waits simply lets Start() return, and its later signal resumes
 * the chain.
 */
#include "flow/sequence/InitGameSequence.h"

#include "core/data/Var.h"
#include "core/scene/Data.h"
#include "core/settings/GlobalSettings.h"
#include "flow/sequence/SequenceElement.h"
#include "flow/sequence/StepLists.h"
#include "meta/events/EventUtils.h"
#include "platform/engine/Log.h"

namespace Game {

// The order of the checks decides overlaps: a revive during event play still gets an event list,
// and StartImmediately wins over a revive outside cover mode.
InitGameSequence::StepList InitGameSequence::ChooseList() {
  if (Var::IsEventPlayActive) return Meta::EventUtils::IsCoverLevel() ? StepList::CoverEvent : StepList::Event;
  if (DataStorage::Data::LevelState().Mode == GameMode::Cover)
    return Var::IsRevived() ? StepList::CoverRevive : StepList::Cover;
  if (GlobalSettings::Switches.StartImmediately) return StepList::StartImmediately;
  if (Var::IsRevived()) return StepList::Revive;
  return StepList::Default;
}

InitGameSequence::Steps InitGameSequence::MakeSteps(StepList list) { return LevelSequence::MakeStepList(list); }

std::unique_ptr<InitGameSequence> InitGameSequence::Create() {
  return std::make_unique<InitGameSequence>(MakeSteps(ChooseList()));
}

InitGameSequence::InitGameSequence(Steps steps) : _elements(std::move(steps)) {}

InitGameSequence::~InitGameSequence() = default;

// The list is released here only if it ran to its end within this call. When the last step
// finishes later, from a callback, that step's code is still on the stack, so the steps stay until
// the sequence is destroyed.
void InitGameSequence::Start() {
  _currentElement = -1;
  ++_depth;
  Next();
  --_depth;
  // Every call of a step has returned by now.
  if (_done && _depth == 0) _elements.clear();
}

void InitGameSequence::Next() {
  const auto count = static_cast<int32_t>(_elements.size());
  // Break() is noticed only here, after the running step has finished, so the index stays on that
  // step.
  if (_break) {
    if (_currentElement >= 0 && _currentElement < count)
      _elements[static_cast<size_t>(_currentElement)]->Finished().RemoveFirst(
          Handler<>::Bind(*this, &InitGameSequence::OnElementFinished));
    return;
  }
  ++_currentElement;
  if (_currentElement >= count) {
    End();
    return;
  }
  ILevelSequenceElement& element = *_elements[static_cast<size_t>(_currentElement)];
  // Subscribing must come before Start(), or the signal of a step that finishes inside it would be
  // lost.
  element.Finished().Add(Handler<>::Bind(*this, &InitGameSequence::OnElementFinished));
  element.Start(_context);
}

// The range check drops a signal that arrives before the first step or after the end. The handler
// is removed before Next() so that a repeated signal from the same step cannot advance the list
// twice.
void InitGameSequence::OnElementFinished() {
  if (_currentElement < 0 || _currentElement >= static_cast<int32_t>(_elements.size())) return;
  _elements[static_cast<size_t>(_currentElement)]->Finished().RemoveFirst(
      Handler<>::Bind(*this, &InitGameSequence::OnElementFinished));
  ++_depth;
  Next();
  --_depth;
}

void InitGameSequence::End() {
  _done = true;
  const std::shared_ptr<IGameController>* controller = _context.GameController.Get("InitGameSequence");
  if (controller && *controller) {
    // The local copy keeps the controller alive during the call, whatever happens to the context,
    // which is cleared only after subscribers have returned.
    std::shared_ptr<IGameController> ready = *controller;
    GameReady.Invoke(ready);
  } else {
    Platform::Log::Error("InitGameSequence: the list ended without a game controller; no GameReady");
  }
  _context.Clear();
}

std::vector<std::string> StepNames(const InitGameSequence::Steps& steps) {
  std::vector<std::string> names;
  names.reserve(steps.size());
  for (const auto& step : steps) {
    // A step of another base type shows as "?", so positions still match the list.
    const auto* named = dynamic_cast<const LevelSequence::SequenceElement*>(step.get());
    names.emplace_back(named ? named->Name() : "?");
  }
  return names;
}

}  // namespace Game
