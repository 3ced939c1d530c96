#pragma once
// The simulated radio and its single-wire cable on a pseudo-terminal, served from a background
// thread. The cable echoes every byte the program sends, before the radio's own answer; the
// radio answers the clone protocol and the alignment commands like the real one.

#include "PseudoTerminal.h"
#include "RadioBehaviour.h"
#include "RadioResponder.h"
#include "model/MemoryImage.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace kt57 {

struct SimulatorOptions {
    MemoryImage memory = defaultImage();  // the radio's memory at start
    RadioBehaviour radio;
    bool echo = true;          // false: a cable whose receive line is not tied to transmit
    int baud = 0;              // pace the bytes sent like a line of this speed; 0: at once
    bool once = false;         // stop serving after the first completed session
    std::string savePath;      // written after every completed write, if not empty
    std::function<void(const std::string&)> log;  // one line per event, for a person watching
};

class SimulatedRadio {
public:
    explicit SimulatedRadio(SimulatorOptions options);
    ~SimulatedRadio();
    SimulatedRadio(const SimulatedRadio&) = delete;
    SimulatedRadio& operator=(const SimulatedRadio&) = delete;

    // Creates the pseudo-terminal and starts serving it. On failure `error` says why.
    bool start(std::string& error);
    // The device the program opens as its serial port.
    const std::string& devicePath() const { return m_line.slavePath(); }
    MemoryImage memory() const;
    RadioStatus status() const;
    // True once serving has ended by itself (with `once`, after the first completed session).
    bool finished() const { return m_finished; }
    void stop();

private:
    void serve();
    // Logs the events and saves a completed write; true if a session completed.
    bool handle(const std::vector<RadioEvent>& events);
    void log(const std::string& line) const;

    SimulatorOptions m_options;
    PseudoTerminal m_line;
    mutable std::mutex m_mutex;
    RadioResponder m_radio;  // guarded by m_mutex
    int m_wakeUp = -1;       // eventfd that ends serving
    std::thread m_thread;
    std::atomic<bool> m_finished{false};
};

} // namespace kt57
