/*
 * Maps a help topic number to the file name of the help page that answers it. helpPageFor tries
 * the cases in a fixed order. First come topics that open the contents, then the window and dialog
 * topics of ownTopics, then the eleven grid-column topics from kGridColumnTopicBase. Last come
 * command topics above kCommandTopicBase, which commandPage resolves through its table, the item
 * range and the Edit range. Anything left over gets kNoPageForTopic. Both tables are
 * function-local statics, built once on first use.
 */
#include "ui/HelpTopics.h"

#include "ui/CommandIds.h"
#include "ui/HelpRequests.h"
#include "model/ProgramState.h"

#include <array>
#include <map>

namespace kt57 {
namespace {

// The Edit menu's commands take the desktop's standard ids, 0xE120 to 0xE12F.
constexpr int kFirstEditCommand = 0xE120;
// Both ends are inclusive, so the range covers sixteen ids.
constexpr int kLastEditCommand = 0xE12F;
constexpr const char* kEditingPage = "editing.html";

const std::map<int, const char*>& ownTopics()
{
    // Keys here are whole topic numbers, not command ids. They are all above 0x10000, but
    // helpPageFor checks this table before the command branch, so these numbers never reach
    // commandPage.
    static const std::map<int, const char*> topics{
        {0x20080, "main-window.html"},
        {131174, "system-parameters.html"},
        {131241, "visible.html"},
        {131264, "display-sound.html"},
        {131265, "tx-rx.html"},
        {131266, "key-set.html"},
        {131268, "vfo-a.html"},
        {131269, "vfo-b.html"},
    };
    return topics;
}

const std::map<int, const char*>& commandPages()
{
    // Keyed by command id; several commands share one page, and the help and About commands lead
    // to the contents page.
    static const std::map<int, const char*> pages{
        {cmd::FileNew, "files.html"},
        {cmd::FileOpen, "files.html"},
        {cmd::FileOpenBackup, "backups.html"},
        {cmd::FileSave, "files.html"},
        {cmd::FileSaveAs, "files.html"},
        {cmd::FilePrint, "printing.html"},
        {cmd::FilePrintPreview, "printing.html"},
        {cmd::FilePrintSetup, "printing.html"},
        {cmd::FileImportCsv, "csv.html"},
        {cmd::FileExportCsv, "csv.html"},
        {cmd::FileConfigure, "configuration.html"},
        {cmd::AppExit, "files.html"},
        {cmd::ViewToolbar, "main-window.html"},
        {cmd::ViewStatusBar, "main-window.html"},
        {cmd::ItemVisible, "visible.html"},
        {cmd::System, "system-parameters.html"},
        {cmd::Common, "common-parameters.html"},
        {cmd::VfoAB, "vfo-a.html"},
        {cmd::Align, "alignment.html"},
        {cmd::Upload, "upload.html"},
        {cmd::ToolbarUpload, "upload.html"},
        {cmd::Download, "download.html"},
        {cmd::ToolbarDownload, "download.html"},
        {cmd::ContextHelp, "main-window.html"},
        {cmd::HelpTopics, kContentsPage},
        {cmd::ToolbarHelp, kContentsPage},
        {cmd::AppAbout, kContentsPage},
        {cmd::GetStarted, "get-started.html"},
        {cmd::CommonProblems, "common-problems.html"},
    };
    return pages;
}

// Topics 300 to 310: F1 on the channel grid's columns, and in the step pickers.
constexpr std::array<const char*, 11> kColumnPages{
    "column-chn.html",       "column-mode.html",      "column-tag.html",
    "column-receive.html",   "column-transmit.html",  "column-am-step.html",
    "column-fm-step.html",   "column-clock-shift.html", "column-tag-display.html",
    "column-skip.html",      "column-split.html",
};

std::string commandPage(int commandId)
{
    // The exact table wins first, so a listed id that also falls in the item or Edit range takes
    // its table page.
    if (const auto page = commandPages().find(commandId); page != commandPages().end())
        return page->second;
    // Half-open range: kItemCount ids starting at cmd::ItemFirst, all shown on the item visibility
    // page.
    if (commandId >= cmd::ItemFirst && commandId < cmd::ItemFirst + kItemCount)
        return "visible.html";
    if (commandId >= kFirstEditCommand && commandId <= kLastEditCommand)
        return kEditingPage;
    // A command topic no rule answers gets the same fallback page as an unknown topic.
    return kNoPageForTopic;
}

} // namespace

std::string helpPageFor(int topic)
{
    // Checked before the tables, so a topic that opensHelpContents accepts shows the contents even
    // if a table also lists it.
    if (opensHelpContents(topic))
        return kContentsPage;
    if (const auto own = ownTopics().find(topic); own != ownTopics().end())
        return own->second;
    // Worked example: topic 303 gives column 3 and "column-receive.html"; topic 299 gives -1 and
    // topic 311 gives 11, and both miss the array.
    const int column = topic - kGridColumnTopicBase;
    if (column >= 0 && column < static_cast<int>(kColumnPages.size()))
        return kColumnPages[static_cast<std::size_t>(column)];
    // Strictly greater, so topic 0x10000 itself (command id 0) falls through to kNoPageForTopic;
    // topic 0x10000 + cmd::FileOpen gives "files.html".
    if (topic > kCommandTopicBase)
        return commandPage(topic - kCommandTopicBase);
    return kNoPageForTopic;
}

} // namespace kt57
