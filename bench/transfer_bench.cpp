// A whole Upload and a whole Download against the simulated radio paced like a 9600-baud line,
// each measured against the least time the protocol itself allows.
//
// The least time is the line time of the bytes on the critical path plus the fixed waits.
// Every byte costs its line time once, 10 bits at 9600 baud: a byte the program sends and its
// echo are the same signal on the single-wire cable (the simulator sends nothing on the program's
// own write and paces the echo instead), and every byte the radio sends. Left out are only the
// bytes that travel while the program is waiting anyway: the rest of the first read block, which
// the radio sends at once while the program waits 150 ms and then 1000 ms, and the radio's
// acknowledgement of a written block, which arrives within the 10 ms wait that follows it.
//
// Read (Upload, and the first half of a Download):
//   'p' and the first header byte                 2 bytes, then 150 + 1000 ms
//   31 times: ACK (its echo) and the next block   31 x (1 + 132) bytes
//   the last ACK                                  1 byte
//   = 1150 ms + 4126 bytes
// Write (the second half of a Download), after a 300 ms wait:
//   0x60                                          1 byte, then 100 ms
//   32 times: header, L, number, 128 data, sum    32 x 132 bytes, then 10 + 50 ms
//   = 2020 ms + 4225 bytes

#include "link/PosixSerialDevice.h"
#include "link/TransferSession.h"
#include "model/ProgramState.h"
#include "model/Strings.h"
#include "sim/SimulatedRadio.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

namespace {

using namespace std::chrono_literals;
using Milliseconds = std::chrono::duration<double, std::milli>;

constexpr int kBaud = 9600;
constexpr Milliseconds kByteTime{10'000.0 / kBaud};

constexpr int kReadBytes = 2 + 31 * (1 + 132) + 1;
constexpr auto kReadWaits = 150ms + 1000ms;
constexpr int kWriteBytes = 1 + 32 * 132;
constexpr auto kWriteWaits = 300ms + 100ms + 32 * (10ms + 50ms);

constexpr Milliseconds kUploadMinimum = kReadWaits + kReadBytes * kByteTime;
constexpr Milliseconds kDownloadMinimum = kReadWaits + kWriteWaits + (kReadBytes + kWriteBytes) * kByteTime;

// The progress window: nobody watches; it only notes whether the completion message came.
class CompletionWindow final : public kt57::TransferObserver {
public:
    explicit CompletionWindow(int completionId) : m_completionId(completionId) {}

    kt57::Answer show(const kt57::Message& message) override
    {
        m_completed = m_completed || message.stringId == m_completionId;
        return kt57::Answer::Yes;
    }
    void setRange(int) override {}
    void step(int) override {}
    void notice(int) override {}
    void caption(int) override {}
    void done() override {}

    bool completed() const { return m_completed; }

private:
    int m_completionId;
    bool m_completed = false;
};

// Runs one transfer against a fresh paced radio; the time is that of the transfer alone.
void Transfer(benchmark::State& state, kt57::TransferKind kind, Milliseconds minimum)
{
    kt57::resetProgramState();
    const int completionId =
        kind == kt57::TransferKind::Upload ? kt57::str::UploadCompleted : kt57::str::DownloadCompleted;
    double ratioSum = 0;
    for (auto _ : state) {
        kt57::SimulatorOptions options;
        options.baud = kBaud;
        kt57::SimulatedRadio radio(options);
        std::string error;
        if (!radio.start(error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        kt57::ImageData document;
        document.image = kt57::defaultImage();
        kt57::unpackImage(document);
        kt57::PosixSerialDevice device;
        const std::string path = radio.devicePath();
        const kt57::PortSupply ports{nullptr, [&] {
                                         return std::make_unique<kt57::CCommPort>(
                                             device, [path](int) { return path; });
                                     }};
        kt57::SleepDelay delay;
        CompletionWindow window(completionId);

        const auto start = std::chrono::steady_clock::now();
        {
            kt57::TransferSession session(kind, document, ports, delay, window);
            session.finish();
        }
        const Milliseconds elapsed = std::chrono::steady_clock::now() - start;
        if (!window.completed()) {
            state.SkipWithError("the transfer did not complete");
            break;
        }
        state.SetIterationTime(elapsed.count() / 1000.0);
        ratioSum += elapsed / minimum;
    }
    state.counters["minimum_ms"] = minimum.count();
    state.counters["ratio"] = benchmark::Counter(ratioSum, benchmark::Counter::kAvgIterations);
}

void Upload(benchmark::State& state)
{
    Transfer(state, kt57::TransferKind::Upload, kUploadMinimum);
}

void Download(benchmark::State& state)
{
    Transfer(state, kt57::TransferKind::Download, kDownloadMinimum);
}

BENCHMARK(Upload)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Download)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
