/*
 * Erases event lists left without live handlers, but never one that is still being invoked.
 */
#include "core/events/GlobalEventDispatcher.h"

namespace Game {

GlobalEventDispatcher& GlobalEventDispatcher::Instance() {
  static GlobalEventDispatcher* instance = new GlobalEventDispatcher();  // never destroyed: used until exit
  return *instance;
}

void GlobalEventDispatcher::DropIfEmpty(Table::iterator it) {
  // Count ignores handlers with destroyed owners, so a list holding only those goes too.
  if (it == _lists.end() || it->second->Invoking() || it->second->Count() > 0) return;
  _lists.erase(it);
}

void GlobalEventDispatcher::Clear() {
  for (auto it = _lists.begin(); it != _lists.end();) {
    it->second->RemoveAll();
    if (it->second->Invoking()) {
      // A running Dispatch still uses this list; its DispatchEnd erases the entry if it stays
      // empty.
      ++it;
    } else {
      it = _lists.erase(it);
    }
  }
}

}  // namespace Game
