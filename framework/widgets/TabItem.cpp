/*
 * Switches one tab between its active and passive look. OnCreate finds the layout element that
 * TabSize resizes, and ChangeState sets the toggle and then swaps each enabled look set with the
 * same flag.
 */
#include "framework/widgets/TabItem.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace Qelvane::QelTabControl {

void TabItem::OnCreate() {
  engine::Component::OnCreate();
  TabSize.Target = GetComponent<engine::ui::LayoutElement>();
  if (Toggle() == nullptr)
    engine::Log::Error("Tab '" + GetGameObject().Name() + "' has no toggle of its own; it cannot be pressed.");
}

// Looked up on each call and never cached, so callers must check for null.
engine::ui::Toggle* TabItem::Toggle() const { return GetComponent<engine::ui::Toggle>(); }

void TabItem::ChangeState(bool isActive) {
  // A tab made under a hidden bar is not created yet, but its look still changes.
  if (TabSize.Target.IsNull()) TabSize.Target = GetComponent<engine::ui::LayoutElement>();
  // The selected tab cannot be pressed again.
  if (engine::ui::Toggle* toggle = Toggle()) toggle->SetInteractable(!isActive);
  // Each set has its own flag, so a tab may swap its colours, say, and leave its sprites alone.
  if (BackgroundsColors.Enabled) BackgroundsColors.SwapAll(isActive);
  if (BackgroundsSprites.Enabled) BackgroundsSprites.SwapAll(isActive);
  if (IconsColors.Enabled) IconsColors.SwapAll(isActive);
  if (IconsSprites.Enabled) IconsSprites.SwapAll(isActive);
  if (TextsColors.Enabled) TextsColors.SwapAll(isActive);
  if (TextsSizes.Enabled) TextsSizes.SwapAll(isActive);
  if (TabSize.Enabled) TabSize.Swap(isActive);
}

}  // namespace Qelvane::QelTabControl
