#pragma once

#include "economy/VipPackData.h"
#include "engine/base/Event.h"
#include "engine/core/Component.h"

namespace Game::Scripts::Views::Elements {

/// The customization screen's card of one VIP pack: the player previews the pack on the model or uses it when
/// owned. Every card's actions are announced through the static events.
class CustomizationPackDisplayerElement : public engine::Component {
 public:
  /// Raised with the pack when a card's preview was asked for.
  static engine::EventView<const Models::VipPackData&> PreviewPack() { return previewPack_.View(); }
  /// Raised with the pack when an owned pack's use button was pressed.
  static engine::EventView<const Models::VipPackData&> Equipped() { return equipped_.View(); }

  /// Shows the pack on this card.
  void Initialize(Models::VipPackData pack);
  /// The pack shown.
  const Models::VipPackData& Pack() const { return pack_; }

  /// The preview button: announces the preview.
  void OnPreviewButtonClicked();
  /// The use button: announces the use of an owned pack; nothing for a pack not owned.
  void OnUseButtonClicked();

 private:
  static inline engine::Event<const Models::VipPackData&> previewPack_;
  static inline engine::Event<const Models::VipPackData&> equipped_;
  Models::VipPackData pack_;
};

}  // namespace Game::Scripts::Views::Elements
