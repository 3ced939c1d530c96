/*
 * Sets up a simulated radio on its pseudo-terminal and a real serial port opened on the device
 * path it reports. enterAlignment does what the Align command does before its dialog: it reads the
 * image into data, sends the entry into alignment mode, decodes the image, and waits until the
 * simulator reports alignment mode. waitFor polls the simulator's status with the UI event loop
 * running, for at most kWaitLimitMs.
 */
#include "AlignRadio.h"

#include "link/CloneProtocol.h"

#include <QTest>

#include <gtest/gtest.h>

namespace kt57::test {

namespace {

SimulatorOptions optionsFor(const MemoryImage& memory, const RadioBehaviour& behaviour)
{
    SimulatorOptions options;
    options.memory = memory;
    options.radio = behaviour;
    return options;
}

// The entry read's progress window: nothing to show.
class QuietWindow final : public TransferObserver {
public:
    // Any message fails the test, but the answer Ok lets the transfer go on.
    Answer show(const Message& message) override
    {
        ADD_FAILURE() << "message during the alignment entry: " << message.text;
        return Answer::Ok;
    }
    void setRange(int) override {}
    void step(int) override {}
    void notice(int) override {}
    void caption(int) override {}
    void done() override {}
};

} // namespace

AlignRadio::AlignRadio(const MemoryImage& memory, const RadioBehaviour& behaviour)
    : radio(optionsFor(memory, behaviour)), port(device, [this](int) { return radio.devicePath(); })
{
    std::string error;
    EXPECT_TRUE(radio.start(error)) << error;
}

bool AlignRadio::enterAlignment()
{
    if (!port.OpenForTransfer(1))
        return false;
    CancelRequest cancel;
    QuietWindow window;
    const CloneLink clone{port, delay, cancel, window};
    TransferContext context{clone, 0, 0, &data.image};
    // The entry command is sent only if the read succeeded. unpackImage runs either way, so data
    // reflects whatever was read.
    const bool entered = ReceiveImage(context) && EnterAlignmentMode(clone);
    unpackImage(data);
    return entered && waitFor([](const RadioStatus& status) { return status.inAlignment; });
}

bool AlignRadio::waitFor(const std::function<bool(const RadioStatus&)>& done) const
{
    return QTest::qWaitFor([&] { return done(radio.status()); }, kWaitLimitMs);
}

} // namespace kt57::test
