/*
 * Turns an image's sprite key and fill settings into one draw command. SetSprite only records the
 * key; the lookup waits until Emit, GetSprite or IsMissing calls Resolve, and its result, found or
 * not, is kept until the key changes.
 */
#include "platform/ui/Image.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/Sprite.h"

namespace Platform {

void Image::SetSprite(std::string key) {
  if (key == _spriteKey) return;
  _spriteKey = std::move(key);
  _sprite.reset();
  // An empty key means a flat colour, so there is nothing to look up.
  _resolved = _spriteKey.empty();
}

void Image::Resolve() {
  if (_resolved) return;
  // Set before the lookup so that a missing sprite is searched for and logged once, not on every
  // Emit.
  _resolved = true;
  _sprite = Sprites::Get(_spriteKey);
  if (!_sprite) Log::Error("UI image '{}': sprite {} is missing; the widget stays empty", Name(), _spriteKey);
}

std::shared_ptr<const Sprite> Image::GetSprite() {
  Resolve();
  return _sprite;
}

bool Image::IsMissing() {
  Resolve();
  return !_spriteKey.empty() && !_sprite;
}

void Image::SetFillAmount(float amount) {
  // std::clamp would let NaN through.
  if (!std::isfinite(amount)) {
    Log::Error("UI image '{}': fill amount {} refused", Name(), amount);
    return;
  }
  _fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

void Image::Emit(const UiEmitContext& ctx, std::vector<UiDrawCommand>& out) {
  Resolve();
  if (!_spriteKey.empty() && !_sprite) return;
  Rect r = ctx.pixels;
  if (preserveAspect && _sprite && r.width > 0 && r.height > 0) {
    float aspect = _sprite->Aspect();
    // A 200x100 rectangle with aspect 1 is too wide: width becomes 100 and x moves by 50.
    if (r.width / r.height > aspect) {
      float w = r.height * aspect;
      r.x += (r.width - w) * 0.5f;
      r.width = w;
    } else {
      float h = r.width / aspect;
      r.y += (r.height - h) * 0.5f;
      r.height = h;
    }
  }
  UiDrawCommand& cmd = AppendUiCommand(out);
  cmd.kind = _sprite ? UiDrawCommand::Kind::Image : UiDrawCommand::Kind::Rect;
  cmd.min = r.Min();
  cmd.max = r.Max();
  cmd.color = DrawColor(ctx.alpha);
  if (_sprite) cmd.texture = _spriteKey;
  cmd.fillMethod = static_cast<int>(fillMethod);
  cmd.fillOrigin = fillOrigin;
  cmd.fillAmount = fillMethod == FillMethod::None ? 1.0f : _fillAmount;
}

}  // namespace Platform
