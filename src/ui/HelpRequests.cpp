/*
 * Turns a command id into its help topic by adding kCommandTopicBase. It also tells whether a
 * topic opens the help contents: either named topic or any topic in the inclusive docking-area
 * range.
 */
#include "ui/HelpRequests.h"

namespace kt57 {

namespace {

constexpr int kAboutTopic = 0x1804A;
constexpr int kHelpTopicsTopic = 0x1E143;
constexpr int kFirstDockingAreaTopic = 0x5E81B;
constexpr int kLastDockingAreaTopic = 0x5E81E;

} // namespace

int commandHelpTopic(int commandId)
{
    return kCommandTopicBase + commandId;
}

bool opensHelpContents(int topic)
{
    return topic == kAboutTopic || topic == kHelpTopicsTopic ||
           (topic >= kFirstDockingAreaTopic && topic <= kLastDockingAreaTopic);
}

} // namespace kt57
