// CSV text as RFC 4180 has it: quoting on writing, and reading what spreadsheets write.

#include "exchange/CsvText.h"

#include <gtest/gtest.h>

namespace kt57 {
namespace {

using Fields = std::vector<std::string>;

TEST(CsvText, QuotesOnlyTheFieldsThatNeedIt)
{
    // The empty last field adds no quotes, and the line still ends in "\r\n".
    EXPECT_EQ(csvLine({"1", "TOWER", ""}), "1,TOWER,\r\n");
    // Only fields holding a comma, a quote, a line break or a leading or trailing blank are
    // quoted, with each quote doubled inside.
    EXPECT_EQ(csvLine({"A,B", "say \"hi\"", "two\nlines", " padded "}),
              "\"A,B\",\"say \"\"hi\"\"\",\"two\nlines\",\" padded \"\r\n");
}

TEST(CsvText, WhatIsWrittenReadsBackFieldForField)
{
    // The fields cover each case that needs quoting, along with non-ASCII UTF-8 bytes, which must
    // come back unchanged.
    const Fields fields{"", "plain", "A,B\"C", "\"", ",", "line\r\nbreak", " lead", "trail ",
                        "caf\xC3\xA9"};
    const CsvTable table = readCsv(csvLine(fields) + csvLine({"next"}));
    EXPECT_EQ(table.error, "");
    ASSERT_EQ(table.records.size(), 2u);
    EXPECT_EQ(table.records[0].fields, fields);
    EXPECT_EQ(table.records[0].line, 1);
    EXPECT_EQ(table.records[1].fields, Fields{"next"});
    EXPECT_EQ(table.records[1].line, 3);  // the quoted line break counts
}

TEST(CsvText, ReadsEveryLineEndABomAndSkipsBlankLines)
{
    for (const char* end : {"\r\n", "\n", "\r"}) {
        SCOPED_TRACE(testing::PrintToString(std::string(end)));
        const std::string e = end;
        const CsvTable table = readCsv("\xEF\xBB\xBFLocation,Name" + e + e + "1,A" + e + "2,B");
        EXPECT_EQ(table.error, "");
        ASSERT_EQ(table.records.size(), 3u);
        EXPECT_EQ(table.records[0].fields, (Fields{"Location", "Name"}));
        EXPECT_EQ(table.records[1].fields, (Fields{"1", "A"}));
        EXPECT_EQ(table.records[1].line, 3);
        EXPECT_EQ(table.records[2].fields, (Fields{"2", "B"}));
        EXPECT_EQ(table.records[2].line, 4);
    }
}

TEST(CsvText, AQuotedFieldThatNeverEndsIsAnError)
{
    const CsvTable table = readCsv("Location,Name\r\n1,A\r\n2,\"B\r\n3,C\r\n");
    EXPECT_EQ(table.error, "line 3: a quoted field does not end");
    ASSERT_EQ(table.records.size(), 2u);
}

} // namespace
} // namespace kt57
