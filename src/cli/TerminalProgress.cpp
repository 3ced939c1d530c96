/*
 * Shows transfer progress on standard error. On a terminal the bar is redrawn in place; otherwise
 * each step prints its own line. Messages go through CliPrompts. An Ok-only message whose id
 * matches m_heldBackId is kept back until printHeldBack. endBar closes an in-place bar line before
 * any other text is printed, so that text does not land on the bar. Every shown id is recorded for
 * shown().
 */
#include "TerminalProgress.h"

#include "model/Strings.h"

#include <algorithm>
#include <string>
#include <utility>

namespace kt57::cli {
namespace {

constexpr int kBarWidth = 32;

std::string bar(int done, int range)
{
    // The arithmetic is integer: 130 of 260 blocks gives 130*32/260 = 16 filled. A range of 0
    // gives an empty bar and avoids dividing by zero, and the clamp keeps done > range within the
    // width.
    const int filled = range > 0 ? std::clamp(done * kBarWidth / range, 0, kBarWidth) : 0;
    return "[" + std::string(filled, '#') + std::string(kBarWidth - filled, '-') + "] " +
           std::to_string(done) + "/" + std::to_string(range);
}

} // namespace

TerminalProgress::TerminalProgress(std::ostream& err, bool terminal, std::function<void()> workerDone)
    : m_err(err), m_terminal(terminal), m_prompts(err), m_workerDone(std::move(workerDone))
{
}

Answer TerminalProgress::show(const Message& message)
{
    // The id is recorded even when the message is held back.
    m_shown.push_back(message.stringId);
    // A message is held back only when its id matches and its only button is Ok. It is answered Ok
    // unseen, and a later held message replaces an earlier one.
    if (message.stringId == m_heldBackId && message.buttons == Buttons::Ok) {
        m_heldBack = message;
        return Answer::Ok;
    }
    endBar();
    return m_prompts.show(message);
}

void TerminalProgress::printHeldBack()
{
    if (m_heldBack)
        m_prompts.show(*m_heldBack);
    m_heldBack.reset();
}

void TerminalProgress::setRange(int blocks)
{
    m_range = blocks;
}

void TerminalProgress::step(int blocksDone)
{
    // Without a terminal, "\r" would not redraw the bar, so each step becomes a separate line.
    if (!m_terminal) {
        printLine(bar(blocksDone, m_range));
        return;
    }
    m_err << '\r' << bar(blocksDone, m_range) << std::flush;
    // The bar line is still open, so the next text must first end it.
    m_barShown = true;
}

void TerminalProgress::notice(int stringId)
{
    printLine(loadString(stringId, ""));
}

void TerminalProgress::caption(int stringId)
{
    printLine(loadString(stringId, ""));
}

void TerminalProgress::done()
{
    endBar();
    // The bar is ended before the worker's callback runs, so anything that callback prints starts
    // on a fresh line.
    if (m_workerDone)
        m_workerDone();
}

void TerminalProgress::radioAnswered()
{
    if (m_radioAnswered)
        m_radioAnswered();
}

bool TerminalProgress::shown(int stringId) const
{
    // A linear search over every id shown so far, held-back ones included.
    return std::find(m_shown.begin(), m_shown.end(), stringId) != m_shown.end();
}

void TerminalProgress::printLine(const std::string& text)
{
    endBar();
    m_err << text << std::endl;
}

void TerminalProgress::endBar()
{
    if (!m_barShown)
        return;
    m_err << std::endl;
    m_barShown = false;
}

} // namespace kt57::cli
