/*
 * Writes each message to the terminal's error stream; any question is answered Yes.
 */
#include "StreamPrompts.h"

namespace kt57 {
namespace {

std::string terminalText(std::string text)
{
    // Erases the \r of each \r\n pair so that a line break prints as one newline. The search
    // resumes at the \n that was kept.
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at))
        text.erase(at, 1);
    return text;
}

} // namespace

Answer StreamPrompts::show(const Message& message)
{
    m_err << terminalText(message.text);
    if (message.buttons == Buttons::Ok) {
        m_err << '\n';
        return Answer::Ok;
    }
    m_err << " [answered Yes]\n";
    return Answer::Yes;
}

} // namespace kt57
