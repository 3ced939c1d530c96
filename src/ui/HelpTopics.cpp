#include "ui/HelpTopics.h"

#include "ui/CommandIds.h"
#include "ui/HelpRequests.h"
#include "model/Strings.h"

#include <array>
#include <map>

namespace kt57 {
namespace {

const std::map<int, HelpTopicText>& ownTopics()
{
    static const std::map<int, HelpTopicText> topics{
        {0x20080, {"Main Window", "The main window: the radio's header and the channel grid"}},
        {131174, {"System Parameters", "The System Parameters dialog"}},
        {131241, {"Visible", "Choosing the columns the channel grid shows"}},
        {131264, {"Display & Sound", "The Display & Sound page of the Common Parameters"}},
        {131265, {"TX/RX", "The TX/RX page of the Common Parameters"}},
        {131266, {"Key Set/Misc", "The Key Set/Misc page of the Common Parameters"}},
        {131268, {"VFO A", "The VFO A page of the VFO A/B Parameters"}},
        {131269, {"VFO B", "The VFO B page of the VFO A/B Parameters"}},
    };
    return topics;
}

constexpr std::array<const char*, 11> kGridColumns{
    "Chn: the channel number within the group",
    "Mode: AM, FM or WX",
    "TAG: the channel's name",
    "Frequency Receive: the receive frequency in MHz",
    "Frequency Transmit: the transmit frequency of a split channel",
    "step AM: the AM channel step",
    "step FM: the FM channel step",
    "Clk Sft: the clock shift",
    "Tag Alp: showing the TAG in place of the frequency",
    "SKIP: leaving the channel out of the scan",
    "split: simplex or split transmit frequency",
};

// A string-table text: the part before the line break says what the command or control does,
// the part after is its short name (or key hint).
HelpTopicText fromStringText(std::string_view text)
{
    const std::size_t lineBreak = text.find('\n');
    if (lineBreak == std::string_view::npos)
        return {std::string(text), std::string(text)};
    return {std::string(text.substr(lineBreak + 1)), std::string(text.substr(0, lineBreak))};
}

} // namespace

HelpTopicText describeHelpTopic(int topic)
{
    if (const auto own = ownTopics().find(topic); own != ownTopics().end())
        return own->second;
    const int column = topic - kGridColumnTopicBase;
    if (column >= 0 && column < static_cast<int>(kGridColumns.size()))
        return {"Channel grid", kGridColumns[static_cast<std::size_t>(column)]};
    if (topic > kCommandTopicBase) {
        if (const std::string_view text = stringText(topic - kCommandTopicBase); !text.empty())
            return fromStringText(text);
    }
    return {"KT57 Help", "No help has been written for this topic."};
}

const std::vector<int>& helpContentsTopics()
{
    static const std::vector<int> topics{
        commandHelpTopic(cmd::GetStarted),
        commandHelpTopic(cmd::CommonProblems),
        0x20080,
        commandHelpTopic(cmd::FileConfigure),
        commandHelpTopic(cmd::Upload),
        commandHelpTopic(cmd::Download),
        131174,
        commandHelpTopic(cmd::Common),
        commandHelpTopic(cmd::VfoAB),
        131241,
        commandHelpTopic(cmd::FilePrint),
    };
    return topics;
}

} // namespace kt57
