#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Event.h"
#include "engine/core/Object.h"

namespace engine::ui {

/// Id of a run-time listener, for RemoveListener; 0 is none.
using ListenerId = uint64_t;

/// The event of an interface component (a button's click, a toggle's change). It keeps two lists:
/// persistent listeners, the bindings authored with the screen, and run-time listeners that code adds.
/// AddListener, RemoveListener and RemoveAllListeners touch the run-time list only. Invoke calls the
/// persistent listeners first, then the run-time ones, each over a snapshot of its list.
template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  UiEvent() = default;
  UiEvent(const UiEvent&) = delete;
  UiEvent& operator=(const UiEvent&) = delete;

  /// Adds a run-time listener; it stays until RemoveListener(id) or RemoveAllListeners.
  ListenerId AddListener(Listener listener) { return runtime_.Subscribe(std::move(listener)).Release(); }
  /// Adds instance->member; an engine object's member is skipped once the object is gone.
  template <class T, class R, class... Params>
  void AddListener(T* instance, R (T::*member)(Params...)) {
    runtime_.Subscribe(instance, member);
  }
  /// Removes the run-time listener with this id.
  void RemoveListener(ListenerId id) { runtime_.Unsubscribe(id); }
  /// Removes every run-time copy of instance->member; persistent bindings stay.
  template <class T, class R, class... Params>
  void RemoveListener(T* instance, R (T::*member)(Params...)) {
    while (runtime_.Unsubscribe(instance, member)) {
    }
  }
  /// Removes every run-time listener; persistent bindings stay.
  void RemoveAllListeners() { runtime_.Clear(); }
  /// Run-time listeners subscribed now.
  size_t ListenerCount() const { return runtime_.HandlerCount(); }

  /// Adds an authored binding: the target object and the name of the method it calls. A binding whose
  /// target has been destroyed is skipped; a binding without a target (null) always runs.
  void AddPersistentListener(Object* target, std::string methodName, Listener call) {
    persistent_.push_back(Persistent{target != nullptr ? target->GetHandle() : Handle{}, std::move(methodName),
                                     std::make_shared<Listener>(std::move(call))});
  }
  /// Authored bindings, whether their targets still exist or not.
  int GetPersistentEventCount() const { return static_cast<int>(persistent_.size()); }
  /// The binding's target, or null when it has none or it was destroyed; index from 0.
  Object* GetPersistentTarget(int index) const {
    return InRange(index) ? ResolveHandle(persistent_[static_cast<size_t>(index)].target) : nullptr;
  }
  /// The name of the method the binding calls; empty for an index out of range.
  const std::string& GetPersistentMethodName(int index) const {
    static const std::string none;
    return InRange(index) ? persistent_[static_cast<size_t>(index)].methodName : none;
  }

  /// Calls the persistent bindings, then the run-time listeners.
  void Invoke(Args... args) const {
    const std::vector<Persistent> bindings = persistent_;
    for (const Persistent& binding : bindings) {
      if (!binding.target.IsNull() && !IsLive(binding.target)) continue;
      (*binding.call)(args...);
    }
    runtime_.Raise(args...);
  }

 private:
  struct Persistent {
    Handle target;
    std::string methodName;
    std::shared_ptr<Listener> call;
  };

  bool InRange(int index) const { return index >= 0 && static_cast<size_t>(index) < persistent_.size(); }

  std::vector<Persistent> persistent_;
  Event<Args...> runtime_;
};

}  // namespace engine::ui
