#pragma once
// Bus events the HUD and the screens listen to, raised by gameplay, the
// boosters, the offers and the screens themselves. None carries data unless
// its fields say so.
#include "core/events/GameEvent.h"
#include "core/events/ShouldUpdateEnergyLabelEvent.h"
#include "core/events/StartGameAnimationTriggeredEvent.h"
#include "core/types/KillingObjectType.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace Game {

// The shields count or its visibility may have changed.
class ShouldUpdateShieldsLabelEvent final : public GameEvent {};

// The pre-level booster offer opened.
class BoosterScreenShownEvent final : public GameEvent {};

// The bonus level offer opened.
class BonusLevelOfferShownEvent final : public GameEvent {};

// The boss or hard-level ribbon appeared / went away.
class BossMessageShownEvent final : public GameEvent {};
class BossMessageHiddenEvent final : public GameEvent {};

// An enemy went down (one kill per event).
class EnemyDownEvent final : public GameEvent {
 public:
  EnemyDownEvent(Platform::Handle<Platform::GameObject> enemy, int damageCause)
      : EnemyObj(enemy), DamageCause(damageCause) {}
  Platform::Handle<Platform::GameObject> EnemyObj;
  int DamageCause;
};

// A level hazard hit a character; `KillingObject` identifies the hazard, whose
// kind travels with it.
class CharacterAffectedByKillingObjectEvent final : public GameEvent {
 public:
  CharacterAffectedByKillingObjectEvent(Platform::Handle<Platform::GameObject> character,
                                        Platform::Handle<Platform::GameObject> killingObject, KillingObjectType type,
                                        bool annihilated)
      : Character(character), KillingObject(killingObject), Type(type), Annihilated(annihilated) {}
  Platform::Handle<Platform::GameObject> Character;
  Platform::Handle<Platform::GameObject> KillingObject;
  KillingObjectType Type;
  bool Annihilated;
};

}  // namespace Game
