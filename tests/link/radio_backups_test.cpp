// The backups of the radio's memory that a Download makes before it writes: their names, their
// contents, how many are kept, and a folder that cannot take them.

#include "support/CloneBench.h"

#include "link/RadioBackups.h"
#include "model/ImageLayout.h"
#include "model/Strings.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace kt57 {
namespace {

using testing::HasSubstr;

// struct tm counts years from 1900 and months from 0, so at(2024, 3, 9, ...) stores 124 and 2.
std::tm at(int year, int month, int day, int hour, int minute, int second)
{
    std::tm time{};
    time.tm_year = year - 1900;
    time.tm_mon = month - 1;
    time.tm_mday = day;
    time.tm_hour = hour;
    time.tm_min = minute;
    time.tm_sec = second;
    return time;
}

// A radio whose serial number text is "1B234567".
MemoryImage radioWithSerial()
{
    MemoryImage image{};
    // Every byte outside the serial number is 0x5A, so saved contents are easy to compare.
    image.fill(0x5A);
    const std::uint8_t serial[] = {0x10, 0x23, 0x45, 0x67};
    std::copy(std::begin(serial), std::end(serial), image.begin() + layout::kSerialNumber);
    return image;
}

test::Bytes backupBytes(const MemoryImage& image)
{
    test::Bytes bytes(image.begin(), image.end());
    // A backup is the image followed by kTrailerSize zero bytes.
    bytes.resize(bytes.size() + kTrailerSize, 0);
    return bytes;
}

class RadioBackupsTest : public testing::Test {
protected:
    // The clock is a lambda that returns a fixed time, so file names are known in advance.
    RadioBackups backups(std::tm time) { return RadioBackups(folder / "backups", [time] { return time; }); }

    test::TempFolder folder;
    RecordingWindow prompts;
};

TEST_F(RadioBackupsTest, SavesTheImageWithAZeroTrailerNamedAfterSerialAndTime)
{
    const MemoryImage radio = radioWithSerial();
    RadioBackups keeper = backups(at(2024, 3, 9, 7, 5, 2));

    ASSERT_TRUE(keeper.save(radio, prompts));

    // The name is the serial text, then the date as YYYYMMDD and the time as HHMMSS, with the .K57
    // extension.
    const std::filesystem::path expected = folder / "backups" / "1B234567-20240309-070502.K57";
    EXPECT_EQ(keeper.lastBackup(), expected);
    EXPECT_EQ(test::readBytes(expected), backupBytes(radio));
    // A successful save asks the user nothing.
    EXPECT_TRUE(prompts.messages.empty());

    // A second Download in the same second keeps the first backup.
    MemoryImage changed = radio;
    changed[500] = 0x01;
    ASSERT_TRUE(keeper.save(changed, prompts));
    // The clock still returns the same second, so the second save gets a -2 suffix instead of
    // overwriting the first.
    EXPECT_EQ(keeper.lastBackup(), folder / "backups" / "1B234567-20240309-070502-2.K57");
    EXPECT_EQ(test::readBytes(expected), backupBytes(radio));
    EXPECT_EQ(test::readBytes(keeper.lastBackup()), backupBytes(changed));
}

TEST_F(RadioBackupsTest, SerialCharactersUnsafeInAFileNameAreReplaced)
{
    // Letters, digits, hyphens and underscores stay, while dots, slashes, spaces and # become
    // underscores, so ".." cannot name a parent folder.
    EXPECT_EQ(fileNameSafe("#Q######"), "_Q______");
    EXPECT_EQ(fileNameSafe("A/B.C d-e_9"), "A_B_C_d-e_9");
    EXPECT_EQ(fileNameSafe(".."), "__");

    MemoryImage unprogrammed = radioWithSerial();
    // Serial bytes that are all 0xFF must still give a usable file name.
    std::fill_n(unprogrammed.begin() + layout::kSerialNumber, layout::kSerialNumberSize, 0xFF);
    RadioBackups keeper = backups(at(2024, 12, 31, 23, 59, 59));
    ASSERT_TRUE(keeper.save(unprogrammed, prompts));
    EXPECT_EQ(keeper.lastBackup().filename(), "_Q______-20241231-235959.K57");
}

TEST_F(RadioBackupsTest, KeepsTheNewestFiftyOfEachRadioAndNothingElseIsTouched)
{
    const std::filesystem::path shelf = folder / "backups";
    std::filesystem::create_directories(shelf);
    std::vector<std::string> older;
    // Two older backups a day for 28 days make 56, and with the new one 57, so 7 must go. In name
    // order those are the first three days and day 4's 080000 file.
    for (int day = 1; day <= 28; ++day)
        for (const char* time : {"080000", "090000-2"})
            older.push_back("1B234567-202301" + std::string(day < 10 ? "0" : "") + std::to_string(day) +
                            "-" + time + ".K57");
    // Another serial, a name without a timestamp, a lower-case extension and a text file do not
    // match this radio's backup names and must survive.
    const std::vector<std::string> others{"1B234568-20200101-000000.K57", "1B234567-notes.K57",
                                          "1B234567-20200101-000000.k57", "readme.txt"};
    for (const std::string& name : older)
        test::writeText(shelf / name, "old");
    for (const std::string& name : others)
        test::writeText(shelf / name, "other");

    RadioBackups keeper = backups(at(2024, 1, 1, 0, 0, 0));
    ASSERT_TRUE(keeper.save(radioWithSerial(), prompts));

    // 56 older ones and the new one: the 7 oldest go, "-2" counting after the plain name.
    std::vector<std::string> expected(older.begin() + 7, older.end());
    expected.push_back("1B234567-20240101-000000.K57");
    expected.insert(expected.end(), others.begin(), others.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(test::folderContents(shelf), expected);
    EXPECT_EQ(older[6], "1B234567-20230104-080000.K57");
}

TEST_F(RadioBackupsTest, AFolderThatCannotBeMadeSaysWhereAndWhy)
{
    test::writeText(folder / "blocked", "a file where the folder would be");
    // A plain file stands where a parent folder must be made, so creating the backup folder fails
    // with Not a directory.
    RadioBackups keeper(folder / "blocked" / "backups", [] { return at(2024, 1, 1, 12, 0, 0); });

    EXPECT_FALSE(keeper.save(radioWithSerial(), prompts));

    ASSERT_EQ(prompts.messageIds(), std::vector<int>{str::BackupFailed});
    const Message& message = prompts.messages[0];
    EXPECT_EQ(message.icon, Icon::Error);
    // The message must say the radio was left unwritten and give the full intended file path and
    // the system's reason; no backup is recorded.
    EXPECT_THAT(message.text, HasSubstr("nothing was written to the radio"));
    EXPECT_THAT(message.text, HasSubstr((folder / "blocked" / "backups" / "1B234567-20240101-120000.K57").string()));
    EXPECT_THAT(message.text, HasSubstr("Not a directory"));
    EXPECT_TRUE(keeper.lastBackup().empty());
}

} // namespace
} // namespace kt57
