/*
 * Keeps one process-wide dialog object whose Initialize must run before Show can count and log a
 * showing.
 */
#include "engine/sdk/RateDialog.h"

#include "engine/base/Log.h"
#include "engine/device/Device.h"

namespace engine {

RateDialog& RateDialog::Instance() {
  static RateDialog dialog;
  return dialog;
}

void RateDialog::SetDebugMode(bool enabled) { debugMode_ = enabled; }

void RateDialog::Initialize(std::string storeUrl, RateDialogConditions conditions, RateDialogTexts texts,
                            RateDialogSettings settings) {
  storeUrl_ = std::move(storeUrl);
  conditions_ = conditions;
  texts_ = std::move(texts);
  settings_ = settings;
  initialized_ = true;
  Log::Info("Rate dialog set up for the store page \"" + storeUrl_ + "\".");
}

// Debug mode skips only the connection check, so even then a dialog that was not set up stays
// hidden.
void RateDialog::Show() {
  if (!initialized_) {
    Log::Warning("The rate dialog was asked to show before it was set up; nothing is shown.");
    return;
  }
  const bool offline = Device::GetReachability().Current() == NetworkReachability::NotReachable;
  if (!debugMode_ && conditions_.requireInternetConnection && offline) {
    Log::Info("Rate dialog not shown: it needs an internet connection.");
    return;
  }
  // Only requests that pass both checks count; Initialize does not reset this, so the count spans
  // repeated set-ups.
  ++shownCount_;
  Log::Info("Rate dialog shown: \"" + texts_.title + "\" (" + texts_.rateButton + " / " + texts_.postponeButton + ").");
}

}  // namespace engine
