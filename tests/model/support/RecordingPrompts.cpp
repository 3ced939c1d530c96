/*
 * Records each message shown and hands out scripted answers and file names in first-in, first-out
 * order. When a script runs out, a non-fatal gtest failure is added and a fallback value is
 * returned, so the test goes on to its later checks.
 */
#include "RecordingPrompts.h"

#include <gtest/gtest.h>

namespace kt57::test {
namespace {

template <typename T>
T takeFirst(std::deque<T>& queue, const char* what, T whenEmpty)
{
    if (queue.empty()) {
        // ADD_FAILURE does not stop the test, so the caller still gets whenEmpty.
        ADD_FAILURE() << "unexpected " << what;
        return whenEmpty;
    }
    T first = queue.front();
    queue.pop_front();
    return first;
}

} // namespace

Answer RecordingPrompts::show(const Message& message)
{
    messages.push_back(message);
    // Messages with only an OK button never use up a scripted answer.
    if (message.buttons == Buttons::Ok)
        return Answer::Ok;
    // A question with no scripted answer left counts as Cancel.
    return takeFirst(answers, ("question: " + message.text).c_str(), Answer::Cancel);
}

std::vector<int> RecordingPrompts::ids() const
{
    std::vector<int> result;
    for (const Message& message : messages)
        result.push_back(message.stringId);
    return result;
}

std::optional<std::string> ScriptedFileDialogs::chooseFileToOpen()
{
    // An empty script acts as though the person cancelled the dialog.
    return takeFirst(filesToOpen, "open dialog", std::optional<std::string>{});
}

std::optional<std::string> ScriptedFileDialogs::chooseFileToSave()
{
    return takeFirst(filesToSave, "save dialog", std::optional<std::string>{});
}

} // namespace kt57::test
