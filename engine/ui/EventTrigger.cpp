#include "engine/ui/EventTrigger.h"

#include <algorithm>

namespace engine::ui {

EventTrigger::Entry& EventTrigger::AddEntry(EventTriggerType type) {
  auto entry = std::make_shared<Entry>();
  entry->eventID = type;
  entries_.push_back(entry);
  return *entry;
}

void EventTrigger::RemoveEntry(const Entry& entry) {
  std::erase_if(entries_, [&entry](const std::shared_ptr<Entry>& held) { return held.get() == &entry; });
}

void EventTrigger::Run(EventTriggerType type, const PointerEventData& eventData) {
  // A callback may add or remove entries; the entries present now run, and stay alive while they do.
  const std::vector<std::shared_ptr<Entry>> entries = entries_;
  for (const std::shared_ptr<Entry>& entry : entries)
    if (entry->eventID == type) entry->callback.Invoke(eventData);
}

}  // namespace engine::ui
