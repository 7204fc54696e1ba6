#pragma once

#include <functional>
#include <string>
#include <utility>

namespace Qelvane::Plugins::QelNavigation::Models {

/// Base of every screen request: which screen to open, the caller's callbacks and, in subclasses, the screen's
/// own data. Held by std::shared_ptr: its creator and the manager that opens the screen share it, the manager
/// until the screen has closed.
class ContentParams {
 public:
  using OpenAction = std::function<void()>;
  using CloseAction = std::function<void(bool isSuccess)>;

  ContentParams() = default;
  /// A request for the screen of this content type.
  explicit ContentParams(std::string contentType) : ContentType(std::move(contentType)) {}
  ContentParams(const ContentParams&) = default;
  ContentParams& operator=(const ContentParams&) = default;
  virtual ~ContentParams() = default;

  /// The content type of the screen to open.
  std::string ContentType;
  /// Called with the screen's success flag after the screen reported that it closed.
  CloseAction CloseCallback;
  /// Called after the screen reported that it opened; only a request subclass sets it.
  const OpenAction& OpenCallback() const { return openCallback_; }

 protected:
  OpenAction openCallback_;
};

}  // namespace Qelvane::Plugins::QelNavigation::Models
