#pragma once
// Where the link layer waits. Protocol code never sleeps by itself, so tests can run at full
// speed and check every wait.

#include <chrono>

namespace kt57 {

class Delay {
public:
    virtual ~Delay() = default;
    virtual void wait(std::chrono::milliseconds duration) = 0;
};

// Really sleeps.
class SleepDelay final : public Delay {
public:
    void wait(std::chrono::milliseconds duration) override;
};

} // namespace kt57
