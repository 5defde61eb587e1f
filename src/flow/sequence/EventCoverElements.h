#pragma once
// Level-start steps of a live-event cover level: the chunk is picked from the
// event's cover chunks of the level's type by an order shuffled once per
// event (from the event's seed), so neighbouring levels of one type differ;
// then the level is set up as any cover level and gets two level ticks to
// settle before the bar and the controller use it. The bar shows wave and
// level.
#include <memory>
#include <vector>

#include "core/events/Handler.h"
#include "flow/sequence/SequenceElement.h"

namespace Game::LevelSequence {

class CoverGenerationElement;

// The event's chunk order for `count` chunks: each place swapped with any
// place (not only a later one), on a generator seeded by `seed` alone.
[[nodiscard]] std::vector<int> EventCoverChunkOrder(int32_t seed, int count);

class EventCoverGenerationElement final : public SequenceElement, public HandlerOwner {
 public:
  static constexpr int kWaitingFrames = 2;  // level ticks between the set-up and Finished

  EventCoverGenerationElement();
  ~EventCoverGenerationElement() override;
  [[nodiscard]] const char* Name() const noexcept override { return "EventCoverGenerationElement"; }
  void Start(LevelSequenceContext& context) override;

 private:
  [[nodiscard]] bool InstantiateEventLevel();
  void OnUpdate();
  void StopListening();

  std::unique_ptr<CoverGenerationElement> _setUp;
  int _currentFrame = 0;
  bool _setUpDone = false;
  bool _listening = false;
};

class EventCoverLevelBarElement final : public SequenceElement {
 public:
  [[nodiscard]] const char* Name() const noexcept override { return "EventCoverLevelBarElement"; }
  void Start(LevelSequenceContext& context) override;
};

}  // namespace Game::LevelSequence
