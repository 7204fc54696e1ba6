/*
 * Saves one PNG per content type, named after it, when a panel, popup or overlay first opens. The
 * managers' opened events collect the types, and FrameDrawn, called after each drawn frame, passes
 * them through two lists so that the picture is taken one frame later. It also looks again for
 * managers that were still null.
 */
#include "app/window/ScreenshotRecorder.h"

#include <system_error>
#include <utility>

#include "engine/base/Log.h"
#include "framework/navigation/ContentManagerBase.h"
#include "framework/navigation/Nav.h"
#include "framework/navigation/OverlayManager.h"
#include "framework/navigation/PanelManager.h"
#include "framework/navigation/PopupManager.h"

namespace app {

namespace nav = Qelvane::Plugins::QelNavigation;

ScreenshotRecorder::ScreenshotRecorder(std::filesystem::path folder, Capture capture)
    : folder_(std::move(folder)), capture_(std::move(capture)) {
  std::error_code error;
  std::filesystem::create_directories(folder_, error);
  if (error)
    engine::Log::Error("screenshots: the folder " + folder_.string() + " cannot be made (" + error.message() +
                       "); no picture will be written.");
  FollowManagers();
}

void ScreenshotRecorder::FollowManagers() {
  Follow(panels_, nav::Nav::Panel());
  Follow(popups_, nav::Nav::Popup());
  Follow(overlays_, nav::Nav::Overlay());
}

void ScreenshotRecorder::Follow(Followed& followed, nav::ContentManagerBase* manager) {
  // A filled slot is skipped, so the call after every frame does not subscribe twice.
  if (followed.manager || manager == nullptr) return;
  followed.manager = manager;
  followed.opened = manager->Opened().Subscribe([this](const std::string& type) { OnOpened(type); });
}

void ScreenshotRecorder::OnOpened(const std::string& contentType) {
  // The type is marked here, before any write, so a failed save is not retried.
  if (taken_.insert(contentType).second) openedThisFrame_.push_back(contentType);
}

void ScreenshotRecorder::FrameDrawn() {
  // The pictures of screens that opened a frame ago: their layout has had a pass since.
  if (!due_.empty()) {
    const engine::RgbaImage picture = capture_();
    for (const std::string& type : due_) {
      const std::filesystem::path path = folder_ / (type + ".png");
      if (picture.SavePng(path)) {
        written_.push_back(path);
        engine::Log::Info("screenshots: wrote " + path.string());
      } else {
        engine::Log::Error("screenshots: " + path.string() + " could not be written.");
      }
    }
  }
  // Runs after the writes: a screen opened in frame 10 becomes due now and is captured after frame
  // 11.
  due_ = std::move(openedThisFrame_);
  openedThisFrame_.clear();
  FollowManagers();
}

}  // namespace app
