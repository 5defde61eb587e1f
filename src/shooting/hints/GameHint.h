#pragma once
// One hint widget on the HUD: a banner (streaks, checkpoint, hostage, cover
// titles) or a world hint over a point (head shot, kill smiley). Show plays
// the kind's animation with the kind's prepared text; the widget reports when
// the animation reached its hidden state, and when it is destroyed. In
// lifetime mode it destroys itself after its time and may keep itself over a
// world point.
#include <string>

#include "core/events/HandlerList.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace Platform {
class Animator;
class Text;
}  // namespace Platform

namespace Game {

// A hint's prepared picture: the localised text it shows, at the collector's
// texture size.
struct HintTexture {
  std::string text;
  int width = 0;
  int height = 0;
};

class GameHint final : public Platform::Component {
 public:
  enum class HintType : int {
    HeadShot = 0,
    Rampage = 1,
    DoubleKill = 2,
    TripleKill = 3,
    KillingSpree = 4,
    Checkpoint = 5,
    HostageTutorial = 6,
    SingleKill = 7,
    CoverSuperkill = 8,
    CoverExterminator = 9,
    CoverDeathAngel = 10,
    CoverBuildingKill = 11,
    CoverLoaderKill = 12,
    CoverTrapKill = 13,
    CoverBridgeKill = 14,
  };
  static inline constexpr int kHintTypeCount = 15;
  static inline constexpr const char* kHiddenState = "GameHint_hided";

  GameHint() { SetFrameHooks(kUpdate); }

  void SetParts(Platform::Text* text, Platform::Animator* animator);

  void Show(HintType type, const HintTexture& texture);
  void Show(HintType type, const HintTexture& texture, float lifetime, bool preserveWorldPosition,
            const Platform::Vector3& worldPosition);
  // Raises OnHintDestroyed, then destroys the widget's object.
  void DestroyHint();

  [[nodiscard]] HintType CurrentType() const noexcept { return _currentType; }
  [[nodiscard]] const std::string& ShownText() const noexcept { return _shownText; }
  HandlerList<GameHint&> OnHintDestroyed;
  HandlerList<GameHint&> HintAnimationFinished;

  void Update() override;

 private:
  Platform::Handle<Platform::Text> _text;
  Platform::Handle<Platform::Animator> _animator;
  std::string _shownText;
  bool _isLifetime = false;
  float _lifetime = 0;
  bool _preserveWorldPosition = false;
  Platform::Vector3 _worldPosition{0, 0, 0};
  HintType _currentType = HintType::HeadShot;
  // Frames still to wait before watching for the hidden state; -1 when not watching.
  int _finishWait = -1;
  bool _destroyed = false;
};

[[nodiscard]] const char* ToString(GameHint::HintType type);

}  // namespace Game
