#pragma once
// A cancel request from the progress window to the worker thread. The worker polls it at its
// check points; taking it consumes it, as taking a message out of a queue would.

#include <atomic>

namespace kt57 {

class CancelRequest {
public:
    void request() { m_pending.store(true); }
    bool take() { return m_pending.exchange(false); }

private:
    std::atomic<bool> m_pending{false};
};

} // namespace kt57
