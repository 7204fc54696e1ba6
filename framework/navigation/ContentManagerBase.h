#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "engine/base/Event.h"
#include "engine/base/OrderedMap.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/log/QelLog.h"

namespace Qelvane::Plugins::QelNavigation {

namespace Models {
class ContentBase;
class ContentParams;
}  // namespace Models

/// The views of one interface variation, by content type.
using ContentDefinitions = engine::OrderedMap<std::string, engine::Ref<Models::ContentBase>>;

/// Base of the panel, popup and overlay managers: the views registered per interface variation under their content
/// types, one active view at a time, and the view's reports relayed as manager events, each with the content type.
/// A screen's events come as Opening, ActiveViewChanged, Opened, Closing (only for closes through Close), Closed.
/// The active view stays set while it animates out and is cleared when it reports closed.
class ContentManagerBase : public engine::Component {
 public:
  /// The name of the variation every manager starts with and falls back to.
  static constexpr const char* kDefaultVariation = "Default";

  /// Registered views per interface-variation name, authored with the scene; starts with an empty "Default".
  engine::OrderedMap<std::string, ContentDefinitions> Variations;

  /// The views of the configured variation, read at every call; "Default" (with an error) when it names none.
  ContentDefinitions& Definitions();
  /// The registered view of class T, as the type table built at start knows it; null when none.
  template <class T>
  T* GetDefinition() {
    return dynamic_cast<T*>(DefinitionOfClass(typeid(T)));
  }
  /// Registers a view at run time, adding the variation (with a warning) when missing; the type table is left.
  void AddDefinition(const std::string& contentType, Models::ContentBase& view, const std::string& variation);

  /// The request of the screen open, opening or closing now; null when none.
  const std::shared_ptr<Models::ContentParams>& ActiveParams() const { return activeParams_; }
  /// The view open, opening or closing now; null when none. Valid until the end of the frame.
  Models::ContentBase* ActiveView() const;
  /// Whether a view is active and has this content type.
  bool CompareActiveContentType(const std::string& contentType) const;

  /// A view is about to become active.
  engine::EventView<std::string> Opening() { return opening_.View(); }
  /// The active view reported that it finished opening.
  engine::EventView<std::string> Opened() { return opened_.View(); }
  /// The active view is being closed through Close.
  engine::EventView<std::string> Closing() { return closing_.View(); }
  /// The active view reported closed and was cleared.
  engine::EventView<std::string> Closed() { return closed_.View(); }
  /// A new view became the active one.
  engine::EventView<std::string> ActiveViewChanged() { return activeViewChanged_.View(); }

  /// Makes the request's screen the active view and listens to its reports; null (logged) for no request or an
  /// unregistered content type, changing nothing. It does not look at a view that is already active.
  virtual Models::ContentBase* Initialize(const std::shared_ptr<Models::ContentParams>& params);
  /// Raises Closing when a view is active; the managers then close it.
  virtual void Close();
  /// With no active view runs the action now; otherwise closes the active view and runs the action once, one
  /// physics step (real time) after the close was reported. A later call before that replaces the action.
  void CloseAndDo(std::function<void()> action);
  /// The active view reported opened.
  virtual void ContentOpened();
  /// The active view reported closed.
  virtual void ContentClosed(bool isSuccess);

 protected:
  ContentManagerBase();

  /// Builds the type table from Definitions.
  void OnStart() override;
  /// The interface variation in use: the game configuration's.
  virtual std::string SelectedVariation() const;

 private:
  Models::ContentBase* DefinitionOfClass(std::type_index viewClass);
  void RunPendingAfterClose();

  std::unordered_map<std::type_index, std::string> typeTable_;
  std::shared_ptr<Models::ContentParams> activeParams_;
  engine::Ref<Models::ContentBase> activeView_;
  std::function<void()> pendingAfterClose_;
  engine::Subscription afterCloseSubscription_;
  engine::Event<std::string> opening_;
  engine::Event<std::string> opened_;
  engine::Event<std::string> closing_;
  engine::Event<std::string> closed_;
  engine::Event<std::string> activeViewChanged_;
  QelLog::QelLog log_{"ContentManagerBase", QelLog::DebugLevels::Info};
};

}  // namespace Qelvane::Plugins::QelNavigation
