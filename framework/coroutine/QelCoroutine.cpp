/*
 * Drives a caller's routine from inside a wrapper routine, so that a stop, a failure, a lost owner
 * and a normal end all leave through the same exit. Start hands the wrapper to the worker; each
 * pass checks the running flag and the owner, advances the inner routine by one step and yields
 * its instruction onward. Stop only sets flags, which the wrapper reads when it next resumes.
 */
#include "framework/coroutine/QelCoroutine.h"

#include <exception>

#include "engine/base/ExceptionText.h"
#include "engine/base/Log.h"
#include "framework/coroutine/CoroutineController.h"
#include "framework/coroutine/CoroutineWorker.h"

namespace Qelvane::Plugins::QelCoroutine {

QelCoroutine::QelCoroutine(std::string key, engine::Routine routine, FinishedCallback callback, engine::Handle owner)
    : Callback(std::move(callback)), Key(std::move(key)), routine_(std::move(routine)), owner_(owner) {}

void QelCoroutine::Start() {
  running_ = true;
  // The wrapper receives shared ownership of this handle, so dropping it from the registry cannot
  // free it mid-run. The object must therefore already be held by a shared_ptr.
  CoroutineWorker::Instance().StartRoutine(CallWrapper(shared_from_this()));
}

void QelCoroutine::Stop() {
  running_ = false;
  stopped_ = true;
}

bool QelCoroutine::OwnerGone() const { return !owner_.IsNull() && !engine::IsLive(owner_); }

engine::Routine QelCoroutine::CallWrapper(std::shared_ptr<QelCoroutine> self) {
  co_yield engine::NextFrame{};
  std::exception_ptr failure;
  bool ownerGone = false;
  while (self->running_) {
    if (self->OwnerGone()) {
      ownerGone = true;
      break;
    }
    bool yielded = false;
    try {
      yielded = self->routine_.MoveNext();
    } catch (...) {
      failure = std::current_exception();
    }
    if (failure) break;
    if (!yielded) {
      self->running_ = false;
      break;
    }
    try {
      // A failure thrown at the yield ends the routine the same way as one thrown by its own step.
      co_yield std::move(self->routine_.Current().instruction);
    } catch (...) {
      failure = std::current_exception();
    }
    if (failure) break;
  }
  if (failure || ownerGone) {
    // Such a routine ends as stopped and gives its key back, so the key can be used again.
    if (failure)
      engine::Log::Error("Coroutine failed and was stopped! Key: " + self->Key + " (" + engine::ExceptionText(failure) + ")");
    self->running_ = false;
    self->stopped_ = true;
    CoroutineController::ReleaseEndedAsStopped(*self);
  }
  if (self->Callback && !ownerGone) self->Callback(self->stopped_);
  // Raised for a lost owner too, although the callback is skipped then.
  self->finished_.Raise(*self, self->stopped_);
}

}  // namespace Qelvane::Plugins::QelCoroutine
