#pragma once
// Base of drawable UI elements (images, texts). A graphic with raycastTarget
// set receives pointer hits, and a touch that starts on it is kept from
// gameplay input.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/render/Render.h"
#include "platform/ui/Rect.h"

namespace Platform {

// What a graphic needs to emit its draw commands.
struct UiEmitContext {
  Rect pixels;         // its rectangle in screen pixels
  float scale = 1;     // screen pixels per canvas unit
  float alpha = 1;     // canvas groups' alpha
};

class Graphic : public Component {
 public:
  Graphic() { SetFrameHooks(0); }
  Color color{1, 1, 1, 1};
  bool raycastTarget = true;

  // The colour tint of a selectable's transition; white otherwise.
  void SetTint(const Color& tint) noexcept { _tint = tint; }
  [[nodiscard]] const Color& Tint() const noexcept { return _tint; }
  [[nodiscard]] Color DrawColor(float alpha) const {
    Color c = color * _tint;
    c.a *= alpha;
    return c;
  }

  virtual void Emit(const UiEmitContext& ctx, std::vector<UiDrawCommand>& out) = 0;

 private:
  Color _tint{1, 1, 1, 1};
};

}  // namespace Platform
