/*
 * Carries out the radio's clone exchange over a CCommPort. Handshake wakes the radio with a
 * command byte and waits through its power cycle. ReceiveImage then reads framed blocks straight
 * into the memory image, and SendImage writes the image back as frames, each answered by ACK or
 * NAK. Every frame is header, length (data + 2), block number, data, and a one-byte sum of all of
 * these. All routines poll the shared CancelRequest between steps, show their own failure messages
 * and return only true or false.
 */
#include "CloneProtocol.h"

#include "model/Strings.h"

#include <algorithm>
#include <chrono>
#include <numeric>
#include <string>

namespace kt57 {

namespace {

using namespace std::chrono_literals;

constexpr std::uint8_t kReadRequest = 0x70;        // 'p'
constexpr std::uint8_t kRadioReady = 0x50;         // 'P'
constexpr std::uint8_t kFirstHeader = 0x20;        // the radio's header byte; also our answer to 'P'
constexpr std::uint8_t kWriteStart = 0x60;         // '`'
constexpr std::uint8_t kAlignRequest = 0x36;       // '6'
constexpr std::uint8_t kAlignHandshake = 0x30;     // '0'
constexpr std::uint8_t kAck = 0x06;
constexpr std::uint8_t kNak = 0x15;
constexpr std::uint8_t kHeaderNormal = 0x21;       // '!'
constexpr std::uint8_t kHeaderMaintenance = 0x29;  // ')'

// Data bytes per frame; a received frame announcing more than this is refused.
constexpr std::size_t kBlockData = 128;
// Received data is read in pieces of this size, so 128 bytes take eight ReceiveBlock calls.
constexpr std::size_t kReadChunk = 16;
// WaitReply makes limit + 1 attempts, so each ACK gets up to 31 one-byte receives.
constexpr int kReplyLimit = 30;

// Always returns false, so a caller can show the message and return in one statement.
bool fail(const CloneLink& link, int stringId)
{
    showString(link.window, stringId, Icon::Error);
    return false;
}

bool failRead(const CloneLink& link, LinkResult result)
{
    return fail(link, result == LINK_TIMEOUT ? str::Timeout4 : str::CommunicationError);
}

// A send of the wake-up exchange that did not go out means the lead is not connected.
bool sendWakeUpByte(const CloneLink& link, std::uint8_t byte)
{
    if (link.port.SendByte(byte) == 0)
        return true;
    ShowLeadError(link);
    return false;
}

bool answerAlignReady(const CloneLink& link)
{
    link.delay.wait(5ms);
    return sendWakeUpByte(link, kAlignHandshake);
}

enum class Heard { Ready, FirstHeader, Cancelled, HungUp };

// Listens without sending until the radio says 'P' or starts its first block; anything else
// on the line is passed over.
Heard listenForRadio(const CloneLink& link)
{
    // Each silent ReceiveByte ends at the port's one-byte time-out, so cancel is checked again
    // after every such wait. Only the radio's signal, a cancel or a hang-up ends the loop.
    for (;;) {
        if (link.cancel.take())
            return Heard::Cancelled;
        std::uint8_t byte = 0;
        if (link.port.ReceiveByte(byte) == LINK_OK) {
            if (byte == kRadioReady)
                return Heard::Ready;
            if (byte == kFirstHeader)
                return Heard::FirstHeader;
        }
        if (link.port.hungUp())
            return Heard::HungUp;
    }
}

// Receives one block into the image at `offset` and answers it. On success `count` holds the
// number of data bytes stored; a failure has shown its message.
bool receiveBlock(const CloneLink& link, MemoryImage& image, std::size_t offset, bool headerTaken,
                  std::size_t& count)
{
    // The sum takes every frame byte before the checksum, header and length included. Only bytes
    // actually received are added.
    unsigned sum = 0;
    const auto receive = [&](std::uint8_t& byte) {
        const LinkResult result = link.port.ReceiveByte(byte);
        if (result == LINK_OK)
            sum += byte;
        return result;
    };

    std::uint8_t header = kFirstHeader;
    // Handshake already consumed the first block's header byte, so it is counted here as if it had
    // just arrived.
    if (headerTaken)
        sum += header;
    else if (const LinkResult result = receive(header); result != LINK_OK)
        return failRead(link, result);

    std::uint8_t length = 0;
    if (const LinkResult result = receive(length); result != LINK_OK)
        return failRead(link, result);
    // The length counts data plus two, so anything below 3 carries no data; for example, 130 gives
    // count 128.
    if (length < 3)
        return fail(link, str::CommunicationError);
    count = length - 2u;
    // Refuses frames over 128 data bytes or running past the image's end, which keeps the chunk
    // writes inside the image buffer.
    if (count > kBlockData || count > kImageSize - offset)
        return fail(link, str::CommunicationError);

    std::uint8_t blockNumber = 0;
    if (const LinkResult result = receive(blockNumber); result != LINK_OK)
        return failRead(link, result);

    for (std::size_t stored = 0; stored < count;) {
        // Data lands in the image before the checksum is checked, so a failed frame leaves its
        // bytes there.
        std::uint8_t* chunk = image.data() + offset + stored;
        const std::size_t size = std::min(kReadChunk, count - stored);
        if (const LinkResult result = link.port.ReceiveBlock(chunk, size); result != LINK_OK)
            return failRead(link, result);
        sum = std::accumulate(chunk, chunk + size, sum);
        stored += size;
    }

    std::uint8_t checksum = 0;
    if (const LinkResult result = link.port.ReceiveByte(checksum); result != LINK_OK)
        return failRead(link, result);
    // Only the low eight bits of the sum are compared; a mismatch is answered with NAK before the
    // message is shown.
    if (checksum != (sum & 0xFF)) {
        link.port.SendByte(kNak);
        return fail(link, str::BccError);
    }
    link.port.SendByte(kAck);
    return true;
}

// Sends one block frame and returns how many of its data bytes went out; a failed byte ends
// the data early, the checksum goes out all the same. The checksum covers the bytes as the
// cable echoed them back.
std::size_t sendBlock(CCommPort& port, std::uint8_t header, std::size_t blockNumber,
                      const std::uint8_t* data, std::size_t size)
{
    unsigned sum = 0;
    const auto send = [&](std::uint8_t byte) {
        // SendBlock overwrites the byte with what came back on the line, so the sum is built from
        // the echoes.
        const bool sent = port.SendBlock(&byte, 1) == 0;  // leaves the echo in `byte`
        sum += byte;
        return sent;
    };
    send(header);
    // Block numbers past 255 wrap in the one-byte field.
    send(static_cast<std::uint8_t>(size + 2));
    send(static_cast<std::uint8_t>(blockNumber));
    std::size_t sent = 0;
    // Stops at the first byte whose echo failed, although the length byte already announced the
    // full size.
    while (sent < size && send(data[sent]))
        ++sent;
    send(static_cast<std::uint8_t>(sum));
    return sent;
}

} // namespace

void ShowLeadError(const CloneLink& link)
{
    showString(link.window, str::CheckLead, Icon::Error, Buttons::Ok, std::to_string(link.port.comPort()));
}

bool Handshake(const CloneLink& link, std::uint8_t command, bool& firstHeaderReceived)
{
    // Cleared first so a failed handshake never leaves a stale true for the caller.
    firstHeaderReceived = false;
    if (link.cancel.take())
        return false;
    link.window.notice(str::SwitchRadioOffOn);

    for (;;) {
        // Purged every round so a leftover echo or stray byte is not taken as the radio's answer.
        link.port.PurgeTransmit();
        link.port.PurgeReceive();
        link.port.SendByte(command);
        std::uint8_t answer = 0;
        const LinkResult result = link.port.ReceiveByte(answer);

        if (result == LINK_ERROR) {
            ShowLeadError(link);
            return false;
        }
        if (result == LINK_OK) {
            // The radio may answer a read request with its first header; ReceiveImage then skips
            // reading that byte.
            if (command == kReadRequest && answer == kFirstHeader) {
                firstHeaderReceived = true;
                link.delay.wait(150ms);
                return true;
            }
            if (command == kAlignHandshake && answer == kRadioReady)
                return answerAlignReady(link);
            // Any other answer: ask again, unless the user has given up meanwhile.
            if (link.cancel.take())
                return false;
            // Only this path repeats the loop; the silent path below always returns.
            continue;
        }

        // Silence: the radio is waiting to be switched off and on.
        switch (listenForRadio(link)) {
        case Heard::Cancelled:
            return false;
        case Heard::HungUp:
            ShowLeadError(link);
            return false;
        case Heard::FirstHeader:
            firstHeaderReceived = true;
            return true;
        case Heard::Ready:
            break;
        }
        // For alignment, 'P' is answered with '0'. For a read, 0x20 is sent, 650 ms pass in two
        // waits, then 'p' is sent again.
        if (command == kAlignHandshake)
            return answerAlignReady(link);
        if (!sendWakeUpByte(link, kFirstHeader))
            return false;
        link.delay.wait(150ms);
        link.delay.wait(500ms);
        return sendWakeUpByte(link, kReadRequest);
    }
}

bool ReceiveImage(TransferContext& context)
{
    const CloneLink& link = context.link;
    if (link.cancel.take())
        return false;
    bool firstHeaderReceived = false;
    if (!Handshake(link, kReadRequest, firstHeaderReceived))
        return false;
    link.window.radioAnswered();
    // Gives the radio a second before the first block is expected.
    link.delay.wait(1000ms);

    std::size_t offset = 0;
    while (offset < kImageSize) {
        if (link.cancel.take())
            return false;
        std::size_t count = 0;
        // Only the first frame can have had its header consumed by Handshake.
        if (!receiveBlock(link, *context.image, offset, offset == 0 && firstHeaderReceived, count))
            return false;
        // Advances by the data length the frame announced, so shorter frames just lead to more
        // blocks.
        offset += count;
        link.window.step(++context.counter);
    }
    return true;
}

bool SendImage(TransferContext& context)
{
    const CloneLink& link = context.link;
    if (link.cancel.take())
        return false;
    const std::uint8_t header = context.mode == 1 ? kHeaderMaintenance : kHeaderNormal;
    link.port.PurgeTransmit();
    link.port.PurgeReceive();
    // Opens the write; a failure of this byte is not checked, and the first frame follows after
    // 100 ms.
    link.port.SendByte(kWriteStart);
    link.delay.wait(100ms);

    std::size_t offset = 0;
    std::size_t blockNumber = 0;
    while (offset < kImageSize) {
        if (link.cancel.take())
            return false;
        const std::size_t size = std::min(kBlockData, kImageSize - offset);
        const std::size_t sent = sendBlock(link.port, header, blockNumber, context.image->data() + offset, size);
        link.delay.wait(10ms);

        std::uint8_t reply = 0;
        // With stopOnOther set, any byte ends the wait, so reply tells ACK from NAK or noise;
        // result 2 means 31 silent receives.
        const int result = WaitReply(link, kAck, reply, kReplyLimit, true);
        if (result != 0 || reply != kAck) {
            if (result == 0 && reply == kNak)
                return fail(link, str::BccError);
            return fail(link, result == LINK_TIMEOUT ? str::Timeout4 : str::CommunicationError);
        }
        // Advances only by the data bytes that went out, so a cut-short frame's rest goes out in
        // the next frame under the next block number.
        offset += sent;
        ++blockNumber;
        link.delay.wait(50ms);
        link.window.step(++context.counter);
    }
    return true;
}

int WaitReply(const CloneLink& link, std::uint8_t expected, std::uint8_t& received, int limit,
              bool stopOnOther)
{
    int result = 1;
    received = 0;
    for (int attempt = 0; attempt <= limit; ++attempt) {
        std::uint8_t byte = 0;
        const LinkResult answer = link.port.ReceiveByte(byte);
        // A line error ends the wait at once, without the remaining attempts.
        if (answer == LINK_ERROR)
            return 1;
        if (answer == LINK_OK) {
            received = byte;
            if (byte == expected || stopOnOther)
                return 0;
            // The result follows only the last attempt: a wrong byte replaces an earlier time-out,
            // and a time-out replaces an earlier wrong byte.
            result = 1;
        } else {
            result = LINK_TIMEOUT;
        }
        // Cancel is only looked at after an attempt that did not end the wait.
        if (link.cancel.take())
            return 1;
    }
    return result;
}

bool EnterAlignmentMode(const CloneLink& link)
{
    link.delay.wait(150ms);
    if (link.port.SendByte(kAlignRequest) != 0)
        return false;
    bool firstHeaderReceived = false;
    // '0' answered with 'P' is acknowledged inside Handshake through answerAlignReady.
    return Handshake(link, kAlignHandshake, firstHeaderReceived);
}

} // namespace kt57
