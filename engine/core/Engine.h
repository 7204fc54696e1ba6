#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace engine {

class Clock;
class RoutineScheduler;

/// The steps of one frame that engine parts plug into, in the order they run. Component callbacks and
/// routine waits run at the marked places in between (see Engine::Frame).
enum class FramePhase : int {
  Input,             // before the fixed steps
  FixedUpdateTweens, // each fixed step, after OnFixedUpdate
  Physics,           // each fixed step
  Contacts,          // each fixed step: buffered contacts and triggers delivered
  Tweens,            // after OnUpdate and routines
  Animation,         // transitions, state callbacks, animation events
  LateTweens,        // after OnLateUpdate
  CameraBrain,
  Render,
  PreferenceFlush,   // last step of the frame, and of every pause and quit dispatch
  Count,
};

/// Owns the scene, the routines and the frame loop. Exactly one exists while the game or a test runs;
/// game code reaches it through Current().
class Engine {
 public:
  using HookId = uint64_t;

  /// Becomes the current engine; the clock must outlive it.
  explicit Engine(Clock& clock);
  /// Destroys every object (their OnDisable and OnDestroy run) and stops being current.
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static Engine* TryCurrent();

  Scene& GetScene() { return *scene_; }
  RoutineScheduler& Routines() { return *routines_; }
  Clock& GetClock() { return clock_; }
  double StartRealSeconds() const { return startRealSeconds_; }

  /// Runs one frame:
  /// input → fixed steps (each: OnFixedUpdate, fixed-update tweens, physics, contacts, fixed-update waits)
  /// → OnStart of new components → OnUpdate → routines → tweens → animation → OnLateUpdate → late tweens
  /// → camera brain → render → end-of-frame waits → deferred destroys → preference flush.
  void Frame();

  /// The application was paused or resumed: every active component's OnPause, then the preference flush.
  void DispatchPause(bool paused);
  /// The application gained or lost focus: every active component's OnFocus.
  void DispatchFocus(bool hasFocus);
  /// The application quits: every active component's OnQuit, then the preference flush.
  void DispatchQuit();

  /// Adds work to a step of the frame; runs in the order added. Remove it before its owner goes away.
  HookId AddHook(FramePhase phase, std::function<void()> hook);
  void RemoveHook(HookId id);

  /// Queues an object for destruction at the end of this frame.
  void QueueDestroy(Handle handle);
  /// Destroys everything queued now; the frame loop calls this after the end-of-frame waits.
  void FlushDestroys();

  /// Components that the frame loop updates, in creation order (null where one was destroyed).
  size_t ComponentCount() const;

 private:
  friend class GameObject;
  friend class Component;

  struct Hook {
    HookId id;
    std::function<void()> fn;
  };

  void RegisterComponent(Component* component);
  void UnregisterComponent(Component* component);
  /// The component became, or stopped being, active and enabled.
  void ActiveChanged(const Component& component);
  void QueueStart(Component* component);
  void RunPendingStarts();
  void RunHooks(FramePhase phase);
  void ReplaceHooks(std::unique_ptr<const std::vector<Hook>>& phaseHooks, std::unique_ptr<std::vector<Hook>> changed);
  void RunFixedStep();
  template <class Call>
  void ForEachActive(Call call);
  template <class Call>
  void ForEachActive(FrameCallback callback, Call call);
  void DestroyNow(Object* object);
  void DestroyAll();

  Clock& clock_;
  std::unique_ptr<Scene> scene_;
  std::unique_ptr<RoutineScheduler> routines_;
  // Copied on change, never on a run: a list replaced while hooks run is kept until no run is left, so each run
  // goes through the list it began with.
  std::array<std::unique_ptr<const std::vector<Hook>>, static_cast<size_t>(FramePhase::Count)> hooks_;
  std::vector<std::unique_ptr<const std::vector<Hook>>> replacedHooks_;
  int runningHooks_ = 0;
  HookId nextHookId_ = 1;
  std::vector<Component*> components_;
  size_t removedComponents_ = 0;
  /// For each per-frame callback, the components whose type overrides it, in creation order (null where one was
  /// destroyed): a frame walks the few with work in a callback, not every component. Beside them a bit each,
  /// set while it is active and enabled, so the walk skips the sleeping ones 64 at a time without reading them.
  struct CallbackList {
    std::vector<Component*> components;
    std::vector<uint64_t> activeBits;
    size_t removed = 0;

    void Push(Component* component, bool active);
    bool IsActive(size_t index) const { return (activeBits[index / 64] >> (index % 64) & 1u) != 0; }
    void SetActive(size_t index, bool active);
  };
  std::array<CallbackList, kFrameCallbackCount> callbackLists_;
  std::vector<Handle> pendingStarts_;
  std::vector<Handle> pendingDestroys_;
  double startRealSeconds_ = 0.0;
  double lastRealSeconds_ = 0.0;
  double fixedAccumulator_ = 0.0;
};

}  // namespace engine
