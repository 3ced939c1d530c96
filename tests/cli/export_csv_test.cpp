// kt57 export-csv: a .K57 file's channels as a CSV list, on standard output or in a file.

#include "cli/support/RunKt57.h"
#include "exchange/ChannelCsv.h"
#include "model/Document.h"
#include "support/TempFolder.h"
#include "support/TestImages.h"

#include <gtest/gtest.h>

namespace kt57 {
namespace {

// Builds the expected text in process with the same exporter the command uses, so the tests
// compare against it instead of a fixed text.
std::string csvOf(const MemoryImage& image)
{
    ImageData data;
    data.image = image;
    unpackImage(data);
    return exportChannelCsv(data.table);
}

TEST(ExportCsvCommand, WritesTheListToStandardOutputOrToAFile)
{
    const test::TempFolder folder;
    test::writeImageFile(folder / "club.k57", defaultImage());

    const test::Kt57Run toOutput = test::runKt57("export-csv club.k57", folder.path());
    EXPECT_EQ(toOutput.status, 0);
    EXPECT_EQ(toOutput.err, "");
    EXPECT_EQ(toOutput.out, csvOf(defaultImage()));
    // The header starts with Location, Name and Frequency, in that order.
    EXPECT_TRUE(toOutput.out.starts_with("Location,Name,Frequency,"));

    // The output file's name contains a space and is still created under that name.
    const test::Kt57Run toFile = test::runKt57("export-csv club.k57 'club list.csv'", folder.path());
    EXPECT_EQ(toFile.status, 0);
    // When the list goes to a file, standard output stays empty.
    EXPECT_EQ(toFile.out, "");
    EXPECT_EQ(test::readText(folder / "club list.csv"), csvOf(defaultImage()));
}

TEST(ExportCsvCommand, FailsWithAMessageAndWritesNothing)
{
    const test::TempFolder folder;
    // A 100-byte file is too short and fails as a read problem, not an open problem.
    test::writeBytes(folder / "short.k57", test::Bytes(100, 0));
    test::writeImageFile(folder / "club.k57", defaultImage());

    const test::Kt57Run unreadable = test::runKt57("export-csv short.k57 out.csv", folder.path());
    EXPECT_EQ(unreadable.status, 1);
    EXPECT_EQ(unreadable.err, "Problem reading from file\nFile Name = short.k57\n");

    // The target's folder does not exist, so the file cannot be created.
    const test::Kt57Run nowhere = test::runKt57("export-csv club.k57 missing/out.csv", folder.path());
    EXPECT_EQ(nowhere.status, 1);
    EXPECT_EQ(nowhere.err, "kt57 export-csv: missing/out.csv cannot be created\n");
    // Only the two inputs remain: neither failure left an output or a partial file behind.
    EXPECT_EQ(test::folderContents(folder.path()), (std::vector<std::string>{"club.k57", "short.k57"}));
}

} // namespace
} // namespace kt57
