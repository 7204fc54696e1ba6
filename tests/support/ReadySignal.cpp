/*
 * Wraps a pipe whose two ends are inherited through fork, so the object must be created before
 * forking. Each process closes its own copies.
 */
#include "tests/support/ReadySignal.h"

#include <poll.h>
#include <unistd.h>

namespace testing_support {

ReadySignal::ReadySignal() {
  int fds[2];
  if (pipe(fds) == 0) {
    read_ = fds[0];
    write_ = fds[1];
  }
}

ReadySignal::~ReadySignal() {
  if (read_ >= 0) close(read_);
  if (write_ >= 0) close(write_);
}

void ReadySignal::Notify() {
  if (notified_ || write_ < 0) return;
  notified_ = true;
  const char byte = 1;
  (void)!write(write_, &byte, 1);
}

bool ReadySignal::Wait(int timeoutMs) {
  if (read_ < 0) return false;
  pollfd entry{read_, POLLIN, 0};
  if (poll(&entry, 1, timeoutMs) <= 0) return false;
  char byte = 0;
  // Takes the byte out, so one Notify satisfies one Wait.
  return read(read_, &byte, 1) == 1;
}

}  // namespace testing_support
