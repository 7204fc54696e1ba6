/*
 * Looks for three possible click sources on its object, listens to the first one present and sends
 * its clicks to one static event. What was added is kept as a subscription, a weak entry or a
 * listener id, so that OnDestroy can undo the one that was used.
 */
#include "ui/buttons/ButtonClickPublisherBehaviour.h"

#include "engine/ui/Button.h"
#include "ui/buttons/ButtonElement.h"

namespace Game::Scripts::Behaviours {
namespace {

engine::Event<>& ButtonClickedEvent() {
  static engine::Event<> event;
  return event;
}

}  // namespace

engine::EventView<> ButtonClickPublisherBehaviour::ButtonClicked() { return ButtonClickedEvent().View(); }

ButtonClickPublisherBehaviour::ButtonClickPublisherBehaviour() = default;

ButtonClickPublisherBehaviour::~ButtonClickPublisherBehaviour() = default;

void ButtonClickPublisherBehaviour::OnCreate() {
  if (Button.Get() == nullptr) Button = GetComponent<engine::ui::Button>();
  if (EventTrigger.Get() == nullptr) EventTrigger = GetComponent<engine::ui::EventTrigger>();
  if (ButtonElement.Get() == nullptr) ButtonElement = GetComponent<Views::Elements::ButtonElement>();

  // Every click raises the static event, so listeners that come and go (the sound follows its setting)
  // hear exactly the clicks made while they listen.
  if (Views::Elements::ButtonElement* element = ButtonElement.Get()) {
    buttonElementClick_ = element->Clicked().Subscribe(GetHandle(), [] { ButtonClickedEvent().Raise(); });
    // Stopping at the first source keeps one click from being raised twice on an object that has
    // several.
    return;
  }
  if (engine::ui::EventTrigger* trigger = EventTrigger.Get()) {
    engine::ui::EventTrigger::Entry& entry = trigger->AddEntry(engine::ui::EventTriggerType::PointerClick);
    entry.callback.AddListener([](const engine::ui::PointerEventData&) { ButtonClickedEvent().Raise(); });
    // AddEntry hands back a plain reference, so the shared pointer that owns the entry is looked
    // up. The weak copy lets OnDestroy see whether the entry still exists before removing it.
    for (const std::shared_ptr<engine::ui::EventTrigger::Entry>& held : trigger->Triggers())
      if (held.get() == &entry) entry_ = held;
    return;
  }
  engine::ui::Button* stock = Button.Get();
  // Interactable is read only here: a button that is off now and turned on later stays unpublished
  // unless EnforceButton is set.
  if (stock != nullptr && (stock->Interactable() || EnforceButton))
    stockListener_ = stock->OnClick().AddListener([] { ButtonClickedEvent().Raise(); });
}

void ButtonClickPublisherBehaviour::OnDestroy() {
  buttonElementClick_.Reset();
  if (std::shared_ptr<engine::ui::EventTrigger::Entry> entry = entry_.lock()) {
    if (engine::ui::EventTrigger* trigger = EventTrigger.Get()) trigger->RemoveEntry(*entry);
  }
  entry_.reset();
  // Zero means that no listener was added, as when one of the other sources was used.
  if (stockListener_ != 0) {
    if (engine::ui::Button* stock = Button.Get()) stock->OnClick().RemoveListener(stockListener_);
    stockListener_ = 0;
  }
}

}  // namespace Game::Scripts::Behaviours
