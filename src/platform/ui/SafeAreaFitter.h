#pragma once
// Keeps its element's rectangle on the device's safe area (the part of the
// screen free of notches and rounded corners): anchors follow the safe area
// as fractions of the screen, offsets are zero. Meant for a direct child of
// a canvas; it follows changes of the safe area at every layout pass.
#include "platform/engine/Component.h"
#include "platform/engine/SlotList.h"

namespace Platform {

class SafeAreaFitter final : public Component {
 public:
  SafeAreaFitter() { SetFrameHooks(0); }
  bool fitHorizontally = true;
  bool fitVertically = true;

  void Apply();
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class UiSystem;
  ListSlot _uiSlot;
};

}  // namespace Platform
