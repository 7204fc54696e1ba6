#include "services/AttributionController.h"

namespace Qelvane::Controllers {

void AttributionController::Initialize() {
  attributionId_ = "Organic";
  isReceivedAttributionId_ = true;
  log_.Info("No attribution app token; the install counts as organic.");
}

}  // namespace Qelvane::Controllers
