#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "engine/routine/Routine.h"

namespace Qelvane::Plugins::QelCoroutine {

/// Completion callback of a registered routine: true when it was stopped, false when it ran to its end.
using FinishedCallback = std::function<void(bool stopped)>;

/// The handle of one routine registered under a key. It lives as long as the registry or its wrapper
/// routine holds it.
class QelCoroutine : public std::enable_shared_from_this<QelCoroutine> {
 public:
  /// owner, when given, binds the routine to a component: once it is destroyed, the routine ends as
  /// stopped and its callback is skipped.
  QelCoroutine(std::string key, engine::Routine routine, FinishedCallback callback, engine::Handle owner = {});

  /// Raised by the wrapper after Callback, with the stopped flag.
  engine::EventView<QelCoroutine&, bool> Finished() { return finished_.View(); }

  /// True from Start until the routine ends or is stopped.
  bool Running() const { return running_; }
  bool Stopped() const { return stopped_; }
  /// Hands the wrapper to the worker's runner; the wrapped routine's first step runs one frame later.
  void Start();
  /// Marks the routine stopped; the wrapper notices when it next resumes.
  void Stop();

  FinishedCallback Callback;
  std::string Key;

 private:
  static engine::Routine CallWrapper(std::shared_ptr<QelCoroutine> self);
  bool OwnerGone() const;

  engine::Event<QelCoroutine&, bool> finished_;
  engine::Routine routine_;
  engine::Handle owner_;
  bool running_ = false;
  bool stopped_ = false;
};

}  // namespace Qelvane::Plugins::QelCoroutine
