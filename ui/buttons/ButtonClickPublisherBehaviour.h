#pragma once

#include <memory>

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {
class Button;
}
namespace Game::Scripts::Views::Elements {
class ButtonElement;
}

namespace Game::Scripts::Behaviours {

/// Reports every click of the button on its object through one static event, for the click sound. It
/// listens to the game button when there is one, else to an event trigger, else to the stock button (when
/// interactable or enforced). Each click reaches whoever listens at that moment.
class ButtonClickPublisherBehaviour : public engine::Component {
 public:
  /// Raised on every click of any published button.
  static engine::EventView<> ButtonClicked();

  /// The stock button; found on this object when not assigned.
  engine::Ref<engine::ui::Button> Button;
  /// The event trigger; found on this object when not assigned.
  engine::Ref<engine::ui::EventTrigger> EventTrigger;
  /// The game button; found on this object when not assigned.
  engine::Ref<Views::Elements::ButtonElement> ButtonElement;
  /// Publishes the stock button's clicks even while it is not interactable at creation.
  bool EnforceButton = false;

  ButtonClickPublisherBehaviour();
  ~ButtonClickPublisherBehaviour() override;

 protected:
  void OnCreate() override;
  /// Removes what this component added, and nothing else.
  void OnDestroy() override;

 private:
  engine::Subscription buttonElementClick_;
  std::weak_ptr<engine::ui::EventTrigger::Entry> entry_;
  engine::ui::ListenerId stockListener_ = 0;
};

}  // namespace Game::Scripts::Behaviours
