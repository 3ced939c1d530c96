#pragma once
// A simulated radio put into alignment mode over a real port on its pseudo-terminal, as the
// Align command leaves it for the Alignment dialog, with the image read from it.

#include "link/AlignCommands.h"
#include "link/PosixSerialDevice.h"
#include "model/Document.h"
#include "sim/SimulatedRadio.h"
#include "support/gui/GuiTestSupport.h"

#include <functional>

namespace kt57::test {

// The live commands' waits, skipped: the simulated radio answers at once.
class NoDelay final : public Delay {
public:
    void wait(std::chrono::milliseconds) override {}
};

class AlignRadio {
public:
    explicit AlignRadio(const MemoryImage& memory, const RadioBehaviour& behaviour = {});

    // Reads the radio into `data` and enters alignment mode; false if either failed.
    bool enterAlignment();
    // Polls the radio's status until `done` holds, keeping the UI thread's events running.
    bool waitFor(const std::function<bool(const RadioStatus&)>& done) const;

    SimulatedRadio radio;
    PosixSerialDevice device;
    CCommPort port;
    NoDelay delay;
    AlignLink link{port, delay};
    ImageData data;
};

} // namespace kt57::test
