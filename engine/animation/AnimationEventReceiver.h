#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

/// Mix-in for a component that answers animation events: it registers a handler under the name the clip's
/// event carries, and an animator on the same object calls it when the event's time is reached.
///
///   class AnimationEventsBehaviour : public engine::Component, public engine::AnimationEventReceiver {
///    public:
///     AnimationEventsBehaviour() { RegisterAnimationEvent("KickBall", [this] { KickBall(); }); }
///   };
class AnimationEventReceiver {
 public:
  virtual ~AnimationEventReceiver() = default;

  /// Runs every handler registered under the name, in registration order; false when there is none.
  bool ReceiveAnimationEvent(std::string_view name) const;

 protected:
  /// Adds a handler for the event name; it lives as long as this receiver.
  void RegisterAnimationEvent(std::string name, std::function<void()> handler);

 private:
  std::vector<std::pair<std::string, std::function<void()>>> handlers_;
};

}  // namespace engine
