#pragma once

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"

namespace Game::Scripts::Behaviours {

/// Reports every click on a tab through one static event, for the tab sound.
class TabClickPublisherBehaviour : public engine::Component, public engine::ui::IPointerClickHandler {
 public:
  /// Raised on every click of any published tab.
  static engine::EventView<> TabClicked();

  /// Raises TabClicked.
  void OnPointerClick(const engine::ui::PointerEventData& eventData) override;
};

}  // namespace Game::Scripts::Behaviours
