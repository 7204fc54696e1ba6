#pragma once

namespace testing_support {

/// A one-byte pipe from a forked child to its parent: the child says it is up, the parent waits for
/// that before it starts timing, so a loaded machine cannot make every kill land before any work.
class ReadySignal {
 public:
  ReadySignal();
  ~ReadySignal();
  ReadySignal(const ReadySignal&) = delete;
  ReadySignal& operator=(const ReadySignal&) = delete;

  /// In the child: reports that it is up (once; later calls do nothing).
  void Notify();
  /// In the parent: waits up to timeoutMs for the child; false when it never said so.
  bool Wait(int timeoutMs);

 private:
  int read_ = -1;
  int write_ = -1;
  bool notified_ = false;
};

}  // namespace testing_support
