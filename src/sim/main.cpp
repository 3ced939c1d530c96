// kt57sim: a simulated SKY-410 radio and programming cable on a pseudo-terminal, for trying the
// programming software without a radio.

#include "sim/CommandLine.h"
#include "sim/DeviceLink.h"
#include "sim/ImageFile.h"
#include "sim/SimulatedRadio.h"

#include <csignal>
#include <cstdio>
#include <ctime>

namespace {

void printLine(const std::string& line)
{
    std::printf("kt57sim: %s\n", line.c_str());
    std::fflush(stdout);
}

// Waits for SIGINT, SIGTERM or SIGHUP, or for the radio to end serving by itself.
void waitForEnd(const sigset_t& endSignals, const kt57::SimulatedRadio& radio)
{
    const timespec interval{0, 100'000'000};
    while (!radio.finished() && ::sigtimedwait(&endSignals, nullptr, &interval) < 0) {
    }
}

} // namespace

int main(int argc, char** argv)
{
    std::string error;
    const auto line = kt57::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!line) {
        std::fprintf(stderr, "kt57sim: %s\n\n%s", error.c_str(), kt57::usageText().c_str());
        return 2;
    }
    if (line->help) {
        std::fputs(kt57::usageText().c_str(), stdout);
        return 0;
    }

    kt57::SimulatorOptions options = line->options;
    if (!line->imagePath.empty() && !kt57::loadRadioMemory(line->imagePath, options.memory, error)) {
        std::fprintf(stderr, "kt57sim: %s\n", error.c_str());
        return 1;
    }
    options.log = printLine;

    // A closed stdout must not end the program before it has removed its link.
    std::signal(SIGPIPE, SIG_IGN);
    // Signals are taken by waitForEnd; the serving thread inherits the blocked mask.
    sigset_t endSignals;
    sigemptyset(&endSignals);
    sigaddset(&endSignals, SIGINT);
    sigaddset(&endSignals, SIGTERM);
    sigaddset(&endSignals, SIGHUP);
    pthread_sigmask(SIG_BLOCK, &endSignals, nullptr);

    kt57::SimulatedRadio radio(options);
    kt57::DeviceLink link;
    if (!radio.start(error) || (!line->linkPath.empty() && !link.create(line->linkPath, radio.devicePath(), error))) {
        std::fprintf(stderr, "kt57sim: %s\n", error.c_str());
        return 1;
    }
    printLine("serving " + radio.devicePath());
    if (!line->linkPath.empty())
        printLine("linked " + line->linkPath + " -> " + radio.devicePath());

    waitForEnd(endSignals, radio);
    radio.stop();
    return 0;
}
