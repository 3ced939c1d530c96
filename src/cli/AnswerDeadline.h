#pragma once
// Gives up on a radio that does not start answering in time: `kt57 upload --wait SECONDS`.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace kt57::cli {

class AnswerDeadline {
public:
    explicit AnswerDeadline(std::chrono::seconds limit) : m_limit(limit) {}
    ~AnswerDeadline() { stop(); }
    AnswerDeadline(const AnswerDeadline&) = delete;
    AnswerDeadline& operator=(const AnswerDeadline&) = delete;

    // Starts the clock: unless answered() or stop() comes within the limit, `expire` runs once,
    // on the deadline's own thread.
    void start(std::function<void()> expire);
    // The radio has answered; from any thread, also before start().
    void answered();
    // Stops the clock and waits until `expire` has returned, if it runs.
    void stop();
    bool expired() const { return m_expired; }

private:
    std::chrono::seconds m_limit;
    std::mutex m_mutex;
    std::condition_variable m_ended;
    bool m_answered = false;
    std::atomic<bool> m_expired{false};
    std::thread m_thread;
};

} // namespace kt57::cli
