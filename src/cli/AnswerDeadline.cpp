/*
 * A thread waits up to m_limit for answered(); if the limit passes first it sets m_expired and
 * calls `expire` with the lock released. stop() wakes that thread and joins it.
 */
#include "AnswerDeadline.h"

#include <utility>

namespace kt57::cli {

void AnswerDeadline::start(std::function<void()> expire)
{
    m_thread = std::thread([this, expire = std::move(expire)] {
        std::unique_lock lock(m_mutex);
        // The predicate counts an answered() call made before the wait began and ignores spurious
        // wakeups.
        if (m_ended.wait_for(lock, m_limit, [this] { return m_answered; }))
            return;
        m_expired = true;
        lock.unlock();
        expire();
    });
}

void AnswerDeadline::answered()
{
    {
        const std::lock_guard lock(m_mutex);
        m_answered = true;
    }
    m_ended.notify_all();
}

void AnswerDeadline::stop()
{
    answered();
    if (m_thread.joinable())
        m_thread.join();
}

} // namespace kt57::cli
