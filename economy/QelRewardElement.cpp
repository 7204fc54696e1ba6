/*
 * Writes an already formatted amount into the element's text; an unset text reference is skipped.
 */
#include "economy/QelRewardElement.h"

#include "engine/ui/Text.h"

namespace Qelvane::Plugins::QelRewards {

void QelRewardElement::Initialize(const std::string& text) {
  if (engine::ui::Text* amount = AmountText.Get()) amount->SetText(text);
}

}  // namespace Qelvane::Plugins::QelRewards
