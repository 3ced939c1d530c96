#pragma once
// How a transfer worker reports to its progress window. Calls come from the worker thread;
// the desktop program forwards them to its UI thread, the command-line tool draws on stderr.

#include "model/Prompts.h"

namespace kt57 {

class TransferObserver : public Prompts {
public:
    virtual void setRange(int blocks) = 0;      // 32 for a read, 64 for a Download
    virtual void step(int blocksDone) = 0;
    virtual void notice(int stringId) = 0;      // notice text, "%1" left empty
    virtual void caption(int stringId) = 0;     // window title, "%1" left empty
    virtual void done() = 0;                    // the worker has finished, whatever the outcome
    virtual void radioAnswered() {}             // the radio answered the wake-up: blocks follow
    void beep() override {}
};

} // namespace kt57
