/*
 * Forwards a click on any instance to one shared event, held as a function-local static so that it
 * is built on first use, however early someone subscribes.
 */
#include "ui/buttons/TabClickPublisherBehaviour.h"

namespace Game::Scripts::Behaviours {
namespace {

engine::Event<>& TabClickedEvent() {
  static engine::Event<> event;
  return event;
}

}  // namespace

engine::EventView<> TabClickPublisherBehaviour::TabClicked() { return TabClickedEvent().View(); }

void TabClickPublisherBehaviour::OnPointerClick(const engine::ui::PointerEventData& eventData) {
  (void)eventData;
  if (TabClickedEvent().HasHandlers()) TabClickedEvent().Raise();
}

}  // namespace Game::Scripts::Behaviours
