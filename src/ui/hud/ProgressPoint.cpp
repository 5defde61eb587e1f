/*
 * Keeps a dot's lit flag and its animator in step. A change stores the flag, clears pending
 * triggers and sets one new trigger.
 */
#include "ui/hud/ProgressPoint.h"

namespace UI {

void ProgressPoint::ResetAll(Platform::Animator& a) {
  a.ResetTrigger(kOn);
  a.ResetTrigger(kOff);
  a.ResetTrigger(kIn);
}

void ProgressPoint::SetState(bool on) {
  if (on == _isOn) return;
  // Stored before the animator is looked up, so OnEnable can still show the right state later.
  _isOn = on;
  Platform::Animator* a = _animator.GetAlive();
  if (!a) return;
  a->ResetTrigger(kIn);
  a->ResetTrigger(kOff);
  a->SetTrigger(on ? kIn : kOff);
}

void ProgressPoint::SetStateNoAnimation(bool on) {
  if (on == _isOn) return;
  _isOn = on;
  Platform::Animator* a = _animator.GetAlive();
  if (!a) return;
  ResetAll(*a);
  a->SetTrigger(on ? kOn : kOff);
}

void ProgressPoint::OnEnable() {
  // A row shown again shows its state without replaying the animation.
  Platform::Animator* a = _animator.GetAlive();
  if (!a) return;
  ResetAll(*a);
  a->SetTrigger(_isOn ? kOn : kOff);
}

}  // namespace UI
