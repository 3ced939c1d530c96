/*
 * Exercises IniFile, which parses text into sections of keys, looks both up without regard to
 * case, reads integers leniently, and writes its text back. Untouched lines, including comments,
 * stray lines and unknown keys, are written as they were read. setInt and setValue rewrite only
 * the line they change, or append a new key or section. load and save move that text to and from
 * disk, and load tells a missing file from an unreadable one.
 */
#include "config/IniFile.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <climits>

namespace kt57 {
namespace {

TEST(IniFile, LooksUpSectionsAndKeysWithoutRegardToCase)
{
    // Both headers name one section, but only the first is searched, so the second COM_PORT and
    // the CX of the second header are never found; spaces around keys and values are trimmed, and
    // so are the CR before LF.
    const IniFile ini = IniFile::parse("[initialize]\r\n  com_port = 3 \r\nCOM_PORT=9\r\n[Initialize]\nCX=900\n");
    EXPECT_EQ(ini.value("Initialize", "COM_PORT"), "3");  // the first key of the first section counts
    EXPECT_EQ(ini.value("INITIALIZE", "Com_Port"), "3");
    EXPECT_EQ(ini.value("Initialize", "CX"), std::nullopt);
    EXPECT_EQ(ini.value("ITEM", "COM_PORT"), std::nullopt);
}

TEST(IniFile, ReadsIntegersAsThePrivateProfileFunctionsDo)
{
    // The rules traced: leading spaces and one sign are allowed, digits are read up to the first
    // non-digit ("42abc" gives 42, "1.9" gives 1, "0x10" stops at x and gives 0), and no digit at
    // all gives 0. Values out of range clamp to INT_MAX or INT_MIN.
    const struct {
        const char* line;
        int expected;
    } cases[] = {
        {"K=12", 12},       {"K=  -3", -3},          {"K=+7", 7},         {"K=42abc", 42},
        {"K=abc", 0},       {"K=", 0},               {"K=- 5", 0},        {"K=0x10", 0},
        {"K=1.9", 1},       {"K=99999999999", INT_MAX}, {"K=-99999999999", INT_MIN},
    };
    for (const auto& c : cases) {
        const IniFile ini = IniFile::parse(std::string("[S]\n") + c.line + "\n");
        EXPECT_EQ(ini.intValue("S", "K", 77), c.expected) << c.line;
    }
    // The default 77 comes back only when the key is absent; a present but empty value reads as 0.
    EXPECT_EQ(IniFile::parse("[S]\n").intValue("S", "K", 77), 77);
    EXPECT_EQ(IniFile::parse("K=5\n[S]\n").intValue("S", "K", 77), 77);  // keys before any section are no one's
}

TEST(IniFile, WritesBackEveryLineItDidNotChange)
{
    const std::string original = "; written by hand\n"
                                 "stray line before any section\n"
                                 "[Recent File List]\n"
                                 "File1=/home/pilot/a.K57\n"
                                 "\n"
                                 "[initialize]\n"
                                 "# a comment\n"
                                 "Com_Port = 4\n"
                                 "UNKNOWN_KEY = keep me\n"
                                 "\n"
                                 "[Settings]\n"
                                 "PreviewPages=2\n";
    IniFile ini = IniFile::parse(original);
    EXPECT_EQ(ini.text(), original);

    // An existing key keeps its spelling ("Com_Port") but is rewritten as KEY=value without
    // spaces. A new key goes after the section's last entry, before its blank line, and a new
    // section is appended after one blank line.
    ini.setInt("Initialize", "COM_PORT", 7);
    ini.setInt("Initialize", "PORT_TYPE", 1);
    ini.setValue("Ports", "COM1", "/dev/ttyS0");
    EXPECT_EQ(ini.text(), "; written by hand\n"
                          "stray line before any section\n"
                          "[Recent File List]\n"
                          "File1=/home/pilot/a.K57\n"
                          "\n"
                          "[initialize]\n"
                          "# a comment\n"
                          "Com_Port=7\n"
                          "UNKNOWN_KEY = keep me\n"
                          "PORT_TYPE=1\n"
                          "\n"
                          "[Settings]\n"
                          "PreviewPages=2\n"
                          "\n"
                          "[Ports]\n"
                          "COM1=/dev/ttyS0\n");
}

TEST(IniFile, LineEndsWithCarriageReturnsAreWrittenAsNewlinesOnce)
{
    // A run of CRs before a LF collapses into one newline, so parsing the written text again gives
    // it back unchanged.
    const IniFile ini = IniFile::parse("[Recent File List]\r\r\nFile1=a.K57\r\r\r\n; note\r\n");
    EXPECT_EQ(ini.text(), "[Recent File List]\nFile1=a.K57\n; note\n");
    EXPECT_EQ(IniFile::parse(ini.text()).text(), ini.text());
}

TEST(IniFile, StartsAnEmptyFileWithoutABlankLine)
{
    IniFile ini;
    ini.setInt("ITEM", "ITEM0", 1);
    EXPECT_EQ(ini.text(), "[ITEM]\nITEM0=1\n");
}

TEST(IniFile, TellsAMissingFileFromAnUnreadableOne)
{
    const test::TempFolder folder;
    IniFile ini = IniFile::parse("[S]\nK=1\n");
    // Loading a missing file also drops what was parsed before, since K is gone afterwards; a
    // folder counts as unreadable, not missing.
    EXPECT_EQ(ini.load(folder / "absent.ini"), IniFile::LoadResult::Missing);
    EXPECT_EQ(ini.value("S", "K"), std::nullopt);
    EXPECT_EQ(ini.load(folder.path()), IniFile::LoadResult::Unreadable);  // a folder, not a file

    test::writeText(folder / "a.ini", "[S]\r\nK=2\r\n");
    ASSERT_EQ(ini.load(folder / "a.ini"), IniFile::LoadResult::Loaded);
    EXPECT_EQ(ini.value("S", "K"), "2");
    ini.setInt("S", "K", 3);
    // save writes the LF line ends that text() gives, not the CRLF the file was read with.
    ASSERT_TRUE(ini.save(folder / "a.ini"));
    EXPECT_EQ(test::readText(folder / "a.ini"), "[S]\nK=3\n");
}

} // namespace
} // namespace kt57
