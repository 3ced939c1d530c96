/*
 * Implements `kt57 edit`. Every assignment is parsed before any file is opened, so a malformed one
 * ends with a usage error and touches nothing. IN is then opened with File Open's size check and
 * decoded. Each assignment is pasted, in order, into the decoded table through the grid's paste
 * routine. OUT is saved only if no paste was refused. Questions and messages go to standard error
 * through CliPrompts.
 */
#include "EditCommand.h"

#include "CliPrompts.h"
#include "EditAssignment.h"
#include "ImageFileArgument.h"

#include "config/SettingsFile.h"
#include "model/ChannelPaste.h"
#include "model/ImageFile.h"
#include "model/Strings.h"

#include <limits>

namespace kt57::cli {
namespace {

// Only the two refusals caused by the text or the column get the pointer to the help, whose column
// list explains them.
std::string refusalText(Refusal refusal)
{
    std::string text(refusalReason(refusal));
    if (refusal == Refusal::TextNotAccepted || refusal == Refusal::NotEditable)
        text += " (see \"kt57 edit --help\")";
    return text;
}

// Opens IN as File Open does: a file of any size but 4104 bytes is refused.
bool openImage(const std::string& path, ImageData& data, FileTrailer& trailer, Prompts& prompts)
{
    // A refused size shows the same message File Open does, with the path as its argument, before
    // any read is tried.
    const OpenCheck check = checkFileToOpen(path);
    if (check != OpenCheckOk) {
        showString(prompts, openCheckMessageId(check), Icon::Error, Buttons::Ok, path);
        return false;
    }
    return readImageArgument(path, data, trailer, prompts);
}

int runEdit(const std::vector<std::string>& arguments, const Console& console)
{
    std::vector<EditAssignment> assignments;
    // Arguments 0 and 1 are IN and OUT. The minimum of 3 set in editCommand guarantees at least
    // one assignment here.
    for (auto argument = arguments.begin() + 2; argument != arguments.end(); ++argument) {
        std::string error;
        std::optional<EditAssignment> assignment = parseEditAssignment(*argument, error);
        if (!assignment) {
            console.err << "kt57 edit: " << *argument << ": " << error << "\nRun \"kt57 edit --help\" for the columns.\n";
            return kExitUsage;
        }
        assignments.push_back(std::move(*assignment));
    }

    CliPrompts prompts(console.err);
    ImageData data;
    FileTrailer trailer{};
    if (!openImage(arguments[0], data, trailer, prompts))
        return kExitFailure;
    // Read once, this column visibility applies to every assignment. It decides which columns a
    // chn copy carries.
    const std::array<int, kItemCount> itemVisible = SettingsFile::inWorkingDirectory().readColumns();
    // Every assignment changes the same table, so a later one sees the earlier ones: setting rx to
    // an AM frequency before amstep lets amstep be accepted. The first refusal ends the run, and
    // the earlier pastes are dropped along with `data`.
    for (const EditAssignment& assignment : assignments) {
        const EditOutcome outcome = pasteText(data.table, data.system, assignment.index, assignment.column,
                                              assignment.text, itemVisible, prompts);
        if (outcome.refused()) {
            console.err << "kt57 edit: " << assignment.argument << ": refused: " << refusalText(outcome.refusal)
                        << "\nNothing was written.\n";
            return kExitFailure;
        }
    }
    // Reached only when every assignment was accepted.
    return saveImageFile(arguments[1], data, trailer, prompts) ? kExitOk : kExitFailure;
}

} // namespace

Command editCommand()
{
    // The maximum argument count is unbounded, so any number of assignments may follow IN and OUT.
    return {"edit", "IN OUT ASSIGNMENT...", 3, std::numeric_limits<std::size_t>::max(),
            "Change channels of a .K57 file as pasting into the grid does",
            "Opens IN as File Open does, applies each ASSIGNMENT in order exactly as pasting TEXT\n"
            "into that cell of the channel grid, then saves OUT as File Save does.\n"
            "\n"
            "ASSIGNMENT is GROUP:N:COLUMN=TEXT. GROUP is MR, BOOK or WX; N the channel number within\n"
            "the group (MR 1-150, BOOK 1-100, WX 1-10); COLUMN one of these, with the texts it takes:\n"
            "  chn         the absolute number of another channel (1-260: MR 1-150, BOOK 151-250,\n"
            "              WX 251-260) to copy from, as the copy question answered Yes: the columns\n"
            "              shown in section [ITEM] of KT57Win.ini in the working directory are copied\n"
            "              (all of them when there is no such file)\n"
            "  mode        none: the mode follows the receive frequency\n"
            "  tag         up to 8 of A-Z (either case), 0-9, space and ( ) + = * / : -\n"
            "  rx          the receive frequency in MHz, up to 7 of 0-9, \".\" and space (118.5)\n"
            "  tx          the transmit frequency, as rx; only on an AM channel with split\n"
            "  amstep      8.33k or 25k; only on an AM channel\n"
            "  fmstep      5k, 10k, 12.5k, 15k, 20k, 25k or 50k; only on an FM channel\n"
            "  clock       v (clock shift on) or -\n"
            "  tagdisplay  v or -\n"
            "  skip        v or -\n"
            "  split       Simplex or Split; only for a receive frequency from 108.000 to 117.975\n"
            "A WEATHER channel takes only skip; an empty channel slot takes only chn.\n"
            "\n"
            "Exit status: 0 saved; 1 an assignment was refused or a file could not be read or\n"
            "written (the message is on standard error, and OUT is not written); 2 usage error.",
            runEdit};
}

} // namespace kt57::cli
