#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace Qelvane::Plugins::QelCoroutine {

class QelCoroutine;

/// The hidden object every registry routine runs on. Made on first use as "_CoroutineWorker", kept
/// across scene loads and never destroyed while the engine runs; when the engine shuts down, the
/// registry is emptied with it, since none of its routines can run any more.
class CoroutineWorker final : public engine::Component {
 public:
  static CoroutineWorker& Instance();

  /// Mirror of the registry's keys, for inspection.
  const std::vector<std::string>& ActiveCoroutines() const { return activeCoroutines_; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void OnCoroutineStarted(QelCoroutine& coroutine);
  void OnCoroutineFinished(QelCoroutine& coroutine, bool stopped);

  std::vector<std::string> activeCoroutines_;
};

}  // namespace Qelvane::Plugins::QelCoroutine
