/*
 * Forwards to the animator when one is set, and otherwise does nothing.
 */
#include "skins/roles/BaseSkinAnimator.h"

namespace Game::Skins {

void BaseSkinAnimator::Enable(bool isEnable) {
  if (auto* a = _animator.Get()) a->SetEnabled(isEnable);
}

void BaseSkinAnimator::Rebind() {
  if (auto* a = _animator.Get()) a->Rebind();
}

}  // namespace Game::Skins
