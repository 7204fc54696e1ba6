/*
 * Passes each click of its button on to one event shared by all instances, with the BlockType held
 * at that moment; without a button it subscribes to nothing.
 */
#include "ui/blocker/ScreenBlockerBehaviour.h"

#include "ui/buttons/ButtonElement.h"

namespace Game::Scripts::Views::Elements {
namespace {

engine::Event<ScreenBlockType>& BlockScreenEvent() {
  // Built on first use, so it exists whichever comes first, a subscriber or a click.
  static engine::Event<ScreenBlockType> event;
  return event;
}

}  // namespace

engine::EventView<ScreenBlockType> ScreenBlockerBehaviour::BlockScreen() { return BlockScreenEvent().View(); }

void ScreenBlockerBehaviour::OnCreate() {
  if (ButtonElement* button = Button.Get())
    clicked_ = button->Clicked().Subscribe(GetHandle(), [this] { BlockScreenEvent().Raise(BlockType); });
}

void ScreenBlockerBehaviour::OnDestroy() { clicked_.Reset(); }

}  // namespace Game::Scripts::Views::Elements
