#pragma once
// Level-start steps that build the level and hand it to the round: the
// level's number and difficulty, the generator and its floors, the level bar,
// the start animation and the game controller.
#include <memory>

#include "core/events/Handler.h"
#include "flow/sequence/SequenceElement.h"

namespace ChunkSaveSystem {
class StartGameAnimation;
}

namespace Game {
class LevelGenerator;
}

namespace UI {
class LevelBar;
}

namespace Game::LevelSequence {

class DefaultInitElement final : public SequenceElement {
 public:
  [[nodiscard]] const char* Name() const noexcept override { return "DefaultInitElement"; }
  void Start(LevelSequenceContext& context) override;
};

// Creating the generator chooses the level's chunks.
class DefaultLevelGeneratorElement final : public SequenceElement {
 public:
  [[nodiscard]] const char* Name() const noexcept override { return "DefaultLevelGeneratorElement"; }
  void Start(LevelSequenceContext& context) override;
};

class DefaultLevelBarElement : public SequenceElement {
 public:
  [[nodiscard]] const char* Name() const noexcept override { return "DefaultLevelBarElement"; }
  void Start(LevelSequenceContext& context) override;

 protected:
  virtual void SetLevel(UI::LevelBar& levelBar, LevelSequenceContext& context);
};

// Builds one floor per level-timer tick; goes on once every floor is set up
// and the camera rig stands at the level's base.
class DefaultGenerationElement final : public SequenceElement, public HandlerOwner {
 public:
  ~DefaultGenerationElement() override;
  [[nodiscard]] const char* Name() const noexcept override { return "DefaultGenerationElement"; }
  void Start(LevelSequenceContext& context) override;

 private:
  void OnUpdate();
  void OnLevelGenerated();
  void Unsubscribe();
  std::shared_ptr<LevelGenerator> _levelGenerator;
  bool _listening = false;
};

// Plays the start animation; goes on when it ends.
class DefaultStartAnimationElement : public SequenceElement, public HandlerOwner {
 public:
  static constexpr const char* kCottages = "Cottages";
  DefaultStartAnimationElement();
  ~DefaultStartAnimationElement() override;
  [[nodiscard]] const char* Name() const noexcept override { return "DefaultStartAnimationElement"; }
  void Start(LevelSequenceContext& context) override;

 protected:
  virtual void ShowMapGpsScreen(LevelSequenceContext& context);

 private:
  std::unique_ptr<ChunkSaveSystem::StartGameAnimation> _animation;
};

class DefaultGameControllerElement final : public SequenceElement {
 public:
  [[nodiscard]] const char* Name() const noexcept override { return "DefaultGameControllerElement"; }
  void Start(LevelSequenceContext& context) override;
};

}  // namespace Game::LevelSequence
