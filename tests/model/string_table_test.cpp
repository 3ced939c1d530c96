/*
 * Checks the id-to-text lookup, the %1/%2 filling done by formatText, and loadString, which looks
 * up a text and then fills it. Texts are compared exactly, down to doubled spaces, trailing
 * newlines and "\r\n", so any change to a stored string fails here.
 */
#include "model/Strings.h"

#include <gtest/gtest.h>

namespace kt57 {
namespace {

// Ids come as named constants or bare numbers. Each text must match byte for byte, for example the
// two spaces in "Do  you" and the trailing space in the VFO A/B text.
TEST(StringTable, HoldsTheProgramsTextsExactly)
{
    const struct {
        int id;
        std::string_view text;
    } cases[] = {
        {str::ProblemWithComPort, "Problem with COM port"},
        {str::SwitchRadioOffOn, "Switch radio OFF, back ON to start this process."},
        {str::Blank, " "},
        {str::ProblemOpeningFile, "Problem opening file\r\nFile Name = %1"},
        {str::WriteDefaultFile, "Do  you want to write default file?"},
        {str::SaveChanges, "Save changes to %1?"},
        {str::ChangeChannelError, "Change Channel Error.\n"},
        {57600, "Create a new document\nNew"},
        {32774, "VFO A/B Parameters\nVFO A/B "},
        {32850, "Configure KT57"},
        {str::IdleMessage, "F1 for Help   F2 for Mode Change  F10 for Menus"},
        {4742, "Select PTT Key Dial Lock (PTT/Key/Dial/PTT+Key/PTT+Dial/Key+Dial/PTT+Key+Dial) \n<SELECT>"},
        {4841, "Edit Temperature Offset (-12.8 - 12.7 step 0.1)\n<ENTER>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(stringText(c.id), c.text) << "id " << c.id;
}

TEST(StringTable, VfoBHelpLinesReadAsVfoAs)
{
    // Entry i of vfoB must read the same as entry i of vfoA.
    const int vfoA[] = {5021, 5022, 5023, 5024, 5025, 5041, 5042};
    const int vfoB[] = {5081, 5082, 5083, 5084, 5085, 5071, 5072};
    for (int i = 0; i < 7; ++i) {
        // The A texts must not be empty, so that two empty texts cannot pass the equality check.
        EXPECT_FALSE(stringText(vfoA[i]).empty()) << vfoA[i];
        EXPECT_EQ(stringText(vfoB[i]), stringText(vfoA[i])) << vfoB[i];
    }
}

// Zero, negative, very large and in-between ids with no text all give an empty text instead of
// failing; loadString on such an id also gives "", and its argument is dropped.
TEST(StringTable, UnknownIdGivesEmptyText)
{
    EXPECT_TRUE(stringText(0).empty());
    EXPECT_TRUE(stringText(209).empty());
    EXPECT_TRUE(stringText(-1).empty());
    EXPECT_TRUE(stringText(99999).empty());
    EXPECT_EQ(loadString(209, "x"), "");
}

// Only %1 and %2 are filled. Other % sequences stay as they are: in "%%1" the first % stays and %1
// is filled, giving "%x". A missing argument fills as empty, and filling is a single pass, so an
// argument that holds %2 stays literal.
TEST(StringTable, FormatFillsEveryPercentOneAndTwoAndNothingElse)
{
    EXPECT_EQ(formatText("%1-%2-%1", "a", "b"), "a-b-a");
    EXPECT_EQ(formatText("100% %d %3 %%1 end%", "x"), "100% %d %3 %x end%");
    // An argument that itself holds %2 is not filled in again.
    EXPECT_EQ(formatText("%1 and %2", "%2", "two"), "%2 and two");
    EXPECT_EQ(formatText("COM %1"), "COM ");
}

TEST(StringTable, LoadStringFillsTheArguments)
{
    EXPECT_EQ(loadString(str::CheckLead, "12"), "Check that lead is connected to COM 12");
    EXPECT_EQ(loadString(str::PortPermissionDenied, "/dev/ttyUSB0", "dialout"),
              "No permission to use /dev/ttyUSB0. Its group is dialout: join it with "
              "\"sudo usermod -aG dialout $USER\", then log out and in again.");
}

} // namespace
} // namespace kt57
