#pragma once
// Bonus levels from the remote table "bonus_levels", parsed once per process.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace Game::Configs {

struct BonusLevel {
  std::string id;
  std::string weaponname;
  std::string skin;
  int reward = 0;
  std::string title;
  std::string image;
  bool blood = true;
  std::string world;
  bool levelStarted = false;  // set when the bonus level is applied
};
void from_json(const nlohmann::json& j, BonusLevel& b);

class BonusLevelsConfig final {
 public:
  static BonusLevelsConfig& Instance();
  // The first record with exactly that id, or none; the empty id (no bonus
  // level) matches nothing, not even a record without an id.
  [[nodiscard]] std::shared_ptr<BonusLevel> GetBonusLevel(const std::string& id) const;
  // Prepares the game for playing `level`: its weapon, skin and, on a restart
  // with a world of its own, that world (through a scene reload).
  void ApplyBonusLevel(const std::shared_ptr<BonusLevel>& level, bool isRestart);
  [[nodiscard]] const std::vector<std::shared_ptr<BonusLevel>>& BonusLevels() const noexcept { return _bonusLevels; }

  // Forget the parsed table (tests only: the next Instance() parses again).
  static void ResetForTests();

 private:
  BonusLevelsConfig();
  std::vector<std::shared_ptr<BonusLevel>> _bonusLevels;
};

}  // namespace Game::Configs
