/*
 * Runs the frame loop and holds what it works on: the scene, the routines, the phase hooks and the
 * component lists. Frame measures time, then runs starts, fixed steps, updates, late updates and
 * hooks in a set order, and carries out queued destroys after rendering. Callbacks may add,
 * disable or destroy things at almost any point, so lists are walked by index, removed components
 * leave null slots, and starts and destroys are queued as handles that are resolved only when
 * their turn comes.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {
namespace {

Engine* current = nullptr;

// Fixed steps are counted with a little slack so that frames of 1/60 s add up to exact 0.02 s steps.
constexpr double kFixedStepSlack = 1e-9;
// Destroying can queue more destroys (OnDestroy destroying something else); this many rounds is plenty.
constexpr int kTeardownRounds = 16;

}  // namespace

Engine::Engine(Clock& clock)
    : clock_(clock), scene_(std::make_unique<Scene>()), routines_(std::make_unique<RoutineScheduler>()) {
  if (current != nullptr) Log::Error("A second engine was created; the newest one is now current.");
  current = this;
  Time::Reset();
  startRealSeconds_ = clock_.RealSeconds();
  // The first Frame measures its delta from here, not from the clock's zero.
  lastRealSeconds_ = startRealSeconds_;
}

Engine::~Engine() {
  // Destroying objects uses routines_ and calls that go through Current(), so both have to be
  // there until this is done.
  DestroyAll();
  routines_.reset();
  if (current == this) current = nullptr;
}

Engine& Engine::Current() {
  if (current == nullptr) {
    Log::Exception("No engine is running; create an engine::Engine before using scene objects.");
    std::terminate();
  }
  return *current;
}

Engine* Engine::TryCurrent() { return current; }

Engine::HookId Engine::AddHook(FramePhase phase, std::function<void()> hook) {
  HookId id = nextHookId_++;
  std::unique_ptr<const std::vector<Hook>>& phaseHooks = hooks_[static_cast<size_t>(phase)];
  // The list is copied and never changed in place, because RunHooks may be walking the present
  // one.
  auto changed = phaseHooks != nullptr ? std::make_unique<std::vector<Hook>>(*phaseHooks)
                                       : std::make_unique<std::vector<Hook>>();
  changed->push_back(Hook{id, std::move(hook)});
  ReplaceHooks(phaseHooks, std::move(changed));
  return id;
}

void Engine::RemoveHook(HookId id) {
  const auto matches = [id](const Hook& hook) { return hook.id == id; };
  for (std::unique_ptr<const std::vector<Hook>>& phaseHooks : hooks_) {
    if (phaseHooks == nullptr || std::none_of(phaseHooks->begin(), phaseHooks->end(), matches)) continue;
    auto changed = std::make_unique<std::vector<Hook>>(*phaseHooks);
    std::erase_if(*changed, matches);
    ReplaceHooks(phaseHooks, std::move(changed));
  }
}

void Engine::ReplaceHooks(std::unique_ptr<const std::vector<Hook>>& phaseHooks,
                          std::unique_ptr<std::vector<Hook>> changed) {
  // While a hook runs, the old list is parked rather than freed. A hook removed during its own
  // phase can therefore still be called once more in that run, so what it captures must last until
  // then.
  if (runningHooks_ > 0 && phaseHooks != nullptr) replacedHooks_.push_back(std::move(phaseHooks));
  phaseHooks = std::move(changed);
}

void Engine::RunHooks(FramePhase phase) {
  // A hook may add or remove hooks; run the ones present when the step began.
  const std::vector<Hook>* hooks = hooks_[static_cast<size_t>(phase)].get();
  if (hooks == nullptr) return;
  // Counts nested runs and, being a destructor's work, also counts down when a hook throws. Parked
  // lists are freed only when the outermost run ends, since an outer loop may still be reading
  // one.
  struct Running {
    Engine& engine;
    explicit Running(Engine& running) : engine(running) { ++engine.runningHooks_; }
    ~Running() {
      if (--engine.runningHooks_ == 0) engine.replacedHooks_.clear();
    }
  } running(*this);
  for (const Hook& hook : *hooks) hook.fn();
}

void Engine::RegisterComponent(Component* component) {
  component->engineIndex_ = components_.size();
  components_.push_back(component);
  for (size_t callback = 0; callback < kFrameCallbackCount; ++callback) {
    if ((component->frameCallbacks_ & (1u << callback)) == 0) continue;
    CallbackList& list = callbackLists_[callback];
    component->callbackIndex_[callback] = list.components.size();
    // The active bit starts from the present state, so a component enabled before it was
    // registered is still walked.
    list.Push(component, component->enableDelivered_);
  }
}

void Engine::UnregisterComponent(Component* component) {
  // The index alone proves nothing: it is 0 before registration and may then be another
  // component's slot. Comparing the pointer also makes a second call do nothing.
  if (component->engineIndex_ < components_.size() && components_[component->engineIndex_] == component) {
    components_[component->engineIndex_] = nullptr;
    ++removedComponents_;
  }
  for (size_t callback = 0; callback < kFrameCallbackCount; ++callback) {
    CallbackList& list = callbackLists_[callback];
    const size_t index = component->callbackIndex_[callback];
    if ((component->frameCallbacks_ & (1u << callback)) == 0 || index >= list.components.size() ||
        list.components[index] != component)
      continue;
    list.components[index] = nullptr;
    // WalkActiveList does not test for null, so the bit of an emptied slot has to be cleared.
    list.SetActive(index, false);
    ++list.removed;
  }
}

void Engine::ActiveChanged(const Component& component) {
  for (size_t callback = 0; callback < kFrameCallbackCount; ++callback) {
    CallbackList& list = callbackLists_[callback];
    const size_t index = component.callbackIndex_[callback];
    // A component that is not in the list is passed over; RegisterComponent takes its state when
    // it joins.
    if ((component.frameCallbacks_ & (1u << callback)) == 0 || index >= list.components.size() ||
        list.components[index] != &component)
      continue;
    list.SetActive(index, component.enableDelivered_);
  }
}

size_t Engine::ComponentCount() const { return components_.size() - removedComponents_; }

void Engine::QueueStart(Component* component) {
  if (component->startQueued_) return;
  component->startQueued_ = true;
  pendingStarts_.push_back(component->GetHandle());
}

void Engine::RunPendingStarts() {
  // OnStart may create components that want their own OnStart before the coming update.
  for (int round = 0; round < kTeardownRounds && !pendingStarts_.empty(); ++round) {
    std::vector<Handle> starts;
    // Taking the whole queue lets OnStart add to it without disturbing this loop; the additions
    // run in the next round. What is left after the last round waits for the next call.
    starts.swap(pendingStarts_);
    for (Handle handle : starts) {
      auto* component = static_cast<Component*>(ResolveHandle(handle));
      if (component == nullptr) continue;
      // Cleared even when the start is then skipped, so that a component disabled in the meantime
      // is queued again the next time it is enabled.
      component->startQueued_ = false;
      if (component->started_ || !component->enableDelivered_) continue;
      // Set before the call: an OnStart that throws is not tried again, and the component still
      // gets its updates.
      component->started_ = true;
      component->SafeCall([component] { component->OnStart(); });
    }
  }
}

namespace {

// Components added during the walk wait for the next one; destroyed ones leave a null slot. By index: the list
// may grow meanwhile.
template <class Call>
void WalkActive(const std::vector<Component*>& components, Call call) {
  const size_t count = components.size();
  for (size_t i = 0; i < count; ++i) {
    Component* component = components[i];
    if (component != nullptr && component->IsActiveAndEnabled()) call(component);
  }
}

// The same walk over a callback list, which knows without reading a component whether it is active and enabled.
// After each call the bits are read again past the one called: the call may have enabled or disabled later ones.
template <class List, class Call>
void WalkActiveList(const List& list, Call call) {
  // Fixed at the start, so components added during the walk are left for the next one. With 70
  // components the walk reads words 0 and 1, and index 69 is bit 5 of word 1.
  const size_t count = list.components.size();
  for (size_t word = 0; word * 64 < count; ++word) {
    uint64_t bits = list.activeBits[word];
    while (bits != 0) {
      const size_t bit = static_cast<size_t>(std::countr_zero(bits));
      const size_t index = word * 64 + bit;
      // The last word may hold bits of components added during the walk; these lie past the count,
      // and so does everything after them.
      if (index >= count) return;
      call(list.components[index]);
      // For bit 5 the mask drops bits 0 to 5. Shifting in two steps matters at bit 63, where a
      // single shift by 64 would be undefined; this way the mask becomes zero and the word ends.
      bits = list.activeBits[word] & (~uint64_t{0} << bit << 1);
    }
  }
}

}  // namespace

void Engine::CallbackList::Push(Component* component, bool active) {
  // Each word covers 64 components, so the 65th adds a second word. It must exist before SetActive
  // writes to it.
  if (components.size() % 64 == 0) activeBits.push_back(0);
  components.push_back(component);
  SetActive(components.size() - 1, active);
}

void Engine::CallbackList::SetActive(size_t index, bool active) {
  const uint64_t bit = uint64_t{1} << (index % 64);
  if (active) {
    activeBits[index / 64] |= bit;
  } else {
    activeBits[index / 64] &= ~bit;
  }
}

template <class Call>
void Engine::ForEachActive(Call call) {
  WalkActive(components_, call);
}

template <class Call>
void Engine::ForEachActive(FrameCallback callback, Call call) {
  WalkActiveList(callbackLists_[callback], call);
}

void Engine::RunFixedStep() {
  Time::inFixedStep_ = true;
  ForEachActive(kFixedUpdateCallback, [](Component* component) {
    // A component enabled since the last RunPendingStarts is already active here but has not had
    // OnStart, so it is held back.
    if (component->started_) component->SafeCall([component] { component->OnFixedUpdate(); });
  });
  RunHooks(FramePhase::FixedUpdateTweens);
  RunHooks(FramePhase::Physics);
  RunHooks(FramePhase::Contacts);
  routines_->ResumeFixedStep();
  // Moved on last, so everything in the step sees the time at which the step began.
  Time::fixedTime_ += Time::fixedDeltaTime_;
  Time::inFixedStep_ = false;
}

void Engine::Frame() {
  const double now = clock_.RealSeconds();
  const double rawDelta = std::max(0.0, now - lastRealSeconds_);
  lastRealSeconds_ = now;
  // Only scaled time is limited, which bounds the number of fixed steps after a stall. With a
  // maximum of 0.1 and a scale of 0.5, a gap of 2 s gives a delta of 0.05 but an unscaled delta of
  // 2.
  const double clamped = std::min(rawDelta, Time::maximumDeltaTime_);
  Time::unscaledDeltaTime_ = rawDelta;
  Time::deltaTime_ = clamped * Time::timeScale_;
  Time::time_ += Time::deltaTime_;
  Time::unscaledTime_ += rawDelta;
  ++Time::frameCount_;

  RunHooks(FramePhase::Input);
  // Runs before the fixed steps so that OnStart comes ahead of a component's first OnFixedUpdate.
  RunPendingStarts();
  fixedAccumulator_ += Time::deltaTime_;
  // With steps of 0.02, a delta of 0.05 runs two and carries 0.01 over to the next frame. At time
  // scale zero nothing is added, so no step runs.
  while (fixedAccumulator_ + kFixedStepSlack >= Time::fixedDeltaTime_) {
    fixedAccumulator_ -= Time::fixedDeltaTime_;
    RunFixedStep();
  }
  // Catches components enabled during the fixed steps, which would otherwise miss this frame's
  // update.
  RunPendingStarts();
  ForEachActive(kUpdateCallback, [](Component* component) {
    if (component->started_) component->SafeCall([component] { component->OnUpdate(); });
  });
  routines_->ResumeFrame();
  RunHooks(FramePhase::Tweens);
  RunHooks(FramePhase::Animation);
  ForEachActive(kLateUpdateCallback, [](Component* component) {
    if (component->started_) component->SafeCall([component] { component->OnLateUpdate(); });
  });
  RunHooks(FramePhase::LateTweens);
  // Comes after the late updates and tweens, so the camera follows where its targets ended up, and
  // before rendering, which shows the result.
  RunHooks(FramePhase::CameraBrain);
  RunHooks(FramePhase::Render);
  routines_->ResumeEndOfFrame();
  // Objects destroyed during the frame exist up to here, so pointers taken earlier in the frame
  // stay usable through rendering.
  FlushDestroys();
  RunHooks(FramePhase::PreferenceFlush);
}

void Engine::DispatchPause(bool paused) {
  // Walks all components, not a callback list, and does not ask for started_: OnPause can arrive
  // before OnStart.
  ForEachActive([paused](Component* component) { component->SafeCall([=] { component->OnPause(paused); }); });
  // Run at once instead of waiting for the end of the next frame.
  RunHooks(FramePhase::PreferenceFlush);
}

void Engine::DispatchFocus(bool hasFocus) {
  ForEachActive([hasFocus](Component* component) { component->SafeCall([=] { component->OnFocus(hasFocus); }); });
}

void Engine::DispatchQuit() {
  ForEachActive([](Component* component) { component->SafeCall([component] { component->OnQuit(); }); });
  RunHooks(FramePhase::PreferenceFlush);
}

void Engine::QueueDestroy(Handle handle) { pendingDestroys_.push_back(handle); }

void Engine::FlushDestroys() {
  // OnDestroy may queue more, so batches are taken until none is left. A handle whose object has
  // already gone, such as a child freed with its parent, resolves to null and is skipped.
  while (!pendingDestroys_.empty()) {
    std::vector<Handle> batch;
    batch.swap(pendingDestroys_);
    for (Handle handle : batch)
      if (Object* object = ResolveHandle(handle)) DestroyNow(object);
  }
  // Destroyed components leave null slots, squeezed out once they are a quarter of a list: renumbering the rest
  // reads every component, too much for each frame that destroys something.
  if (removedComponents_ > 0 && removedComponents_ * 4 >= components_.size()) {
    std::erase(components_, nullptr);
    // UnregisterComponent finds slots by these indices, so they must follow every move. For the
    // same reason this must not happen during a walk.
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->engineIndex_ = i;
    removedComponents_ = 0;
  }
  for (size_t callback = 0; callback < kFrameCallbackCount; ++callback) {
    CallbackList& list = callbackLists_[callback];
    if (list.removed == 0 || list.removed * 4 < list.components.size()) continue;
    // Pushing the survivors into a new list rebuilds the bits along with the numbering; clearing
    // slots in place would leave the two out of step.
    CallbackList kept;
    for (size_t i = 0; i < list.components.size(); ++i) {
      Component* component = list.components[i];
      if (component == nullptr) continue;
      component->callbackIndex_[callback] = kept.components.size();
      kept.Push(component, list.IsActive(i));
    }
    list = std::move(kept);
  }
}

namespace {

void CollectSubtree(GameObject* object, std::vector<GameObject*>& out) {
  for (GameObject* child : object->Children()) CollectSubtree(child, out);
  out.push_back(object);
}

}  // namespace

// Destruction: the subtree is deactivated first (OnDisable, children first), then every created
// component gets OnDestroy, children first, while all of the subtree still exists; only then is
// anything freed, so OnDestroy may still look at its neighbours.
void Engine::DestroyNow(Object* object) {
  if (auto* component = dynamic_cast<Component*>(object)) {
    if (dynamic_cast<Transform*>(component) != nullptr) {
      Log::Error("A Transform cannot be destroyed on its own; destroy its game object instead.");
      return;
    }
    component->DeliverDeactivation();
    // A component whose object was never active had no OnCreate, so it gets no OnDestroy either.
    if (component->created_) component->SafeCall([component] { component->OnDestroy(); });
    UnregisterComponent(component);
    GameObject::HierarchyChanged(*component->gameObject_);
    auto& owned = component->gameObject_->components_;
    // Dropping the entry gives up ownership of the component, so this comes last and the pointer
    // is not used afterwards.
    std::erase_if(owned, [component](const auto& entry) { return entry.get() == component; });
    return;
  }
  // Whatever is not a Component is taken to be a GameObject; a further kind of Object would need
  // its own branch above.
  auto* root = static_cast<GameObject*>(object);
  GameObject::DeactivateTree(root);
  std::vector<GameObject*> subtree;
  CollectSubtree(root, subtree);
  for (GameObject* member : subtree) {
    // By index, with the size read each time, because OnDestroy may add components to this object.
    for (size_t i = 0; i < member->components_.size(); ++i) {
      Component* component = member->components_[i].get();
      routines_->StopAll(component->GetHandle());
      if (component->created_) component->SafeCall([component] { component->OnDestroy(); });
    }
  }
  // OnDestroy may have moved objects in or out; free what is under the root now.
  subtree.clear();
  CollectSubtree(root, subtree);
  // Detached before the release, so the parent is not left with a pointer to a freed child.
  root->DetachFromParent();
  for (GameObject* member : subtree) {
    // The lists hold plain pointers, so each component leaves them before its object is released.
    for (auto& component : member->components_) UnregisterComponent(component.get());
    scene_->Release(member);
  }
}

void Engine::DestroyAll() {
  for (int round = 0; round < kTeardownRounds && !scene_->RootObjects().empty(); ++round) {
    // A copy, so that changes to the scene's own list cannot upset the loop. OnDestroy may create
    // new root objects, which the next round picks up.
    const std::vector<GameObject*> roots = scene_->RootObjects();
    for (GameObject* root : roots) Object::Destroy(root);
    FlushDestroys();
  }
  if (!scene_->RootObjects().empty())
    Log::Error("Objects kept being created while the engine shut down; " + std::to_string(scene_->ObjectCount()) +
               " were freed without OnDestroy.");
  // Replacing the scene lets go of whatever remains; the lists emptied below would otherwise keep
  // pointers to it.
  scene_ = std::make_unique<Scene>();
  components_.clear();
  for (CallbackList& list : callbackLists_) list = CallbackList{};
}

}  // namespace engine
