#pragma once
// Binds the screens' store link to the purchase manager. Called once at start-up.
namespace Purchases {

void BindStoreLink();

}  // namespace Purchases
