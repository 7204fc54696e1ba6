#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <typeinfo>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/base/Handle.h"

namespace engine {

namespace detail {

/// What a subscription needs to reach its event, whatever the event's arguments.
class EventCoreBase {
 public:
  virtual ~EventCoreBase() = default;
  virtual void Remove(uint64_t id) = 0;
};

/// Identity of an (instance, member function) pair, so a handler can be removed by what it calls.
struct MemberIdentity {
  const void* instance = nullptr;
  const std::type_info* type = nullptr;
  std::array<unsigned char, 16> bytes{};

  template <class Member>
  static MemberIdentity Of(const void* instance, Member member) {
    static_assert(sizeof(Member) <= 16, "member function pointer too large");
    MemberIdentity identity;
    identity.instance = instance;
    identity.type = &typeid(Member);
    std::memcpy(identity.bytes.data(), &member, sizeof(Member));
    return identity;
  }

  friend bool operator==(const MemberIdentity& a, const MemberIdentity& b) {
    return a.instance == b.instance && a.type != nullptr && b.type != nullptr && *a.type == *b.type &&
           a.bytes == b.bytes;
  }
};

template <class T>
concept EngineObject = requires(const T& object) {
  { object.GetHandle() } -> std::same_as<Handle>;
};

}  // namespace detail

/// A move-only token for a handler; the handler is removed when the token is destroyed or reset.
class [[nodiscard]] Subscription {
 public:
  Subscription() = default;
  Subscription(std::weak_ptr<detail::EventCoreBase> core, uint64_t id) : core_(std::move(core)), id_(id) {}
  Subscription(Subscription&& other) noexcept : core_(std::move(other.core_)), id_(std::exchange(other.id_, 0)) {}
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Reset();
      core_ = std::move(other.core_);
      id_ = std::exchange(other.id_, 0);
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { Reset(); }

  /// Removes the handler now; safe when the event is already gone.
  void Reset() {
    if (id_ == 0) return;
    if (auto core = core_.lock()) core->Remove(id_);
    id_ = 0;
    core_.reset();
  }

  /// Keeps the handler subscribed for good and forgets it; returns its id for Event::Unsubscribe.
  uint64_t Release() {
    core_.reset();
    return std::exchange(id_, 0);
  }

  uint64_t Id() const { return id_; }
  explicit operator bool() const { return id_ != 0; }

 private:
  std::weak_ptr<detail::EventCoreBase> core_;
  uint64_t id_ = 0;
};

template <class... Args>
class EventView;

/// A multicast event: handlers run synchronously in subscription order over a snapshot of the list
/// taken when the raise begins, duplicates are allowed, and a removal takes out one copy (the last).
/// Handlers bound to an engine object are skipped once that object is destroyed or due for destruction.
template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() : core_(std::make_shared<Core>()) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  /// The subscribe-only face of this event, for owners that keep the event private.
  EventView<Args...> View() { return EventView<Args...>(*this); }

  /// Adds a handler; it stays until the returned token is destroyed or reset.
  Subscription Subscribe(Handler handler) { return Add(MakeEntry({}, std::move(handler))); }

  /// Adds a handler bound to an engine object's lifetime: skipped once the object is gone.
  Subscription Subscribe(Handle owner, Handler handler) { return Add(MakeEntry(owner, std::move(handler))); }

  /// Adds instance->member; removed by Unsubscribe(instance, member). Engine objects are skipped once gone.
  template <class T, class R, class... Params>
  void Subscribe(T* instance, R (T::*member)(Params...)) {
    Entry entry = MakeEntry({}, [instance, member](Args... args) { (instance->*member)(args...); });
    entry.identity = detail::MemberIdentity::Of(instance, member);
    if constexpr (detail::EngineObject<T>) entry.owner = instance->GetHandle();
    Add(std::move(entry)).Release();
  }

  template <class T, class R, class... Params>
  void Subscribe(const T* instance, R (T::*member)(Params...) const) {
    Entry entry = MakeEntry({}, [instance, member](Args... args) { (instance->*member)(args...); });
    entry.identity = detail::MemberIdentity::Of(instance, member);
    if constexpr (detail::EngineObject<T>) entry.owner = instance->GetHandle();
    Add(std::move(entry)).Release();
  }

  /// Adds a free or static function; removed by Unsubscribe(function).
  template <class R, class... Params>
  void Subscribe(R (*function)(Params...)) {
    Entry entry = MakeEntry({}, [function](Args... args) { function(args...); });
    entry.identity = detail::MemberIdentity::Of(nullptr, function);
    Add(std::move(entry)).Release();
  }
  /// Removes the most recently added copy of the function; false when none is subscribed.
  template <class R, class... Params>
  bool Unsubscribe(R (*function)(Params...)) {
    return core_->RemoveLast(detail::MemberIdentity::Of(nullptr, function));
  }

  /// Removes the most recently added copy of instance->member; false when none is subscribed.
  template <class T, class R, class... Params>
  bool Unsubscribe(T* instance, R (T::*member)(Params...)) {
    return core_->RemoveLast(detail::MemberIdentity::Of(instance, member));
  }
  template <class T, class R, class... Params>
  bool Unsubscribe(const T* instance, R (T::*member)(Params...) const) {
    return core_->RemoveLast(detail::MemberIdentity::Of(instance, member));
  }

  /// Removes the handler with this token id (from Subscription::Release or Id).
  void Unsubscribe(uint64_t id) { core_->Remove(id); }

  /// Calls every handler present when the raise begins.
  void Raise(Args... args) const {
    std::shared_ptr<const std::vector<Entry>> snapshot = core_->entries;
    for (const Entry& entry : *snapshot) {
      if (!entry.owner.IsNull() && !IsLive(entry.owner)) continue;
      entry.fn(args...);
    }
  }

  /// Whether any handler is subscribed.
  bool HasHandlers() const { return !core_->entries->empty(); }
  size_t HandlerCount() const { return core_->entries->size(); }

  /// Removes every handler.
  void Clear() { core_->entries = std::make_shared<const std::vector<Entry>>(); }

 private:
  struct Entry {
    uint64_t id = 0;
    Handle owner;
    detail::MemberIdentity identity;
    Handler fn;
  };

  struct Core : detail::EventCoreBase {
    std::shared_ptr<const std::vector<Entry>> entries = std::make_shared<const std::vector<Entry>>();
    uint64_t nextId = 1;

    void Remove(uint64_t id) override {
      for (size_t i = 0; i < entries->size(); ++i) {
        if ((*entries)[i].id == id) {
          RemoveAt(i);
          return;
        }
      }
    }

    bool RemoveLast(const detail::MemberIdentity& identity) {
      for (size_t i = entries->size(); i-- > 0;) {
        if ((*entries)[i].identity == identity) {
          RemoveAt(i);
          return true;
        }
      }
      return false;
    }

    void RemoveAt(size_t index) {
      auto copy = std::make_shared<std::vector<Entry>>(*entries);
      copy->erase(copy->begin() + static_cast<std::ptrdiff_t>(index));
      entries = std::move(copy);
    }
  };

  static Entry MakeEntry(Handle owner, Handler handler) {
    Entry entry;
    entry.owner = owner;
    entry.fn = std::move(handler);
    return entry;
  }

  Subscription Add(Entry entry) {
    entry.id = core_->nextId++;
    uint64_t id = entry.id;
    auto copy = std::make_shared<std::vector<Entry>>(*core_->entries);
    copy->push_back(std::move(entry));
    core_->entries = std::move(copy);
    return Subscription(std::weak_ptr<detail::EventCoreBase>(core_), id);
  }

  std::shared_ptr<Core> core_;
};

/// Subscribe-only access to an event owned by someone else.
template <class... Args>
class EventView {
 public:
  explicit EventView(Event<Args...>& event) : event_(&event) {}

  Subscription Subscribe(typename Event<Args...>::Handler handler) { return event_->Subscribe(std::move(handler)); }
  Subscription Subscribe(Handle owner, typename Event<Args...>::Handler handler) {
    return event_->Subscribe(owner, std::move(handler));
  }
  template <class T, class R, class... Params>
  void Subscribe(T* instance, R (T::*member)(Params...)) {
    event_->Subscribe(instance, member);
  }
  template <class T, class R, class... Params>
  void Subscribe(const T* instance, R (T::*member)(Params...) const) {
    event_->Subscribe(instance, member);
  }
  template <class T, class R, class... Params>
  bool Unsubscribe(T* instance, R (T::*member)(Params...)) {
    return event_->Unsubscribe(instance, member);
  }
  template <class T, class R, class... Params>
  bool Unsubscribe(const T* instance, R (T::*member)(Params...) const) {
    return event_->Unsubscribe(instance, member);
  }
  template <class R, class... Params>
  void Subscribe(R (*function)(Params...)) {
    event_->Subscribe(function);
  }
  template <class R, class... Params>
  bool Unsubscribe(R (*function)(Params...)) {
    return event_->Unsubscribe(function);
  }
  void Unsubscribe(uint64_t id) { event_->Unsubscribe(id); }
  bool HasHandlers() const { return event_->HasHandlers(); }

 private:
  Event<Args...>* event_;
};

}  // namespace engine
