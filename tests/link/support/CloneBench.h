#pragma once
// Everything a clone routine or transfer worker talks to, faked: a scripted line with the
// cable's echo, a port on it, waits that are only written down, a cancel request, and a
// progress window that records what it is told and answers questions from a script.

#include "FakeSerialDevice.h"
#include "RadioScript.h"

#include "link/CloneProtocol.h"

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace kt57 {

class RecordingDelay final : public Delay {
public:
    void wait(std::chrono::milliseconds duration) override;

    std::vector<std::chrono::milliseconds> waits;
    std::function<void(std::chrono::milliseconds)> onWait;
};

class RecordingWindow final : public TransferObserver {
public:
    Answer show(const Message& message) override;
    void setRange(int blocks) override { ranges.push_back(blocks); }
    void step(int blocksDone) override;
    void notice(int stringId) override;
    void caption(int stringId) override { captions.push_back(stringId); }
    void done() override { ++doneCalls; }

    std::vector<int> messageIds() const;

    std::vector<Message> messages;
    std::vector<Answer> answers;  // given to questions in turn; Yes once they run out
    std::vector<int> ranges;
    std::vector<int> steps;
    std::vector<int> notices;
    std::vector<int> captions;
    int doneCalls = 0;
    std::function<void(int)> onStep;
    std::function<void()> onNotice;

private:
    std::size_t m_nextAnswer = 0;
};

struct CloneBench {
    static constexpr int kComPort = 3;

    CloneBench();

    // Asks for a cancel when the window reaches `blocksDone`.
    void cancelAtStep(int blocksDone);
    // Asks for a cancel at the first wait of `duration`.
    void cancelAtWait(std::chrono::milliseconds duration);

    FakeSerialDevice device;
    CCommPort port;
    RecordingDelay delay;
    CancelRequest cancel;
    RecordingWindow window;
    CloneLink link{port, delay, cancel, window};
};

// Runs `routine`; if it is still running after a generous limit, asks it to cancel, records a
// failure and waits for it. Guards the tests of loops that must end by themselves.
bool endsByItself(CancelRequest& cancel, const std::function<bool()>& routine);

} // namespace kt57
