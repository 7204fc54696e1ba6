#pragma once

#include <memory>
#include <string>

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Qelvane::Plugins::QelNavigation::Models {
class ContentParams;
}

namespace Game::Scripts::Views::Elements {

/// Which screen manager a view-trigger button opens its screen with.
enum class ViewType : int { Popup = 0, Panel = 1, Overlay = 2 };

/// Opens a popup, a panel or an overlay when its button is pressed (the click action authored on the object
/// calls Trigger): by content type, or with the parameters a getter on the same object supplies.
class ViewTriggerButton : public engine::Component {
 public:
  /// Supplies the parameters a view-trigger button opens its screen with; attaches itself to the
  /// view-trigger button on its object while it lives.
  class ViewParameterGetter : public engine::Component {
   public:
    /// The parameters to open the screen with, of the kind the button's view type names.
    virtual std::shared_ptr<Qelvane::Plugins::QelNavigation::Models::ContentParams> Get() = 0;

   protected:
    void OnCreate() override;
    void OnDestroy() override;
  };

  /// Raised with the content type of every screen a view-trigger button opened.
  static engine::EventView<const std::string&> ViewTriggerClicked();

  /// The content type to open when there is no getter; authored.
  std::string ContentType;
  /// The manager that opens it; authored.
  Elements::ViewType ViewType = Elements::ViewType::Popup;

  /// Opens the screen, unless this component is disabled or its object inactive. A panel change first
  /// registers the current panel with the end-of-match sequence, so that sequence can come back to it.
  void Trigger();
  /// Opens with the getter's parameters from now on.
  void AttachGetter(ViewParameterGetter* getter);
  /// Opens by content type from now on.
  void ClearGetter();
  /// The attached getter, or null.
  ViewParameterGetter* ParameterGetter() const { return parameterGetter_.Get(); }

 private:
  void OpenPopup(const std::shared_ptr<Qelvane::Plugins::QelNavigation::Models::ContentParams>& params);
  void OpenPanel(const std::shared_ptr<Qelvane::Plugins::QelNavigation::Models::ContentParams>& params);
  void OpenOverlay(const std::shared_ptr<Qelvane::Plugins::QelNavigation::Models::ContentParams>& params);

  engine::Ref<ViewParameterGetter> parameterGetter_;
};

}  // namespace Game::Scripts::Views::Elements
