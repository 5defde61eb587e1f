#pragma once
// What the screens plug into the live events at start-up: the event popup a
// starting event shows, and the icon a broken energy sphere flies to the
// energy counter.
namespace UI::LiveEventOpeners {

void Install();

}  // namespace UI::LiveEventOpeners
