#pragma once
// Level-start steps that read the level and set the scene up for it.
#include "flow/sequence/SequenceElement.h"
#include "platform/tween/Tween.h"

namespace Game::LevelSequence {

// Drops the enemy healths saved for a restart.
class DefaultClearReviveElement final : public SequenceElement {
 public:
  [[nodiscard]] const char* Name() const noexcept override { return "DefaultClearReviveElement"; }
  void Start(LevelSequenceContext& context) override;
};

// Chooses the level's pattern configuration (maybe switching the world for
// this play), then has the world's backdrop placed.
class DefaultPatternsElement final : public SequenceElement {
 public:
  [[nodiscard]] const char* Name() const noexcept override { return "DefaultPatternsElement"; }
  void Start(LevelSequenceContext& context) override;
};

// The scene's sky and fog from the current world.
class DefaultSkyboxElement final : public SequenceElement {
 public:
  [[nodiscard]] const char* Name() const noexcept override { return "DefaultSkyboxElement"; }
  void Start(LevelSequenceContext& context) override;
};

// The restart switch of the lose screen is used up once the level is built.
class StartImmediatelyPostGenerationElement final : public SequenceElement {
 public:
  [[nodiscard]] const char* Name() const noexcept override { return "StartImmediatelyPostGenerationElement"; }
  void Start(LevelSequenceContext& context) override;
};

class CoverInitElement final : public SequenceElement {
 public:
  [[nodiscard]] const char* Name() const noexcept override { return "CoverInitElement"; }
  void Start(LevelSequenceContext& context) override;
};

// Waits `delay` scaled seconds.
class CoverDelayElement final : public SequenceElement {
 public:
  explicit CoverDelayElement(float delay) noexcept : _delay(delay) {}
  ~CoverDelayElement() override;
  [[nodiscard]] const char* Name() const noexcept override { return "CoverDelayElement"; }
  [[nodiscard]] float Delay() const noexcept { return _delay; }
  void Start(LevelSequenceContext& context) override;

 private:
  float _delay;
  Platform::Sequence _wait;
};

}  // namespace Game::LevelSequence
