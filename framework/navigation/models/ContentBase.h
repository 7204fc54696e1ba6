#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/base/Event.h"
#include "engine/core/Component.h"

namespace Qelvane::Plugins::QelNavigation::Models {

class ContentParams;

/// Base of every screen view: one component per screen, on an inactive scene object, registered with the manager
/// of its kind under its content type. A view reports the end of its opening once (OnOpened) and the end of its
/// closing once (OnClosed); the managers rely on both reports.
class ContentBase : public engine::Component {
 public:
  /// The content type it was opened under.
  std::string ContentType;
  /// The caller's callback after the view reported closed, with IsSuccess.
  std::function<void(bool isSuccess)> CloseCallback;
  /// The caller's callback after the view reported opened.
  std::function<void()> OpenCallback;
  /// The outcome reported on close; concrete views clear it when they open.
  bool IsSuccess = false;

  /// Raised when the view becomes visible.
  engine::EventView<> Opening() { return opening_.View(); }
  /// Raised when the view reports that it finished opening.
  engine::EventView<> Opened() { return opened_.View(); }
  /// Raised with IsSuccess when the view reports that it finished closing.
  engine::EventView<bool> Closed() { return closed_.View(); }

  /// Takes the content type and the callbacks of the request.
  void Initialize(const ContentParams& params);
  /// Takes the request, shows the view and raises Opening.
  virtual void Open(const std::shared_ptr<ContentParams>& params);
  /// Hides the view; it does not report the close.
  virtual void Close();
  /// Reports the end of the opening: Opened, then OpenCallback.
  virtual void OnOpened();
  /// Reports the end of the closing: Closed, then CloseCallback.
  virtual void OnClosed();
  /// Raises Opening, for views that announce their opening themselves.
  void OnOpening();

 protected:
  ContentBase() = default;

 private:
  engine::Event<> opening_;
  engine::Event<> opened_;
  engine::Event<bool> closed_;
};

}  // namespace Qelvane::Plugins::QelNavigation::Models
