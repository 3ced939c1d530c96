/*
 * Tests kt57 edit, which applies GROUP:N:COLUMN=value assignments to a .K57 file and writes the
 * result to a second file. The fixture writes the built-in image as in.k57, and each test runs the
 * command in that folder. saved() reads out.k57 back through the program's own reader and unpacker
 * so channels can be checked field by field. A refused assignment gives status 1 and a usage error
 * status 2, and neither one writes out.k57.
 */
#include "cli/support/RunKt57.h"
#include "model/Document.h"
#include "model/ImageFile.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace kt57 {
namespace {

using test::Bytes;

// The built-in image: Book Only, BOOK GROUP channel 1 (index 150) an AM 25k channel on 118.000
// MHz, every other MR and BOOK slot empty.
constexpr int kBook1 = 150;
// BOOK channel 2, an empty slot in the built-in image.
constexpr int kBook2 = 151;

class EditTest : public ::testing::Test {
protected:
    EditTest()
    {
        Bytes bytes(defaultImage().begin(), defaultImage().end());
        // The file is longer than the memory image; the rest is filled with zeros to reach the
        // size the reader takes.
        bytes.resize(kImageFileSize, 0);
        test::writeBytes(folder / "in.k57", bytes);
    }

    test::Kt57Run kt57(const std::string& arguments) { return test::runKt57(arguments, folder.path()); }

    // OUT as the program reads it.
    ImageData saved()
    {
        ImageData data;
        FileTrailer trailer{};
        // Answers every prompt with Ok and stays quiet, so reading the output never waits on a
        // question.
        class Silent : public Prompts {
            Answer show(const Message&) override { return Answer::Ok; }
            void beep() override {}
        } prompts;
        EXPECT_TRUE(ReadImageFile((folder / "out.k57").string(), data.image, trailer, prompts));
        unpackImage(data);
        return data;
    }

    // index is the slot in the whole table; BOOK channel n sits at 149 + n, for example BOOK 1 at
    // 150.
    const ChannelData& channel(const ImageData& data, int index) { return data.table.entries[static_cast<std::size_t>(index)]; }

    test::TempFolder folder;
};

TEST_F(EditTest, AssignmentsChangeTheChannelsInOrder)
{
    // Assignments apply left to right, and each relies on the ones before it. rx=112 brings the
    // channel into the range split needs, and tx is taken only once split is set. Group and column
    // names match in any case, and the tag is upper-cased and padded to eight characters.
    const test::Kt57Run run = kt57("edit in.k57 out.k57 BOOK:1:rx=112 book:1:TAG='tower 1' BOOK:1:split=Split "
                                   "BOOK:1:tx=119.1 BOOK:1:amstep=8.33k BOOK:1:skip=v");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const ImageData data = saved();
    const ChannelData& book1 = channel(data, kBook1);
    EXPECT_EQ(book1.tag, "TOWER 1 ");
    EXPECT_EQ(book1.rxHz, 112000000);
    EXPECT_DOUBLE_EQ(book1.rxMHz, 112.005);
    EXPECT_EQ(book1.split, 1);
    EXPECT_DOUBLE_EQ(book1.txMHz, 119.105);   // the 8.33 kHz channel the step choice rounds it to
    // 8.33k is stored as amStep 0.
    EXPECT_EQ(book1.amStep, 0);
    EXPECT_EQ(book1.skip, 1);
}

TEST_F(EditTest, ChannelCopyTakesTheColumnsTheSettingsFileShows)
{
    // ITEM1=0 hides a column; the check below shows that the hidden column is TAG.
    test::writeText(folder / "KT57Win.ini", "[ITEM]\nITEM1=0\n");
    // chn takes a channel number counted across all groups, so 151 here means BOOK 1: table index
    // 150, plus one.
    const test::Kt57Run run = kt57("edit in.k57 out.k57 BOOK:1:tag=SOURCE BOOK:1:rx=125 BOOK:2:chn=151");
    ASSERT_EQ(run.status, 0) << run.err;
    // The copy question is written to standard error, and the copy still goes ahead.
    EXPECT_NE(run.err.find("Do you copy BOOK GROUP:Ch 1 data to BOOK GROUP:Ch 2?"), std::string::npos);
    const ImageData data = saved();
    EXPECT_EQ(channel(data, kBook2).empty, 0);
    EXPECT_EQ(channel(data, kBook2).rxHz, 125000000);
    EXPECT_NE(channel(data, kBook2).tag, "SOURCE  ");   // the TAG column is hidden
    EXPECT_EQ(test::readText(folder / "KT57Win.ini"), "[ITEM]\nITEM1=0\n");   // read, not written
}

// Each refused assignment follows an accepted one. The whole edit is dropped, not only the failing
// step.
TEST_F(EditTest, RefusedAssignmentWritesNothing)
{
    const struct {
        const char* assignment;
        const char* why;
    } cases[] = {
        {"BOOK:1:tx=120", "only an AM channel with split takes a transmit frequency"},
        {"BOOK:1:split=Split", "split needs a receive frequency from 108.000 to 117.975 MHz"},
        {"BOOK:1:mode=FM", "the mode follows the receive frequency"},
        {"BOOK:1:tag=A_B", "the column does not take this text"},
        {"BOOK:2:tag=ABC", "the channel's slot is empty"},
        {"BOOK:1:chn=151", "a channel cannot be copied onto itself"},
        {"WX:1:rx=118", "a WEATHER channel takes only skip"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.assignment);
        // The valid BOOK:1:skip=v in front shows that a later refusal discards earlier accepted
        // changes too.
        const test::Kt57Run run = kt57(std::string("edit in.k57 out.k57 BOOK:1:skip=v ") + c.assignment);
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find(std::string(c.assignment) + ": refused: " + c.why), std::string::npos) << run.err;
        EXPECT_FALSE(std::filesystem::exists(folder / "out.k57"));
    }
}

// Usage errors give status 2; the channel ranges are MR 1..150, BOOK 1..100 and WX 1..10.
TEST_F(EditTest, UsageErrors)
{
    const struct {
        const char* arguments;
        const char* message;
    } cases[] = {
        {"in.k57 out.k57 AIR:1:rx=118", "unknown group \"AIR\""},
        {"in.k57 out.k57 MR:151:rx=118", "no channel \"151\" in MR (1..150)"},
        {"in.k57 out.k57 BOOK:0:rx=118", "no channel \"0\" in BOOK (1..100)"},
        {"in.k57 out.k57 WX:x:skip=v", "no channel \"x\" in WX (1..10)"},
        {"in.k57 out.k57 MR:1:freq=118", "unknown column \"freq\""},
        {"in.k57 out.k57 MR:1:rx", "no \"=\""},
        {"in.k57 out.k57 MR:1=118", "the cell is not GROUP:N:COLUMN"},
        {"in.k57 out.k57", "wrong number of arguments"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const test::Kt57Run run = kt57(std::string("edit ") + c.arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_FALSE(std::filesystem::exists(folder / "out.k57"));
    }
}

TEST_F(EditTest, InputIsOpenedAsFileOpenDoes)
{
    // A 4096-byte file is too short and is refused with the same message the window's File Open
    // gives, with status 1.
    test::writeBytes(folder / "short.k57", Bytes(4096, 0));
    const test::Kt57Run run = kt57("edit short.k57 out.k57 BOOK:1:skip=v");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("The File's format is invalid or not Supported"), std::string::npos) << run.err;
}

TEST_F(EditTest, HelpListsTheColumnsAndTheirTexts)
{
    // Help goes to standard output with status 0.
    const test::Kt57Run run = kt57("edit --help");
    EXPECT_EQ(run.status, 0);
    for (const char* text : {"chn", "tagdisplay", "8.33k or 25k", "5k, 10k, 12.5k, 15k, 20k, 25k or 50k",
                             "Simplex or Split", "v (clock shift on) or -"})
        EXPECT_NE(run.out.find(text), std::string::npos) << text;
}

} // namespace
} // namespace kt57
