#pragma once

#include "engine/core/Component.h"
#include "framework/widgets/TabLookProperties.h"

namespace engine::ui {
class Toggle;
}

namespace Qelvane::QelTabControl {

/// The component on each tab: swaps sprites, colours, text sizes and the tab's size between the active
/// and the passive look. Sets that are not enabled are skipped.
class TabItem : public engine::Component {
 public:
  /// Background images' sprites.
  ImageSpriteListProperties BackgroundsSprites;
  /// Icon images' sprites.
  ImageSpriteListProperties IconsSprites;
  /// Background images' colours.
  ImageColorListProperties BackgroundsColors;
  /// Icon images' colours.
  ImageColorListProperties IconsColors;
  /// Text colours.
  TextColorListProperties TextsColors;
  /// Text sizes; the first entry's target is the tab's caption.
  TextSizeListProperties TextsSizes;
  /// The tab's own layout element size; its target is the tab's layout element.
  LayoutSizeProperties TabSize;

  /// The tab's own toggle; null without one. Valid until the end of the frame.
  engine::ui::Toggle* Toggle() const;

  /// Gives the tab the active look (the toggle stops taking presses) or the passive one (it takes them).
  void ChangeState(bool isActive);

 protected:
  void OnCreate() override;
};

}  // namespace Qelvane::QelTabControl
