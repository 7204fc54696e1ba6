#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

/// The pointer events an event trigger entry can listen to.
enum class EventTriggerType { PointerEnter, PointerExit, PointerDown, PointerUp, PointerClick, BeginDrag, Drag, EndDrag };

/// Calls listeners for pointer events on its object without a component of its own: each entry names an
/// event type and carries the callback. It handles every pointer event, so it takes presses, clicks and
/// drags on its object (a parent's handlers do not see them).
class EventTrigger : public Component,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
 public:
  /// One listened-to event type and what it calls.
  struct Entry {
    EventTriggerType eventID = EventTriggerType::PointerClick;
    UiEvent<const PointerEventData&> callback;
  };

  /// Adds an entry for the event type; it lives until removed or the trigger is destroyed.
  Entry& AddEntry(EventTriggerType type);
  /// Removes the entry; an entry not on this trigger is ignored.
  void RemoveEntry(const Entry& entry);
  /// The entries, in the order added.
  const std::vector<std::shared_ptr<Entry>>& Triggers() const { return entries_; }

  void OnPointerEnter(const PointerEventData& eventData) override { Run(EventTriggerType::PointerEnter, eventData); }
  void OnPointerExit(const PointerEventData& eventData) override { Run(EventTriggerType::PointerExit, eventData); }
  void OnPointerDown(const PointerEventData& eventData) override { Run(EventTriggerType::PointerDown, eventData); }
  void OnPointerUp(const PointerEventData& eventData) override { Run(EventTriggerType::PointerUp, eventData); }
  void OnPointerClick(const PointerEventData& eventData) override { Run(EventTriggerType::PointerClick, eventData); }
  void OnBeginDrag(const PointerEventData& eventData) override { Run(EventTriggerType::BeginDrag, eventData); }
  void OnDrag(const PointerEventData& eventData) override { Run(EventTriggerType::Drag, eventData); }
  void OnEndDrag(const PointerEventData& eventData) override { Run(EventTriggerType::EndDrag, eventData); }

 private:
  void Run(EventTriggerType type, const PointerEventData& eventData);

  std::vector<std::shared_ptr<Entry>> entries_;
};

}  // namespace engine::ui
