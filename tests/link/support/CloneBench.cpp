/*
 * Implements the bench's fakes: a delay and a progress window that only record what they are
 * given, and a bench that wires an echoing fake line to a port opened on COM 3. Hooks request a
 * cancel at a chosen step or wait, and a time limit guards routines that must end by themselves.
 */
#include "CloneBench.h"

#include <gtest/gtest.h>

#include <future>

namespace kt57 {

void RecordingDelay::wait(std::chrono::milliseconds duration)
{
    waits.push_back(duration);
    if (onWait)
        onWait(duration);
}

Answer RecordingWindow::show(const Message& message)
{
    messages.push_back(message);
    // Ok-only messages are answered at once without using a scripted answer. Questions take the
    // next answer, or Yes once the script runs out.
    if (message.buttons == Buttons::Ok)
        return Answer::Ok;
    return m_nextAnswer < answers.size() ? answers[m_nextAnswer++] : Answer::Yes;
}

void RecordingWindow::step(int blocksDone)
{
    steps.push_back(blocksDone);
    if (onStep)
        onStep(blocksDone);
}

void RecordingWindow::notice(int stringId)
{
    notices.push_back(stringId);
    if (onNotice)
        onNotice();
}

std::vector<int> RecordingWindow::messageIds() const
{
    std::vector<int> ids;
    for (const Message& message : messages)
        ids.push_back(message.stringId);
    return ids;
}

CloneBench::CloneBench()
    : port(device, [](int comPort) { return "/dev/ttyFAKE" + std::to_string(comPort); })
{
    device.setEcho(true);
    port.OpenForTransfer(kComPort);
    // Clears the open from the log so tests see only the routine's own activity.
    device.clearLog();
}

void CloneBench::cancelAtStep(int blocksDone)
{
    window.onStep = [this, blocksDone](int step) {
        if (step == blocksDone)
            cancel.request();
    };
}

void CloneBench::cancelAtWait(std::chrono::milliseconds duration)
{
    // asked lives in the mutable lambda, so only the first wait of that length cancels.
    delay.onWait = [this, duration, asked = false](std::chrono::milliseconds waited) mutable {
        if (!asked && waited == duration) {
            asked = true;
            cancel.request();
        }
    };
}

bool endsByItself(CancelRequest& cancel, const std::function<bool()>& routine)
{
    auto result = std::async(std::launch::async, routine);
    if (result.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
        ADD_FAILURE() << "the routine kept going until it was cancelled";
        cancel.request();
    }
    // After a timeout, the cancel request lets the routine finish. get then waits for it, returns
    // its result and rethrows any exception it threw.
    return result.get();
}

} // namespace kt57
