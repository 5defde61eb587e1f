/*
 * Shows the money balance and animates its changes. Init writes the current balance and
 * subscribes; each change event then enlarges the label and runs a count through Write, and the
 * end of that count writes the exact balance and shrinks the label back. Init has to come first,
 * since it records the scale that both size tweens are based on.
 */
#include "ui/hud/IngameCoinsHeader.h"

#include <algorithm>
#include <cmath>

#include "core/audio/AudioManager.h"
#include "core/events/GlobalEventDispatcher.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tweens.h"

namespace UI::Elements {

using Game::Meta::MoneyAgent;

void IngameCoinsHeader::Init() {
  Platform::Text* label = coinsCountText.GetAlive();
  if (!label) return;
  _initialScale = label->GetGameObject().GetTransform().LocalScale();
  Write(MoneyAgent::GetCurrentAmountOfMoney());
  // A repeated Init refreshes the text and scale but must not subscribe twice.
  if (!_listening) {
    Game::GlobalEventDispatcher::Instance().AddListener(*this, &IngameCoinsHeader::OnMoneyChanged);
    _listening = true;
  }
}

void IngameCoinsHeader::Write(int value) {
  if (auto* label = coinsCountText.GetAlive()) label->SetText(std::to_string(value));
}

void IngameCoinsHeader::OnMoneyChanged(const MoneyAgent::MoneyAmountChangedEvent& e) {
  Platform::Text* label = coinsCountText.GetAlive();
  if (!label) return;
  // A count-up still running jumps to its end first.
  if (_moneyAddTween.IsActive()) _moneyAddTween.Complete();
  if (e.Delta() > 0) Game::AudioManager::Play("MoneyChanged");
  Platform::Transform& t = label->GetGameObject().GetTransform();
  Platform::Tweens::Kill(t);  // the last change's shrink
  // Scaled from the stored size, not the current one, so quick changes in a row do not make the
  // label grow further each time.
  Platform::Tweens::Scale(t, _initialScale * kPopFactor, kPopTime);
  const int balance = MoneyAgent::GetCurrentAmountOfMoney();
  // The balance already includes the change: a delta of 30 with a balance of 130 counts from 100
  // to 130. The clamp keeps the count from starting below zero.
  const int from = std::max(balance - e.Delta(), 0);
  Platform::Handle<IngameCoinsHeader> self(this);
  _moneyAddTween = Platform::Tweens::Value<float>(static_cast<float>(from), static_cast<float>(balance), kCountTime,
                                                  [self](const float& v) {
                                                    // Rounding up makes a gain visible early: 100.2
                                                    // already shows as 101.
                                                    if (IngameCoinsHeader* s = self.GetAlive())
                                                      s->Write(static_cast<int>(std::ceil(v)));
                                                  })
                       .OnComplete([self, balance] {
                         IngameCoinsHeader* s = self.GetAlive();
                         if (!s) return;
                         s->Write(balance);
                         if (auto* l = s->coinsCountText.GetAlive())
                           Platform::Tweens::Scale(l->GetGameObject().GetTransform(), s->_initialScale, kPopTime);
                       });
}

void IngameCoinsHeader::OnDestroy() {
  _moneyAddTween.Kill(false);
  if (_listening) Game::GlobalEventDispatcher::Instance().RemoveListener(*this, &IngameCoinsHeader::OnMoneyChanged);
}

}  // namespace UI::Elements
