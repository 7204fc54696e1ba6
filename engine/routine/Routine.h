#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <source_location>
#include <string>
#include <utility>
#include <variant>

namespace engine {

/// Resume on the next frame.
struct NextFrame {};
// The waits have constructors rather than being aggregates: g++ 12 frees a braced aggregate
// temporary twice when it is co_yielded, which corrupts a condition held inside it.

/// Resume once this many seconds of scaled game time have passed (stands still at time scale 0).
struct WaitForSeconds {
  constexpr explicit WaitForSeconds(float waitSeconds) : seconds(waitSeconds) {}
  float seconds;
};
/// Resume once this many seconds of real time have passed, whatever the time scale.
struct WaitForSecondsRealtime {
  constexpr explicit WaitForSecondsRealtime(float waitSeconds) : seconds(waitSeconds) {}
  float seconds;
};
/// Resume in the first frame in which the condition holds; tested once per frame.
struct WaitUntil {
  explicit WaitUntil(std::function<bool()> until) : condition(std::move(until)) {}
  std::function<bool()> condition;
};
/// Resume at the end of this frame, after drawing.
struct WaitForEndOfFrame {};
/// Resume after the next physics step.
struct WaitForFixedUpdate {};

/// A cooperative routine: a C++20 coroutine that co_yields what it waits for (the structs above, or
/// another Routine to run nested until it ends). Move-only; a default-constructed Routine is null and
/// ends at once. Each routine carries its kind, the defining class name followed by the routine's name.
class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle handle) : handle_(handle) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  /// Runs the next step. True when the routine yielded a wait (see Current), false when it has ended.
  /// An exception thrown by the step comes out of here; the routine has ended then.
  bool MoveNext();
  bool IsNull() const { return !handle_; }
  bool Done() const { return !handle_ || handle_.done(); }
  /// What the last step yielded; valid after MoveNext returned true.
  struct YieldedValue;
  YieldedValue& Current();
  /// "ClassRoutine" for a routine defined as Class::Routine; "" for a null routine.
  const std::string& Kind() const;
  /// Replaces the kind, for routines written as lambdas or free functions.
  Routine&& WithKind(std::string kind) &&;
  /// Hands an exception to the routine: it is thrown at its current co_yield when it next resumes.
  void ThrowAtResume(std::exception_ptr error);

  /// Builds a kind from a function name as the compiler spells it.
  static std::string KindFromFunctionName(std::string_view functionName);
  /// The same for the name a source location gives, worked out once per function.
  static const std::string& KindOfFunction(const char* functionName);

 private:
  Handle handle_;
};

using YieldInstruction =
    std::variant<NextFrame, WaitForSeconds, WaitForSecondsRealtime, WaitUntil, WaitForEndOfFrame, WaitForFixedUpdate,
                 Routine>;

struct Routine::YieldedValue {
  YieldInstruction instruction;
};

struct Routine::promise_type {
  explicit promise_type(std::source_location location = std::source_location::current())
      : kind(KindOfFunction(location.function_name())) {}

  Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept { return {}; }
  void return_void() {}
  void unhandled_exception() { error = std::current_exception(); }

  struct YieldAwaiter {
    promise_type* promise;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Handle) const noexcept {}
    void await_resume() const {
      if (promise->resumeError) std::rethrow_exception(std::exchange(promise->resumeError, nullptr));
    }
  };

  template <class Instruction>
    requires std::is_constructible_v<YieldInstruction, Instruction&&>
  YieldAwaiter yield_value(Instruction&& instruction) {
    current.instruction = YieldInstruction(std::forward<Instruction>(instruction));
    return YieldAwaiter{this};
  }
  YieldAwaiter yield_value(std::nullptr_t) { return yield_value(NextFrame{}); }

  YieldedValue current;
  std::string kind;
  std::exception_ptr error;
  std::exception_ptr resumeError;
};

}  // namespace engine
