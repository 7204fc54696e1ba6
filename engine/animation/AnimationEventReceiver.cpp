#include "engine/animation/AnimationEventReceiver.h"

namespace engine {

bool AnimationEventReceiver::ReceiveAnimationEvent(std::string_view name) const {
  bool received = false;
  // A handler may register more; those wait for the next event.
  const size_t count = handlers_.size();
  for (size_t i = 0; i < count; ++i) {
    if (handlers_[i].first != name) continue;
    received = true;
    const std::function<void()> handler = handlers_[i].second;
    handler();
  }
  return received;
}

void AnimationEventReceiver::RegisterAnimationEvent(std::string name, std::function<void()> handler) {
  handlers_.emplace_back(std::move(name), std::move(handler));
}

}  // namespace engine
