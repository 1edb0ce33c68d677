#include "engine/ui/EventTrigger.h"

namespace engine {

EventTrigger::EventTrigger(const EventTrigger& other)
    : Behaviour(other),
      IPointerEnterHandler(other),
      IPointerExitHandler(other),
      IPointerDownHandler(other),
      IPointerUpHandler(other),
      IPointerClickHandler(other),
      IInitializePotentialDragHandler(other),
      IBeginDragHandler(other),
      IDragHandler(other),
      IEndDragHandler(other),
      IDropHandler(other),
      IScrollHandler(other),
      triggers(other.triggers) {}

EventTrigger::Entry& EventTrigger::AddTrigger(EventTriggerType type) {
    triggers.push_back(Entry{type, {}});
    return triggers.back();
}

void EventTrigger::Execute(EventTriggerType type, PointerEventData& e) {
    // Index loop over the entries present now: a callback may add more (they run from the
    // next event on).
    std::size_t n = triggers.size();
    for (std::size_t i = 0; i < n && i < triggers.size(); ++i) {
        if (triggers[i].eventID == type) triggers[i].callback.Invoke(e);
    }
}

void EventTrigger::RemapReferences(const CloneMap& map) {
    for (Entry& t : triggers) t.callback.RemapReferences(map);
}

}  // namespace engine
