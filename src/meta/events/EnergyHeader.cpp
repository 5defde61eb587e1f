/*
 * Keeps the counter's text and limit marker in step with the visual energy count, and runs the
 * counter's entry and exit. Label events reach it only while it is enabled, whereas listening to
 * the animator starts with EnergyGoOutAfterChanged and lasts until the exit ends or the object is
 * destroyed.
 */
#include "meta/events/EnergyHeader.h"

#include "core/events/GlobalEventDispatcher.h"
#include "core/remote/RemoteConfigWrapper.h"
#include "meta/currency/EnergyAgent.h"
#include "platform/tween/Tweens.h"

namespace Game::Meta {

void EnergyHeader::OnEnable() {
  // Catches up with changes made while disabled, when no label events arrive.
  Refresh();
  GlobalEventDispatcher::Instance().AddListener(*this, &EnergyHeader::OnLabel);
}

void EnergyHeader::OnDisable() { GlobalEventDispatcher::Instance().RemoveListener(*this, &EnergyHeader::OnLabel); }

void EnergyHeader::OnDestroy() {
  _outCall.Kill(false);
  Listen(false);
}

void EnergyHeader::Refresh() {
  const int shown = EnergyAgent::VisualEnergyCount();
  // The stored count starts at -1, so a first count of 0 is still written.
  if (shown == _lastEnergyCount) return;
  if (auto* a = _energyAnimator.GetAlive(); a && GetGameObject().ActiveInHierarchy()) a->SetTrigger("Changed");
  _lastEnergyCount = shown;
  if (auto* t = _energyCounter.GetAlive()) t->SetText(std::to_string(shown));
  if (auto* g = _maxEnergyTextObject.GetAlive()) g->SetActive(shown >= Configs::RemoteConfigWrapper::EnergyLimit());
}

void EnergyHeader::EnergyGoIn() {
  if (auto* a = _energyAnimator.GetAlive()) a->SetTrigger("In");
}

void EnergyHeader::EnergyGoOutAfterChanged() {
  _energyGoOutAfterChanged = true;
  Listen(true);
}

void EnergyHeader::Listen(bool on) {
  // Keeps Add and RemoveLast paired: asking twice for the exit does not add the handler twice.
  if (on == _listeningToAnimator) return;
  Components::AnimationEventHandler* events = _events.GetAlive();
  if (!events) return;
  auto handler = Game::Handler<int>::Bind(*this, &EnergyHeader::OnAnimationEvent);
  if (on)
    events->AnimationEvent.Add(handler);
  else
    events->AnimationEvent.RemoveLast(handler);
  _listeningToAnimator = on;
}

void EnergyHeader::OnAnimationEvent(int id) {
  if (id == 1 && _energyGoOutAfterChanged) {
    // Cleared at once, so another pop during the wait does not schedule a second exit.
    _energyGoOutAfterChanged = false;
    Platform::Handle<EnergyHeader> self(this);
    _outCall = Platform::Tweens::DelayedCall(
        kOutDelay,
        [self] {
          if (EnergyHeader* s = self.GetAlive())
            if (auto* a = s->_energyAnimator.GetAlive()) a->SetTrigger("Out");
        },
        true);
  } else if (id == 0) {
    // Stops listening before the handlers run, so one that asks for a new exit keeps its fresh
    // subscription.
    Listen(false);
    OutAnimationFinished.Invoke();
  }
}

}  // namespace Game::Meta
