// What the radio's side of the cable delivers, fed through the fake serial device to the
// routines that listen to it: the read of an image, the replies to a write, the step into
// alignment mode, and the replies to live alignment commands. Every routine ends and never
// touches a byte outside its buffer; a clone routine either succeeds without a message or fails
// with exactly the one message that says why, and a live command takes only a whole reply.
//
// The input's first byte chooses the routine; the rest is the line. 0xFF escapes: the byte after
// it gives 0xFF itself, a silence, a line error, a failed read or a hang-up. The line hangs up
// after the input, so that every wait for the radio ends.

#include "FuzzCheck.h"
#include "link/AlignCommands.h"
#include "link/support/CloneBench.h"
#include "link/support/RadioScript.h"
#include "model/Strings.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

using namespace kt57;

namespace {

constexpr std::uint8_t kEscape = 0xFF;

void queueLine(FakeSerialDevice& device, const std::uint8_t* data, std::size_t size)
{
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] != kEscape || i + 1 == size) {
            device.queueBytes({data[i]});
            continue;
        }
        switch (data[++i] % 5) {
        case 0:
            device.queueBytes({kEscape});
            break;
        case 1:
            device.queueSilence();
            break;
        case 2:
            device.queueLineError();
            break;
        case 3:
            device.queueReadFailure();
            break;
        case 4:
            device.queueHangUp();
            break;
        }
    }
    device.queueHangUp();
}

// Consecutive progress steps 1, 2, ... n for the blocks that were taken.
bool stepsCountUp(const std::vector<int>& steps, int counter)
{
    for (std::size_t i = 0; i < steps.size(); ++i)
        if (steps[i] != static_cast<int>(i) + 1)
            return false;
    return static_cast<int>(steps.size()) == counter;
}

bool oneMessageOf(const RecordingWindow& window, const std::set<int>& ids)
{
    return window.messages.size() == 1 && ids.count(window.messages.front().stringId) == 1;
}

void checkRead(CloneBench& bench)
{
    // On the heap at its exact size, so that a byte stored past it is caught.
    const auto image = std::make_unique<MemoryImage>();
    TransferContext context{bench.link, 0, 0, image.get()};
    const bool read = ReceiveImage(context);
    FUZZ_CHECK(stepsCountUp(bench.window.steps, context.counter));

    const std::vector<std::uint8_t> written = bench.device.written();
    const auto acks = std::count(written.begin(), written.end(), radio::kAck);
    if (read) {
        FUZZ_CHECK(bench.window.messages.empty());
        FUZZ_CHECK(acks == context.counter);
        FUZZ_CHECK(std::count(written.begin(), written.end(), radio::kNak) == 0);
        return;
    }
    FUZZ_CHECK(oneMessageOf(bench.window, {str::Timeout4, str::CommunicationError, str::BccError,
                                           str::CheckLead}));
    if (bench.window.messages.front().stringId == str::BccError)
        FUZZ_CHECK(!written.empty() && written.back() == radio::kNak);
}

void checkWrite(CloneBench& bench)
{
    const auto image = std::make_unique<MemoryImage>(radio::patternImage(7));
    TransferContext context{bench.link, 0, 0, image.get()};
    const bool sent = SendImage(context);
    FUZZ_CHECK(*image == radio::patternImage(7));
    FUZZ_CHECK(stepsCountUp(bench.window.steps, context.counter));
    if (sent) {
        FUZZ_CHECK(bench.window.messages.empty() && context.counter == 32);
        FUZZ_CHECK(bench.device.written() == radio::writeStream(*image, 0x21));
        return;
    }
    FUZZ_CHECK(oneMessageOf(bench.window, {str::Timeout4, str::CommunicationError, str::BccError}));
}

void checkAlignmentEntry(CloneBench& bench)
{
    if (EnterAlignmentMode(bench.link))
        FUZZ_CHECK(bench.window.messages.empty());
    else
        FUZZ_CHECK(bench.window.messages.empty() || oneMessageOf(bench.window, {str::CheckLead}));
}

// The six live readings, then a word of the adjustment memory.
void checkAlignmentReplies(CloneBench& bench)
{
    const AlignLink link{bench.port, bench.delay};
    std::vector<std::uint8_t> readings;
    if (ReadLiveReadings(link, readings))
        FUZZ_CHECK(readings.size() < 255);
    std::uint16_t value = 0;
    ReadAdjustmentWord(link, 35, value);
    FUZZ_CHECK(bench.window.messages.empty());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    CloneBench bench;
    queueLine(bench.device, data + 1, size - 1);
    switch (data[0] % 4) {
    case 0:
        checkRead(bench);
        break;
    case 1:
        checkWrite(bench);
        break;
    case 2:
        checkAlignmentEntry(bench);
        break;
    case 3:
        checkAlignmentReplies(bench);
        break;
    }
    return 0;
}
