/*
 * Runs a RadioResponder on a pseudo-terminal from one background thread. serve polls the line and
 * an eventfd, feeds each received byte to the responder, paces the answers out at the configured
 * speed and logs the resulting events. Callers of memory() and status() on other threads share the
 * responder, so every use of it holds m_mutex. stop signals the eventfd and joins the thread; with
 * once set, serving also ends by itself shortly after the first completed session.
 */
#include "SimulatedRadio.h"

#include "ImageFile.h"
#include "LinePacer.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <poll.h>
#include <utility>
#include <sys/eventfd.h>
#include <unistd.h>

namespace kt57 {

namespace {

// While no program holds the device open, how often to look whether one has opened it.
constexpr std::chrono::milliseconds kReopenCheck{20};
// After the last session, time for the program to take the last answer before the line goes.
constexpr std::chrono::milliseconds kLastAnswerGrace{1000};

// Gives the poll timeout in milliseconds: the time left to the deadline rounded up (3.2 ms gives
// 4) so poll does not wake just early and spin, and never below 0. While hung up it is at most
// kReopenCheck, and -1 means no limit.
int pollTimeout(std::optional<SimClock::time_point> deadline, bool hungUp)
{
    std::optional<std::chrono::milliseconds> wait;
    if (deadline)
        wait = std::max(std::chrono::milliseconds(0),
                        std::chrono::ceil<std::chrono::milliseconds>(*deadline - SimClock::now()));
    if (hungUp)
        wait = wait ? std::min(*wait, kReopenCheck) : kReopenCheck;
    return wait ? static_cast<int>(wait->count()) : -1;
}

std::string hexWord(std::uint16_t value)
{
    // Eight chars fit "0x", four hex digits and the terminator; 2879 gives "0x0B3F".
    char text[8];
    std::snprintf(text, sizeof text, "0x%04X", value);
    return text;
}

bool stillHungUp(int fd)
{
    // The line counts as still hung up only when it shows POLLHUP with no input waiting, so data
    // from a newly opened device ends the hung-up wait.
    pollfd probe{fd, POLLIN, 0};
    ::poll(&probe, 1, 0);
    return (probe.revents & POLLHUP) && !(probe.revents & POLLIN);
}

} // namespace

SimulatedRadio::SimulatedRadio(SimulatorOptions options)
    : m_options(std::move(options)), m_radio(m_options.memory, m_options.radio)
{
}

SimulatedRadio::~SimulatedRadio()
{
    stop();
    if (m_wakeUp >= 0)
        ::close(m_wakeUp);
}

bool SimulatedRadio::start(std::string& error)
{
    if (!m_line.open(error))
        return false;
    m_wakeUp = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (m_wakeUp < 0) {
        error = std::string("cannot create an event descriptor: ") + std::strerror(errno);
        return false;
    }
    // The thread starts last, so serve always finds an open line and a valid m_wakeUp.
    m_thread = std::thread([this] { serve(); });
    return true;
}

void SimulatedRadio::stop()
{
    // With no running thread there is nothing to signal. After join the thread is no longer
    // joinable, so the destructor's call after an explicit stop returns here.
    if (!m_thread.joinable())
        return;
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t n = ::write(m_wakeUp, &one, sizeof one);
    m_thread.join();
}

MemoryImage SimulatedRadio::memory() const
{
    std::lock_guard lock(m_mutex);
    return m_radio.memory();
}

RadioStatus SimulatedRadio::status() const
{
    std::lock_guard lock(m_mutex);
    return m_radio.status();
}

void SimulatedRadio::serve()
{
    LinePacer pacer(m_options.baud);
    std::array<std::uint8_t, 256> input{};
    bool hungUp = false;
    std::optional<SimClock::time_point> lingerUntil;

    for (;;) {
        std::optional<SimClock::time_point> deadline;
        {
            std::lock_guard lock(m_mutex);
            deadline = m_radio.deadline();
        }
        if (lingerUntil)
            deadline = deadline ? std::min(*deadline, *lingerUntil) : *lingerUntil;

        pollfd fds[2] = {{m_wakeUp, POLLIN, 0}, {m_line.fd(), POLLIN, 0}};
        ::poll(fds, hungUp ? 1 : 2, pollTimeout(deadline, hungUp));
        if (fds[0].revents & POLLIN)
            break;
        if (hungUp)
            hungUp = stillHungUp(m_line.fd());

        Bytes output;
        std::vector<RadioEvent> events;
        auto take = [&](const Reaction& reaction) {
            output.insert(output.end(), reaction.answer.begin(), reaction.answer.end());
            events.insert(events.end(), reaction.events.begin(), reaction.events.end());
        };
        if (!hungUp) {
            const PseudoTerminal::ReadResult read = m_line.read(input);
            const SimClock::time_point now = SimClock::now();
            std::lock_guard lock(m_mutex);
            // Time-outs that ran out while this thread slept come before the bytes that woke it.
            take(m_radio.expire(now));
            for (std::size_t i = 0; i < read.count; ++i) {
                // Each echoed byte goes out before the radio's answer to it, as on a cable whose
                // receive line is tied to transmit.
                if (m_options.echo)
                    output.push_back(input[i]);
                take(m_radio.receive(input[i], now));
            }
            if (read.hungUp) {
                hungUp = true;
                take(m_radio.lineClosed());
            }
        }
        {
            std::lock_guard lock(m_mutex);
            // This catches deadlines that ran out while hung up, when the read block above was
            // skipped.
            take(m_radio.expire(SimClock::now()));
        }
        pacer.send(m_line, output);
        // handle must run with m_mutex released, since it calls memory() and status(), which lock
        // it again.
        const bool sessionCompleted = handle(events);

        // lingerUntil is set once, at the first completed session. Serving then ends when the
        // program closes the line or the grace runs out.
        if (m_options.once && sessionCompleted && !lingerUntil)
            lingerUntil = SimClock::now() + kLastAnswerGrace;
        if (lingerUntil && (hungUp || SimClock::now() >= *lingerUntil))
            break;
    }
    m_finished = true;
}

bool SimulatedRadio::handle(const std::vector<RadioEvent>& events)
{
    bool sessionCompleted = false;
    for (RadioEvent event : events) {
        switch (event) {
        case RadioEvent::ReadCompleted:
            log("read of the whole memory completed");
            break;
        case RadioEvent::WriteStored: {
            log("write completed: memory replaced");
            if (m_options.savePath.empty())
                break;
            std::string error;
            // memory() takes a fresh copy under the lock, and the file is rewritten after every
            // stored write.
            if (saveRadioMemory(m_options.savePath, memory(), error))
                log("memory saved to " + m_options.savePath);
            else
                log("memory not saved: " + error);
            break;
        }
        case RadioEvent::WriteFailed:
            log("write ended early: memory unchanged");
            break;
        case RadioEvent::AlignmentEntered:
            log("alignment mode entered");
            break;
        case RadioEvent::AlignmentLeft:
            log("alignment mode left");
            break;
        case RadioEvent::ChannelTuned:
            // Channel numbers are logged counting from one.
            log("tuned to MR channel " + std::to_string(status().alignment.tunedChannel + 1));
            break;
        case RadioEvent::TransmitterOn:
            log("transmitter on");
            break;
        case RadioEvent::TransmitterOff:
            log("transmitter off");
            break;
        case RadioEvent::WordWritten: {
            const AlignmentStatus alignment = status().alignment;
            log("adjustment word " + std::to_string(alignment.lastWordAddress) + " written: " +
                hexWord(alignment.lastWordValue));
            break;
        }
        case RadioEvent::SessionCompleted:
            sessionCompleted = true;
            break;
        }
    }
    return sessionCompleted;
}

void SimulatedRadio::log(const std::string& line) const
{
    if (m_options.log)
        m_options.log(line);
}

} // namespace kt57
