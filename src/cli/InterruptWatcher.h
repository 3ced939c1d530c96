#pragma once
// Turns Ctrl+C (SIGINT), SIGTERM and SIGHUP into a call on an ordinary thread, so that a
// transfer can be cancelled the way the progress window's Cancel button does it.
//
// From construction to destruction the signals are blocked in the constructing thread, and so
// in every thread it starts meanwhile; a watcher thread takes them with sigtimedwait. Construct
// it before starting the threads that must not be interrupted.

#include <atomic>
#include <csignal>
#include <functional>
#include <thread>

namespace kt57::cli {

class InterruptWatcher {
public:
    InterruptWatcher();
    ~InterruptWatcher();  // stops watching and unblocks the signals
    InterruptWatcher(const InterruptWatcher&) = delete;
    InterruptWatcher& operator=(const InterruptWatcher&) = delete;

    // Calls `onInterrupt` on the watcher thread for every signal that comes, including one that
    // came since construction.
    void watch(std::function<void()> onInterrupt);
    // Stops the watcher thread; a signal that came just before is still passed on.
    void stop();

private:
    sigset_t m_signals{};
    sigset_t m_previousMask{};
    std::function<void()> m_onInterrupt;
    std::atomic<bool> m_stopping{false};
    std::thread m_thread;
};

} // namespace kt57::cli
