#pragma once
// The live commands of alignment mode. The computer sends a frame: command byte, N (the data
// bytes + 1), the data, and the 8-bit sum of all of them. The radio answers 0x06 or the
// command byte itself; a command that returns data follows that with a reply frame: N, N - 1
// data bytes, and a checksum in which the command byte counts although it is not sent again.
// Every call returns within the port's time-outs of the few bytes it moves.

#include "CommPort.h"
#include "Delay.h"

#include "model/AlignCommandBytes.h"

#include <cstdint>
#include <span>
#include <vector>

namespace kt57 {

// What the live commands talk through.
struct AlignLink {
    CCommPort& port;
    Delay& delay;
};

// Sends one command frame and takes the radio's answer: 0 acknowledged, 1 refused or not
// sent, 2 no answer.
int SendAlignCommand(const AlignLink& link, std::uint8_t command, std::span<const std::uint8_t> data = {});
// Reads the reply frame of `command` after its acknowledgement; true when a whole frame with
// a matching checksum arrived. `data` gets its N - 1 data bytes.
bool ReadAlignReply(const AlignLink& link, std::uint8_t command, std::vector<std::uint8_t>& data);

// A command with a reply frame: the command, then its reply; true when both succeeded.
bool QueryAlign(const AlignLink& link, std::uint8_t command, std::span<const std::uint8_t> sent,
                std::vector<std::uint8_t>& reply);

// One word of the radio's adjustment memory; both succeed only on a reply with N = 3.
bool ReadAdjustmentWord(const AlignLink& link, std::uint16_t address, std::uint16_t& value);
bool WriteAdjustmentWord(const AlignLink& link, std::uint16_t address, std::uint16_t value);

// Command '1' after its 150 ms wait: the six live readings.
bool ReadLiveReadings(const AlignLink& link, std::vector<std::uint8_t>& readings);
// Command '8': the live angle.
bool ReadAngle(const AlignLink& link, std::uint16_t& angle);
// A live level command ('2', '3', '7', '9', ':') with its one data byte; true when acknowledged.
bool SetLiveLevel(const AlignLink& link, std::uint8_t command, int level);
// '5', sent a second time if the first is not acknowledged: ends a live adjustment and any
// transmission '4' started.
bool EndLiveAdjustment(const AlignLink& link);

} // namespace kt57
