#pragma once
// What the level-start steps hand to each other: six values, each written
// once by an earlier step. Reading one that no step has written is a fault of
// the step list: it is logged and the reading step stops there.
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "core/contracts/IGameController.h"
#include "core/levels/LevelPatterns.h"
#include "core/settings/GlobalSettings.h"
#include "platform/engine/Log.h"

namespace Game {

class LevelGenerator;

template <typename T>
class SequenceSlot {
 public:
  explicit constexpr SequenceSlot(const char* key) noexcept : _key(key) {}
  void Set(T value) { _value = std::move(value); }
  [[nodiscard]] bool IsSet() const noexcept { return _value.has_value(); }
  // The value, or none (logged, naming the reader).
  [[nodiscard]] const T* Get(std::string_view reader) const {
    if (_value) return &*_value;
    Platform::Log::Error("Level start: {} reads \"{}\", which no earlier step has set; the sequence stops", reader,
                         _key);
    return nullptr;
  }
  void Reset() noexcept { _value.reset(); }
  [[nodiscard]] const char* Key() const noexcept { return _key; }

 private:
  const char* _key;
  std::optional<T> _value;
};

struct LevelSequenceContext {
  SequenceSlot<int32_t> CurrentLevel{"CurrentLevel"};
  SequenceSlot<GlobalSettings::GameDifficulty> GameDifficulty{"GameDifficulty"};
  SequenceSlot<LevelPatterns> PatternsConfig{"PatternsConfig"};
  // The level number minus the tutorial levels, not below 0.
  SequenceSlot<int32_t> RandomPatternLevel{"RandomPatternLevel"};
  SequenceSlot<std::shared_ptr<Game::LevelGenerator>> LevelGenerator{"LevelGenerator"};
  SequenceSlot<std::shared_ptr<IGameController>> GameController{"GameController"};

  void Clear() noexcept {
    CurrentLevel.Reset();
    GameDifficulty.Reset();
    PatternsConfig.Reset();
    RandomPatternLevel.Reset();
    LevelGenerator.Reset();
    GameController.Reset();
  }
};

}  // namespace Game
