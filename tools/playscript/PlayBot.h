#pragma once
// Plays the road as a player would: presses the button the screen on top
// waits for, and during a round taps the projected screen point of a living
// enemy inside the tap area (on the level it is told to lose, the hostage).
#include <optional>
#include <string>

#include "core/configs/TuningAssets.h"
#include "platform/engine/Math.h"

namespace Platform {
class Camera;
}

namespace PlayScript {

class PlayBot final {
 public:
  struct Plan {
    // Its first attempt taps the hostage (a cover round's once past its
    // first checkpoint, so that the restart resumes there); 0: never.
    int loseOnLevel = 2;
    double secondsBetweenTaps = 0.4;   // before a button: the screen settled
    double secondsBetweenShots = 0.2;  // each tap its own shot, as fast as a hurried player
    // Off: every offer is declined. On: the offers are taken the way a
    // spending player takes them: the booster screen's gun or shields and the
    // win screen's outfit, the starter pack bought from the home banner once
    // its popup was closed, and the win screen's gun shop tried until its
    // shortage opens the bank, where one coin pack is bought.
    bool errands = false;
  };
  PlayBot(Plan plan, Game::Configs::ShootModeConfig::Rect4 tapArea) : _plan(plan), _tapArea(tapArea) {}

  // The point to tap in this frame, if any (screen pixels, origin bottom-left).
  [[nodiscard]] std::optional<Platform::Vector2> NextTap(double now);
  // What the road is stuck on, for a recording that gives up: the buttons a
  // player could press (with their path below the canvas) and the living
  // enemies with their screen points.
  [[nodiscard]] std::string DescribeStall() const;
  // The cover level being played and its obstacles ("" outside one).
  [[nodiscard]] static std::string CoverLevel();
  // The screens shown now, bottom first, comma separated.
  [[nodiscard]] static std::string ShownScreens();
  // What the last tap NextTap gave was aimed at ("Screen/Button", or "shot").
  [[nodiscard]] const std::string& LastAim() const noexcept { return _lastAim; }

 private:
  [[nodiscard]] std::optional<Platform::Vector2> ButtonToPress();
  [[nodiscard]] std::optional<Platform::Vector2> ErrandToRun();
  [[nodiscard]] std::optional<Platform::Vector2> TargetToShoot();
  [[nodiscard]] std::optional<Platform::Vector2> ObstacleButton(const Platform::Camera& camera) const;
  [[nodiscard]] std::optional<Platform::Vector2> TutorialAnswer(const Platform::Camera& camera);
  [[nodiscard]] bool InTapArea(Platform::Vector2 p) const;
  // Whether this attempt is the one to lose. A cover loss leaves the level's
  // attempt count as it was, so the bot remembers the lose screen it saw.
  [[nodiscard]] bool LosingThisAttempt() const;

  Plan _plan;
  Game::Configs::ShootModeConfig::Rect4 _tapArea;
  double _lastTap = -1e9;
  std::string _lastAim;
  bool _lostOnce = false;
  // Taps at a frozen tutorial's target so far: a point the shot does not
  // meet (an edge of cover before it) moves to another part of the body.
  int _answerTries = 0;
  // Errands, each run once.
  bool _starterPackClosed = false, _starterPackBought = false;
  bool _coinPackBought = false;
  int _shopTriedOnLevel = 0;
};

}  // namespace PlayScript
