#pragma once
// The progress window of a transfer, on a terminal's error stream: the caption and the notice as
// lines of text, the progress as a bar redrawn in place (or, when the stream is not a terminal,
// one plain line per block), and every message as CliPrompts shows it, or later when held back.

#include "CliPrompts.h"

#include "link/TransferObserver.h"

#include <functional>
#include <optional>
#include <ostream>
#include <vector>

namespace kt57::cli {

class TerminalProgress final : public TransferObserver {
public:
    // `workerDone` runs on the worker's thread once the worker has finished, before the
    // session decodes the image again.
    TerminalProgress(std::ostream& err, bool terminal, std::function<void()> workerDone = {});

    // Set these before the transfer starts. `radioAnswered` runs on the worker's thread once
    // the radio has answered the wake-up.
    void onRadioAnswered(std::function<void()> radioAnswered) { m_radioAnswered = std::move(radioAnswered); }
    // The message with `stringId` is noted but printed only by printHeldBack(): a completion
    // text that holds only once what follows the transfer has succeeded too.
    void holdBack(int stringId) { m_heldBackId = stringId; }
    void printHeldBack();

    Answer show(const Message& message) override;
    void setRange(int blocks) override;
    void step(int blocksDone) override;
    void notice(int stringId) override;
    void caption(int stringId) override;
    void done() override;
    void radioAnswered() override;

    // Whether the worker showed the message with string id `stringId`. Read it once the
    // session has finished.
    bool shown(int stringId) const;

private:
    void printLine(const std::string& text);
    void endBar();

    std::ostream& m_err;
    bool m_terminal;
    CliPrompts m_prompts;
    std::function<void()> m_workerDone;
    std::function<void()> m_radioAnswered;
    std::optional<int> m_heldBackId;
    std::optional<Message> m_heldBack;
    int m_range = 0;
    bool m_barShown = false;  // the cursor stands at the end of the bar
    std::vector<int> m_shown;
};

} // namespace kt57::cli
