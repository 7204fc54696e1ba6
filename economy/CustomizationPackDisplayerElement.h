#pragma once

#include <memory>

#include "economy/VipPackData.h"
#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class EventTrigger;
class Image;
class ScrollRect;
class Text;
}  // namespace engine::ui

namespace Game::Scripts::Views::Elements {

class ButtonElement;

/// The customization screen's card of one VIP pack: the player previews the pack on the model, takes it, or uses
/// it when owned. Every card's actions are announced through the static events. A card hears every card's
/// preview from creation and its buttons from Initialize to destruction, and the equipped pack while it is enabled.
class CustomizationPackDisplayerElement : public engine::Component {
 public:
  /// Raised with the pack when a card's preview was asked for.
  static engine::EventView<const Models::VipPackData&> PreviewPack() { return previewPack_.View(); }
  /// Raised with the pack when an owned pack's use button was pressed.
  static engine::EventView<const Models::VipPackData&> Equipped() { return equipped_.View(); }

  engine::Ref<engine::ui::Image> PackImage;
  engine::Ref<engine::ui::Image> BallImage;
  engine::Ref<engine::ui::Image> OutlineImage;
  engine::Ref<engine::ui::Image> EquippedImage;
  engine::Ref<engine::GameObject> BonusContainer;
  engine::Ref<engine::ui::Text> BonusTextUp;
  engine::Ref<engine::ui::Text> BonusTextDown;
  engine::Ref<engine::ui::Text> PriceText;
  engine::Ref<ButtonElement> PreviewButton;
  engine::Ref<ButtonElement> BuyButton;
  engine::Ref<ButtonElement> UseButton;

  /// Shows the pack on this card; a drag that starts on the preview button scrolls the scroller. A pack the VIP
  /// catalogue does not know hides the card.
  void Initialize(Models::VipPackData pack, engine::ui::ScrollRect* scroller = nullptr);
  /// The pack shown.
  const Models::VipPackData& Pack() const { return pack_; }

  /// Shows the pack as equipped, owned or on offer.
  void SetView();

  /// The preview button: announces the preview, then outlines this card and offers the use of an owned pack.
  void OnPreviewButtonClicked();
  /// The use button: announces the use of an owned pack and equips it; nothing for a pack not owned.
  void OnUseButtonClicked();
  /// The buy button: the shop grants the pack, which equips it.
  void OnBuyButtonClicked();
  /// Another card's preview: this card's outline and use button go.
  void ResetPreview(const Models::VipPackData& pack);

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  bool IsKnown() const;
  /// The buttons are authored after creation, so they are followed from Initialize on.
  void HookButtons();
  void ShowBonus();
  void ForwardDrags();
  void StopForwardingDrags();

  static inline engine::Event<const Models::VipPackData&> previewPack_;
  static inline engine::Event<const Models::VipPackData&> equipped_;
  Models::VipPackData pack_;
  engine::Ref<engine::ui::ScrollRect> scroller_;
  engine::Ref<engine::ui::EventTrigger> dragTrigger_;
  bool known_ = false;
  engine::Subscription previewed_;
  engine::Subscription previewClicked_;
  engine::Subscription useClicked_;
  engine::Subscription buyClicked_;
  engine::Subscription packChanged_;
};

}  // namespace Game::Scripts::Views::Elements
