#pragma once

#include <string>

namespace engine {

/// When the rate-the-app dialog may show itself.
struct RateDialogConditions {
  /// Launches needed before the dialog may show.
  int minSessionCount = 0;
  /// Custom events needed before the dialog may show.
  int minCustomEventCount = 0;
  /// Seconds after the install before the dialog may show.
  double delayAfterInstallSeconds = 0.0;
  /// Seconds after the launch before the dialog may show.
  double delayAfterLaunchSeconds = 0.0;
  /// Seconds after a postpone before the dialog may show again.
  double postponeCooldownSeconds = 0.0;
  /// The dialog shows only while the device can reach a network.
  bool requireInternetConnection = false;
};

/// The dialog's texts; an empty reject button is not shown.
struct RateDialogTexts {
  /// The heading.
  std::string title;
  /// The text under the heading.
  std::string message;
  /// The button that opens the store page.
  std::string rateButton;
  /// The button that asks again later.
  std::string postponeButton;
  /// The button that never asks again.
  std::string rejectButton;
};

/// Platform choices of the dialog.
struct RateDialogSettings {
  /// Use the system's own review prompt on iOS.
  bool useIosNativeReviewPrompt = false;
};

/// The platform's rate-the-app dialog. This desktop stand-in keeps what it was given and logs each request; of the
/// display conditions it applies only the connection requirement.
class RateDialog {
 public:
  /// The process-wide dialog.
  static RateDialog& Instance();

  /// Debug mode shows the dialog whatever its conditions say.
  void SetDebugMode(bool enabled);
  /// Sets the dialog up; a later call replaces everything.
  void Initialize(std::string storeUrl, RateDialogConditions conditions, RateDialogTexts texts,
                  RateDialogSettings settings);
  /// Shows the dialog when it is set up and its conditions allow; logs either way.
  void Show();

  /// Whether Initialize ran.
  bool IsInitialized() const { return initialized_; }
  /// Whether debug mode is on.
  bool DebugMode() const { return debugMode_; }
  /// The store page the rate button opens.
  const std::string& StoreUrl() const { return storeUrl_; }
  /// The display conditions last given.
  const RateDialogConditions& Conditions() const { return conditions_; }
  /// The texts last given.
  const RateDialogTexts& Texts() const { return texts_; }
  /// The settings last given.
  const RateDialogSettings& Settings() const { return settings_; }
  /// How many times the dialog was shown.
  int ShownCount() const { return shownCount_; }

 private:
  bool initialized_ = false;
  bool debugMode_ = false;
  std::string storeUrl_;
  RateDialogConditions conditions_;
  RateDialogTexts texts_;
  RateDialogSettings settings_;
  int shownCount_ = 0;
};

}  // namespace engine
