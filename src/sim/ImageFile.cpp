#include "ImageFile.h"

#include "model/ImageFile.h"

#include <algorithm>

namespace kt57 {

namespace {

// Keeps the text of the message a file routine shows, for the simulator's own error line.
class MessageCapture final : public Prompts {
public:
    explicit MessageCapture(std::string& text) : m_text(text) {}
    Answer show(const Message& message) override
    {
        m_text = message.text;
        std::replace(m_text.begin(), m_text.end(), '\r', ' ');
        std::replace(m_text.begin(), m_text.end(), '\n', ' ');
        return Answer::Ok;
    }
    void beep() override {}

private:
    std::string& m_text;
};

} // namespace

bool loadRadioMemory(const std::string& path, MemoryImage& memory, std::string& error)
{
    MessageCapture capture(error);
    FileTrailer ignored{};
    return ReadImageFile(path, memory, ignored, capture);
}

bool saveRadioMemory(const std::string& path, const MemoryImage& memory, std::string& error)
{
    MessageCapture capture(error);
    return WriteImageFile(path, memory, FileTrailer{}, capture);
}

} // namespace kt57
