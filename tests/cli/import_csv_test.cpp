// kt57 import-csv: a CSV channel list put into a .K57 file's channels.

#include "cli/support/RunKt57.h"
#include "model/Document.h"
#include "model/ImageFile.h"
#include "model/StreamPrompts.h"
#include "support/TempFolder.h"
#include "support/TestImages.h"

#include <gtest/gtest.h>

#include <iostream>
#include <random>

namespace kt57 {
namespace {

class ImportCsvTest : public testing::Test {
protected:
    // Each test starts with the built-in image as base.k57.
    ImportCsvTest() { test::writeImageFile(folder / "base.k57", defaultImage()); }

    test::Kt57Run kt57(const std::string& arguments) { return test::runKt57(arguments, folder.path()); }
    ImageData out()
    {
        ImageData data;
        FileTrailer trailer{};
        // Messages from the reader go to standard error, where they show up in the test log.
        StreamPrompts prompts(std::cerr);
        EXPECT_TRUE(ReadImageFile((folder / "out.k57").string(), data.image, trailer, prompts));
        unpackImage(data);
        return data;
    }

    test::TempFolder folder;
};

TEST_F(ImportCsvTest, ExportThenImportWritesWhatResaveWrites)
{
    // The fixed seed makes the random images the same on every run. Image 0 is the built-in one
    // and images 1 to 3 are random bytes.
    std::mt19937 random(57);
    for (int i = 0; i < 4; ++i) {
        MemoryImage image = defaultImage();
        if (i > 0)
            for (std::uint8_t& byte : image)
                byte = static_cast<std::uint8_t>(random());
        test::writeImageFile(folder / "any.k57", image);
        ASSERT_EQ(kt57("export-csv any.k57 any.csv").status, 0);
        // The list is imported into the same file it was exported from.
        const test::Kt57Run run = kt57("import-csv any.csv any.k57 out.k57");
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        ASSERT_EQ(kt57("resave any.k57 resaved.k57").status, 0);
        // The round trip must give exactly the bytes that a plain resave writes, so importing
        // changes nothing beyond rewriting the file.
        EXPECT_EQ(test::readBytes(folder / "out.k57"), test::readBytes(folder / "resaved.k57")) << "image " << i;
    }
}

TEST_F(ImportCsvTest, RowsGoToTheirLocationOrOneAfterAnother)
{
    // Columns may come in any order. Location n goes to table index n - 1: 151 to BOOK 1 at index
    // 150, and 3 to index 2.
    test::writeText(folder / "list.csv", "Frequency,Location,Name\n121.500000,151,TOWER\n122.800000,3,UNICOM\n");
    const test::Kt57Run byLocation = kt57("import-csv list.csv base.k57 out.k57");
    EXPECT_EQ(byLocation.status, 0) << byLocation.err;
    // out() rereads the file on every call.
    EXPECT_EQ(out().table.entries[150].tag, "TOWER   ");
    EXPECT_EQ(out().table.entries[2].rxHz, 122800000);
    EXPECT_EQ(out().table.entries[2].empty, 0);

    // --into ignores the Location column and fills channels one after another from BOOK 9: indexes
    // 158 and 159. The group name matches in any case.
    const test::Kt57Run into = kt57("import-csv --into book:9 list.csv base.k57 out.k57");
    EXPECT_EQ(into.status, 0) << into.err;
    EXPECT_EQ(out().table.entries[158].tag, "TOWER   ");
    EXPECT_EQ(out().table.entries[159].tag, "UNICOM  ");
}

TEST_F(ImportCsvTest, RefusedRowsAreListedAndNothingIsWrittenWithoutPartial)
{
    test::writeText(folder / "list.csv", "Location,Name,Frequency\n151,TOWER,121.500000\n152,A_B,120.000000\n");
    const std::string expected = "kt57 import-csv: list.csv: Imported 1 channel; 1 row refused:\n"
                                 "line 3: BOOK 2: Name \"A_B\" holds \"_\", which the radio cannot show\n";
    const test::Kt57Run refused = kt57("import-csv list.csv base.k57 out.k57");
    EXPECT_EQ(refused.status, 1);
    // Without --partial nothing is written, and the report ends with a pointer to the option.
    EXPECT_EQ(refused.err, expected + "Nothing was written (--partial writes the other rows).\n");
    EXPECT_FALSE(std::filesystem::exists(folder / "out.k57"));

    // --partial gives the same report and still status 1, but the accepted row is written.
    const test::Kt57Run partial = kt57("import-csv list.csv base.k57 out.k57 --partial");
    EXPECT_EQ(partial.status, 1);
    EXPECT_EQ(partial.err, expected);
    EXPECT_EQ(out().table.entries[150].tag, "TOWER   ");
}

TEST_F(ImportCsvTest, ListsAndOptionsThatCannotBeUsed)
{
    // This list has no Location column, which an import without --into requires.
    test::writeText(folder / "names.csv", "Name,Frequency\nA,120.000\n");
    const struct {
        std::string arguments;
        int status;
        std::string err;
    } cases[] = {
        {"import-csv missing.csv base.k57 out.k57", 1,
         "kt57 import-csv: missing.csv cannot be read: there is no such file\n"},
        {"import-csv names.csv base.k57 out.k57", 1,
         "kt57 import-csv: names.csv: the first line does not name the columns Location and Frequency\n"
         "Nothing was written.\n"},
        {"import-csv names.csv base.k57 out.k57 --into VFO", 2,
         "kt57 import-csv: unknown group \"VFO\" (MR, BOOK or WEATHER)\n"
         "Run \"kt57 import-csv --help\" for how to use it.\n"},
        {"import-csv names.csv base.k57 --into", 2,
         "kt57 import-csv: --into needs GROUP[:N]\nRun \"kt57 import-csv --help\" for how to use it.\n"},
    };
    // Problems with the files give status 1; wrong options give status 2 plus a pointer to the
    // help.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const test::Kt57Run run = kt57(c.arguments);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.err, c.err);
    }
    // No case, whatever its status, leaves an output file.
    EXPECT_FALSE(std::filesystem::exists(folder / "out.k57"));
}

} // namespace
} // namespace kt57
