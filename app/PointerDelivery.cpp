/*
 * Sends one pointer event to two receivers in turn; the feed gets it whatever the interface did
 * with it.
 */
#include "PointerDelivery.h"

#include "platform/ui/UiEvents.h"

namespace Gangrun {

void DeliverPointer(Platform::InputFeed& feed, const Platform::PointerEvent& event) {
    using Platform::PointerPhase;
    Platform::UiEvents::Dispatch(event);
    const bool lifted = event.phase == PointerPhase::Ended || event.phase == PointerPhase::Cancelled;
    // The mouse has a pressed flag in place of phases, and its pointerId is not passed on: Began
    // and Moved press, Ended and Cancelled release.
    if (event.fromMouse) {
        feed.Mouse(event.position, !lifted);
        return;
    }
    switch (event.phase) {
        case PointerPhase::Began:
            feed.FingerDown(event.pointerId, event.position);
            break;
        case PointerPhase::Moved:
            feed.FingerMove(event.pointerId, event.position);
            break;
        case PointerPhase::Ended:
        case PointerPhase::Cancelled:
            feed.FingerUp(event.pointerId, event.position);
            break;
    }
}

}  // namespace Gangrun
