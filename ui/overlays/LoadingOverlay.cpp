/*
 * Fills in the waiting message at each opening, in the language current at that moment.
 */
#include "ui/overlays/LoadingOverlay.h"

#include <algorithm>
#include <string>

#include "engine/localization/Localization.h"
#include "engine/ui/Text.h"

namespace Game::Scripts::Views {

void LoadingOverlay::Open(const std::shared_ptr<Qelvane::Plugins::QelNavigation::Models::OverlayParams>& params) {
  OverlayView::Open(params);
  IsSuccess = false;
  std::string message = engine::Localization::Current().TranslateOrName(kPleaseWaitTerm);
  // Puts the message on one line; replacement is per character, so "\r\n" becomes two spaces.
  std::replace_if(
      message.begin(), message.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
  if (engine::ui::Text* text = PleaseWaitText.Get()) text->SetText(std::move(message));
}

}  // namespace Game::Scripts::Views
