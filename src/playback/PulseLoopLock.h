#pragma once
// Holds the lock of a PulseAudio threaded main loop for a scope: every call
// into a context or stream from outside the loop's own thread needs it.

#include <pulse/thread-mainloop.h>

namespace tavio {

class PulseLoopLock {
 public:
  explicit PulseLoopLock(pa_threaded_mainloop* loop) : loop_(loop) { pa_threaded_mainloop_lock(loop_); }
  ~PulseLoopLock() { pa_threaded_mainloop_unlock(loop_); }
  PulseLoopLock(const PulseLoopLock&) = delete;
  PulseLoopLock& operator=(const PulseLoopLock&) = delete;

 private:
  pa_threaded_mainloop* loop_;
};

}  // namespace tavio
