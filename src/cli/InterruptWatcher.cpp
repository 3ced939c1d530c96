/*
 * Blocks SIGINT, SIGTERM and SIGHUP for the lifetime of the object and hands them to a callback on
 * a polling thread. The constructor blocks the signals, watch starts the thread that takes them
 * with sigtimedwait, stop raises a flag and joins the thread, and the destructor stops it and
 * restores the previous mask.
 */
#include "InterruptWatcher.h"

#include <ctime>
#include <pthread.h>
#include <utility>

namespace kt57::cli {
namespace {

// How often the watcher looks whether it should stop.
constexpr timespec kStopCheck{0, 50'000'000};
// Used for the final drain, which collects signals already pending without waiting.
constexpr timespec kNoWait{0, 0};

} // namespace

InterruptWatcher::InterruptWatcher()
{
    sigemptyset(&m_signals);
    sigaddset(&m_signals, SIGINT);
    sigaddset(&m_signals, SIGTERM);
    sigaddset(&m_signals, SIGHUP);
    // The previous mask is saved so the destructor puts back exactly what was blocked before,
    // rather than unblocking everything.
    pthread_sigmask(SIG_BLOCK, &m_signals, &m_previousMask);
}

InterruptWatcher::~InterruptWatcher()
{
    stop();
    pthread_sigmask(SIG_SETMASK, &m_previousMask, nullptr);
}

void InterruptWatcher::watch(std::function<void()> onInterrupt)
{
    // Calling watch again first ends the running thread, so only one thread ever calls
    // m_onInterrupt.
    stop();
    m_onInterrupt = std::move(onInterrupt);
    m_stopping = false;
    m_thread = std::thread([this] {
        while (!m_stopping) {
            // Each wait lasts at most 50 ms, which bounds how long stop waits for the loop to see
            // m_stopping.
            if (sigtimedwait(&m_signals, nullptr, &kStopCheck) > 0)
                m_onInterrupt();
        }
        // After stop, the signals still pending are taken without waiting and each is passed on.
        while (sigtimedwait(&m_signals, nullptr, &kNoWait) > 0)
            m_onInterrupt();
    });
}

void InterruptWatcher::stop()
{
    if (!m_thread.joinable())
        return;
    m_stopping = true;
    m_thread.join();
}

} // namespace kt57::cli
