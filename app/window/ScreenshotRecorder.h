#pragma once

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/RgbaImage.h"

namespace Qelvane::Plugins::QelNavigation {
class ContentManagerBase;
}

namespace app {

/// The window's --screenshots: writes FOLDER/<content type>.png the first time each panel, popup or overlay of the
/// scene is fully open. It follows the screen managers as soon as they exist and writes a screen's picture after
/// the frame that follows its opening has been drawn, so the picture shows the screen laid out.
class ScreenshotRecorder {
 public:
  /// Reads back the frame just drawn.
  using Capture = std::function<engine::RgbaImage()>;

  /// Creates the folder (an error line when it cannot) and follows the screen managers that exist; capture reads
  /// the drawn frame.
  ScreenshotRecorder(std::filesystem::path folder, Capture capture);
  ScreenshotRecorder(const ScreenshotRecorder&) = delete;
  ScreenshotRecorder& operator=(const ScreenshotRecorder&) = delete;

  /// Call after every drawn frame: follows any screen manager not yet followed and writes the pictures due.
  void FrameDrawn();
  /// The pictures written so far, in order.
  const std::vector<std::filesystem::path>& Written() const { return written_; }

 private:
  /// One screen manager, followed while it lives.
  struct Followed {
    engine::Ref<Qelvane::Plugins::QelNavigation::ContentManagerBase> manager;
    engine::Subscription opened;
  };

  void FollowManagers();
  void Follow(Followed& followed, Qelvane::Plugins::QelNavigation::ContentManagerBase* manager);
  void OnOpened(const std::string& contentType);

  std::filesystem::path folder_;
  Capture capture_;
  Followed panels_;
  Followed popups_;
  Followed overlays_;
  /// Screens opened in the last frame drawn, and those waiting for the next one.
  std::vector<std::string> openedThisFrame_;
  std::vector<std::string> due_;
  std::set<std::string> taken_;
  std::vector<std::filesystem::path> written_;
};

}  // namespace app
