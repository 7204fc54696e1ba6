#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "framework/navigation/models/ContentParams.h"
#include "framework/navigation/models/NavigationType.h"
#include "framework/navigation/models/PanelTransitionType.h"

namespace engine::ui {
class Image;
}

namespace Qelvane::Plugins::QelNavigation::Models {

/// A request for a panel.
class PanelParams : public ContentParams {
 public:
  PanelParams(std::string contentType, Models::NavigationType navigationType,
              Models::PanelTransitionType transitionType);

  /// How the panel enters and, when it is replaced, how it leaves.
  Models::PanelTransitionType TransitionType = Models::PanelTransitionType::None;
  /// Where the game flow's panel queues put the request while it waits; the panel manager does not read it.
  Models::NavigationType NavigationType = Models::NavigationType::Queue;
  /// The full-screen image a crossfade fades; the panel manager sets it when it opens the panel.
  engine::Ref<engine::ui::Image> TransitionImage;

  /// A member-wise copy sharing what the fields refer to. A subclass overrides it to copy itself whole.
  virtual std::shared_ptr<PanelParams> CreateShallowCopy() const;
};

}  // namespace Qelvane::Plugins::QelNavigation::Models
