#pragma once
// Shows or hides the object a handle names, or the object of the component it
// names; a handle whose object is gone does nothing.
#include <type_traits>

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace UI {

template <typename T>
void SetActive(const Platform::Handle<T>& h, bool on) {
  if (T* t = h.GetAlive()) {
    if constexpr (std::is_same_v<T, Platform::GameObject>)
      t->SetActive(on);
    else
      t->GetGameObject().SetActive(on);
  }
}

}  // namespace UI
