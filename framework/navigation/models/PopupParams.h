#pragma once

#include <functional>
#include <string>

#include "framework/navigation/models/ContentParams.h"
#include "framework/navigation/models/NavigationType.h"

namespace engine {
class GameObject;
}

namespace Qelvane::Plugins::QelNavigation::Models {

/// A request for a popup. Two requests for the same content type count as the same request.
class PopupParams : public ContentParams {
 public:
  /// Plays a popup's opening on its scene object and calls onComplete once it has finished.
  using OpeningAnimation = std::function<void(engine::GameObject& view, std::function<void()> onComplete)>;

  explicit PopupParams(std::string contentType, Models::NavigationType navigationType = Models::NavigationType::Queue,
                       OpeningAnimation customOpeningAnimation = {}, bool forceShow = false,
                       bool showBackgroundImage = true);

  /// Where the request joins the popup wait list; the popup manager may turn it into Stack.
  Models::NavigationType NavigationType = Models::NavigationType::Queue;
  /// Replaces the default scale-in when set.
  OpeningAnimation CustomOpeningAnimation;
  /// Lets the request at the front of the wait list open over a panel whose allow-list does not name it.
  bool ForceShow = false;
  /// Whether the dimming background shows behind the popup.
  bool ShowBackgroundImage = true;
  /// Stamped by the popup manager with its CurrentOrder when the popup opens.
  int SortingOrder = 0;

  /// The same object or the same content type (ordinal comparison).
  friend bool operator==(const PopupParams& a, const PopupParams& b) {
    return &a == &b || a.ContentType == b.ContentType;
  }
};

}  // namespace Qelvane::Plugins::QelNavigation::Models
