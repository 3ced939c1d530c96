#pragma once
// The block clone protocol: the wake-up handshake, the read of the radio's 4096-byte image in
// 32 framed blocks, the write back, and the step into alignment mode. Each routine shows its own
// error messages; callers only learn success or failure.

#include "CancelRequest.h"
#include "CommPort.h"
#include "Delay.h"
#include "TransferObserver.h"

#include "model/MemoryImage.h"

#include <cstdint>

namespace kt57 {

// What the clone routines talk through: the port, the waits, the user's cancel request and
// the progress window.
struct CloneLink {
    CCommPort& port;
    Delay& delay;
    CancelRequest& cancel;
    TransferObserver& window;
};

struct TransferContext {
    CloneLink link;
    int mode = 0;       // 1 in maintenance mode: the write's header byte is 0x29 instead of 0x21
    int counter = 0;    // blocks transferred so far; a read and a write sharing a context count on
    MemoryImage* image = nullptr;  // read into or written from
};

// Wakes the radio with `command` ('p' before a read, '0' to enter alignment mode) and waits,
// for as long as it takes, until it answers. `firstHeaderReceived` tells a read that the
// radio's answer was already the header byte of its first block.
bool Handshake(const CloneLink& link, std::uint8_t command, bool& firstHeaderReceived);

bool ReceiveImage(TransferContext& context);
bool SendImage(TransferContext& context);

// Waits for `expected` over up to limit + 1 one-byte receives. Returns 0 when it came, or when
// another byte came and `stopOnOther` is set; 2 after limit + 1 time-outs; 1 on a line error,
// on a cancel, or when the last byte was not the expected one. `received` is the last byte
// that came.
int WaitReply(const CloneLink& link, std::uint8_t expected, std::uint8_t& received, int limit,
              bool stopOnOther);

// "Check that lead is connected to COM n" for the port's COM number.
void ShowLeadError(const CloneLink& link);

// After a complete read: asks the radio for alignment mode. True when the radio is in it.
bool EnterAlignmentMode(const CloneLink& link);

} // namespace kt57
