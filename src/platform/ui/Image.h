#pragma once
// A coloured rectangle or a sprite (see Sprite.h for keys), optionally filled
// only in part (a progress bar, a radial timer). A sprite that cannot be
// found logs its key once and leaves the widget empty (nothing drawn; it
// still receives hits when raycastTarget is set).
#include <memory>
#include <string>

#include "platform/ui/Graphic.h"

namespace Platform {

struct Sprite;

enum class FillMethod { None = 0, Horizontal = 1, Vertical = 2, Radial360 = 3 };

class Image final : public Graphic {
 public:
  void SetSprite(std::string key);
  [[nodiscard]] const std::string& SpriteKey() const noexcept { return _spriteKey; }
  // The loaded sprite, null for a flat colour or a missing file.
  [[nodiscard]] std::shared_ptr<const Sprite> GetSprite();
  [[nodiscard]] bool IsMissing();

  FillMethod fillMethod = FillMethod::None;
  // Horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: 0 bottom,
  // 1 right, 2 top, 3 left.
  int fillOrigin = 0;
  // Clamped to [0, 1]; non-finite values are refused with a log line.
  void SetFillAmount(float amount);
  [[nodiscard]] float FillAmount() const noexcept { return _fillAmount; }
  // Draw the sprite at its own aspect ratio, centred in the rectangle.
  bool preserveAspect = false;

  void Emit(const UiEmitContext& ctx, std::vector<UiDrawCommand>& out) override;

 private:
  void Resolve();
  std::string _spriteKey;
  std::shared_ptr<const Sprite> _sprite;
  bool _resolved = true;
  float _fillAmount = 1;
};

}  // namespace Platform
